#pragma once

#include "frontend/qt/qt_widgets.h"

#include <QImage>
#include <QRubberBand>
#include <vector>

namespace morva::qt {

// A device picture's select panel. It paints its key and LED buttons itself, with one painter:
// a keyboard has over two hundred of them and they repaint with every preview frame, where a
// painter and a paint pass of its own for each cost more than the painting. Its rubber band is
// drawn above them.
//
// A preview frame changes only the lights, so the rest of the area they cover is kept as two
// pictures, the one beneath the lights and the one above them, and a frame draws those two and
// the lights between them. The buttons tell the panel when anything else about them changes,
// and the pictures are made again at the next paint. Repaints reaching beyond the lights' area
// paint button by button.
class SkinSelectPanel : public SkinWidget {
public:
    SkinSelectPanel(ui::Control& control, RenderContext& context, QWidget* parent);

    void sync(ui::Property property) override;
    // Something other than a light changed: the kept pictures are out of date.
    void forgetLayers() { layersKnown_ = false; }
    // Paints the panel and its buttons one by one, without the kept pictures.
    void paintButtonByButton(QPainter& painter, const QRect& area);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The buttons the panel paints, in stacking order.
    std::vector<SkinButton*> paintedButtons() const;
    // Makes the two pictures, or finds that the buttons stack in a way they cannot show.
    void makeLayers();
    void dropLayers();
    bool layered() const { return !beneath_.isNull(); }
    QImage paintLayer(bool beneathLights, const std::vector<SkinButton*>& buttons);
    void paintLayered(QPainter& painter, const QRect& area);
    static void paintButtonOn(QPainter& painter, SkinButton& button, ButtonLayer layer);

    QRubberBand* band_;
    bool layersKnown_ = false;
    // The lit buttons' bounds, which the kept pictures cover.
    QRect lightsArea_;
    QImage beneath_;
    QImage above_;
    // The lit buttons, whose lights a frame paints between the two pictures.
    std::vector<SkinButton*> lights_;
};

} // namespace morva::qt
