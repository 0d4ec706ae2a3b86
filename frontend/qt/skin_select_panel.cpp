#include "frontend/qt/skin_select_panel.h"

#include "frontend/qt/light_stacking.h"
#include "ui/controls/select_panel.h"

#include <QEvent>
#include <QMetaObject>
#include <QPaintEvent>
#include <QPainter>

namespace morva::qt {

class SkinSelectPanel::LightsOnTop : public QWidget {
public:
    explicit LightsOnTop(SkinSelectPanel& panel) : QWidget(&panel), panel_(panel) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setObjectName("lightsOnTop");
        hide();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.translate(-pos());
        panel_.paintLayered(painter, event->rect().translated(pos()));
    }

private:
    SkinSelectPanel& panel_;
};

namespace {

bool isKeyOnPanel(const QWidget& child) {
    const auto* button = dynamic_cast<const SkinButton*>(&child);
    return button != nullptr && button->paintedByPanel() && !button->isLed();
}

} // namespace

SkinSelectPanel::SkinSelectPanel(ui::Control& control, RenderContext& context, QWidget* parent)
    : SkinWidget(control, context, parent), keyFocus_(*this, &isKeyOnPanel) {
    lightsOnTop_ = new LightsOnTop(*this);
    band_ = new QRubberBand(QRubberBand::Rectangle, this);
    band_->hide();
}

void SkinSelectPanel::sync(ui::Property property) {
    SkinWidget::sync(property);
    const auto* panel = as<ui::CSelectPanelUI>(control());
    if (property != ui::Property::Custom || panel == nullptr) {
        forgetLayers();
        return;
    }
    // The panel's own custom state is the band, which is a widget of its own.
    if (!panel->dragging()) {
        band_->hide();
        return;
    }
    const ui::Rect& band = panel->band();
    const QPoint topLeft = mapFrom(window(), QPoint(band.left, band.top));
    band_->setGeometry(QRect(topLeft, QSize(band.width() + 1, band.height() + 1)));
    band_->raise();
    band_->show();
}

void SkinSelectPanel::repaintChildArea(const QRect& area) {
    if (!lightsPaintedOnTop()) {
        update(area);
        return;
    }
    const QRect onTop = lightsOnTop_->geometry();
    lightsOnTop_->update(area.intersected(onTop).translated(-onTop.topLeft()));
    if (!onTop.contains(area)) {
        update(area);
    }
}

bool SkinSelectPanel::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
    case QEvent::EnabledChange:
    case QEvent::FontChange:
        forgetLayers();
        break;
    case QEvent::Show:
        keyFocus_.keep();
        break;
    case QEvent::Hide:
        // A page out of sight keeps no pictures.
        forgetLayers();
        dropLayers();
        break;
    default:
        break;
    }
    return SkinWidget::event(event);
}

void SkinSelectPanel::paintEvent(QPaintEvent* event) {
    if (control() == nullptr) {
        return;
    }
    if (!layersKnown_ || (layered() && beneath_.devicePixelRatio() != devicePixelRatioF())) {
        makeLayers();
    }
    QPainter painter(this);
    if (layered() && lightsArea_.contains(event->rect())) {
        paintLayered(painter, event->rect());
    } else {
        paintButtonByButton(painter, event->rect());
    }
}

bool SkinSelectPanel::lightsPaintedOnTop() const {
    return lightsOnTop_->isVisible();
}

void SkinSelectPanel::paintButtonByButton(QPainter& painter, const QRect& area) {
    paintContent(painter);
    for (SkinButton* button : paintedButtons()) {
        if (button->geometry().intersects(area)) {
            paintButtonOn(painter, *button, ButtonLayer::Whole);
        }
    }
}

std::vector<SkinButton*> SkinSelectPanel::paintedButtons() const {
    std::vector<SkinButton*> buttons;
    for (QObject* child : children()) {
        auto* button = dynamic_cast<SkinButton*>(child);
        if (button != nullptr && button->paintedByPanel() && button->isVisible()) {
            buttons.push_back(button);
        }
    }
    return buttons;
}

void SkinSelectPanel::forgetLayers() {
    layersKnown_ = false;
    // Hidden, it lets the panel paint the area again, and make the pictures anew.
    if (lightsOnTop_ != nullptr) {
        lightsOnTop_->hide();
    }
}

void SkinSelectPanel::dropLayers() {
    beneath_ = QImage();
    above_ = QImage();
}

void SkinSelectPanel::makeLayers() {
    layersKnown_ = true;
    dropLayers();
    const std::vector<SkinButton*> buttons = paintedButtons();
    std::vector<StackedButton> stack;
    stack.reserve(buttons.size());
    lights_.clear();
    lightsArea_ = QRect();
    for (SkinButton* button : buttons) {
        stack.push_back({button->geometry(), button->showsLight()});
        if (stack.back().lit) {
            lights_.push_back(button);
            lightsArea_ |= button->geometry();
        }
    }
    if (lights_.empty() || !lightsLieBetweenTwoLayers(stack)) {
        return;
    }
    beneath_ = paintLayer(true, buttons);
    above_ = paintLayer(false, buttons);
    if (lightsAreaOpaque()) {
        // Not while the panel paints: showing it asks for a paint of its own.
        QMetaObject::invokeMethod(this, &SkinSelectPanel::showLightsOnTop, Qt::QueuedConnection);
    }
}

bool SkinSelectPanel::lightsAreaOpaque() const {
    for (QObject* child : children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget == nullptr || widget == lightsOnTop_ || !widget->isVisible() ||
            !widget->geometry().intersects(lightsArea_)) {
            continue;
        }
        const auto* button = dynamic_cast<SkinButton*>(widget);
        if (button == nullptr || !button->paintedByPanel()) {
            return false;
        }
    }
    for (int y = 0; y < beneath_.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(beneath_.constScanLine(y));
        for (int x = 0; x < beneath_.width(); ++x) {
            if (qAlpha(line[x]) != 255) {
                return false;
            }
        }
    }
    return true;
}

void SkinSelectPanel::showLightsOnTop() {
    // The pictures may have gone out of date since they were made.
    if (!layersKnown_ || !layered()) {
        return;
    }
    lightsOnTop_->setGeometry(lightsArea_);
    lightsOnTop_->raise();
    if (band_->isVisible()) {
        band_->raise();
    }
    lightsOnTop_->show();
}

QImage SkinSelectPanel::paintLayer(bool beneathLights, const std::vector<SkinButton*>& buttons) {
    const qreal ratio = devicePixelRatioF();
    QImage layer((QSizeF(lightsArea_.size()) * ratio).toSize(),
                 QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    QPainter painter(&layer);
    painter.translate(-lightsArea_.topLeft());
    if (beneathLights) {
        paintContent(painter);
    }
    for (SkinButton* button : buttons) {
        if (button->showsLight()) {
            paintButtonOn(painter, *button,
                          beneathLights ? ButtonLayer::BeneathLight : ButtonLayer::AboveLight);
        } else if (!beneathLights) {
            paintButtonOn(painter, *button, ButtonLayer::Whole);
        }
    }
    return layer;
}

void SkinSelectPanel::paintLayered(QPainter& painter, const QRect& area) {
    // The painter keeps to the area being repainted.
    painter.drawImage(lightsArea_.topLeft(), beneath_);
    for (SkinButton* light : lights_) {
        if (light->geometry().intersects(area)) {
            paintButtonOn(painter, *light, ButtonLayer::Light);
        }
    }
    painter.drawImage(lightsArea_.topLeft(), above_);
}

void SkinSelectPanel::paintButtonOn(QPainter& painter, SkinButton& button, ButtonLayer layer) {
    painter.save();
    painter.translate(button.pos());
    painter.setClipRect(button.rect(), Qt::IntersectClip);
    button.paintButton(painter, layer);
    painter.restore();
}

} // namespace morva::qt
