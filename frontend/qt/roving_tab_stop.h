#pragma once

#include "frontend/qt/arrow_neighbour.h"

#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <vector>

namespace morva::qt {

// A device picture holds over a hundred keys. As Tab stops each, the keyboard would need a
// hundred steps to pass it, so only one of them is a stop, the key focused last (at first the
// first one), and the arrow keys move the focus among the others, as in a grid.
class RovingTabStop {
public:
    // Which of the container's children the keyboard can reach.
    using Reachable = bool (*)(const QWidget& child);

    RovingTabStop(QWidget& container, Reachable reachable);

    // Makes sure the stop is a reachable child that is not hidden or disabled; call it when a
    // child is shown, hidden, enabled or disabled.
    void keep();
    // The child has the focus, so Tab comes back to it.
    void take(QWidget& child);
    // Focuses the nearest reachable child that the arrow points to from `from`; false when none
    // lies that way.
    bool moveFocus(const QWidget& from, ArrowDirection direction);

private:
    bool canStop(const QWidget& child) const;
    std::vector<QWidget*> stops() const;
    void moveStopTo(QWidget* child);

    QWidget& container_;
    Reachable reachable_;
    QPointer<QWidget> stop_;
};

// The direction of a plain arrow key; none for other keys and for arrows with Shift, Ctrl or Alt.
std::optional<ArrowDirection> arrowOf(const QKeyEvent& event);

} // namespace morva::qt
