#include "frontend/qt/roving_tab_stop.h"

#include "frontend/qt/navigation_keys.h"
#include "ui/toolkit/ui_event.h"

namespace morva::qt {

RovingTabStop::RovingTabStop(QWidget& container, Reachable reachable)
    : container_(container), reachable_(reachable) {}

bool RovingTabStop::canStop(const QWidget& child) const {
    return child.parentWidget() == &container_ && reachable_(child) &&
           child.isVisibleTo(&container_) && child.isEnabledTo(&container_);
}

std::vector<QWidget*> RovingTabStop::stops() const {
    std::vector<QWidget*> children;
    for (QObject* object : container_.children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child != nullptr && canStop(*child)) {
            children.push_back(child);
        }
    }
    return children;
}

void RovingTabStop::moveStopTo(QWidget* child) {
    if (stop_ == child) {
        return;
    }
    if (stop_ != nullptr) {
        stop_->setFocusPolicy(Qt::NoFocus);
    }
    stop_ = child;
    if (child != nullptr) {
        child->setFocusPolicy(Qt::TabFocus);
    }
}

void RovingTabStop::keep() {
    if (stop_ != nullptr && canStop(*stop_)) {
        return;
    }
    const std::vector<QWidget*> children = stops();
    moveStopTo(children.empty() ? nullptr : children.front());
}

void RovingTabStop::take(QWidget& child) {
    if (canStop(child)) {
        moveStopTo(&child);
    }
}

bool RovingTabStop::moveFocus(const QWidget& from, ArrowDirection direction) {
    std::vector<QWidget*> children = stops();
    std::erase(children, &from);
    std::vector<QRect> boxes;
    boxes.reserve(children.size());
    for (const QWidget* child : children) {
        boxes.push_back(child->geometry());
    }
    const std::optional<std::size_t> next = arrowNeighbour(from.geometry(), boxes, direction);
    if (!next) {
        return false;
    }
    children[*next]->setFocus(Qt::OtherFocusReason);
    return true;
}

std::optional<ArrowDirection> arrowOf(const QKeyEvent& event) {
    switch (navigationKeyOf(event)) {
    case ui::kKeyLeft:
        return ArrowDirection::Left;
    case ui::kKeyRight:
        return ArrowDirection::Right;
    case ui::kKeyUp:
        return ArrowDirection::Up;
    case ui::kKeyDown:
        return ArrowDirection::Down;
    default:
        return std::nullopt;
    }
}

} // namespace morva::qt
