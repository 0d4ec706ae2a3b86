#pragma once

#include "frontend/qt/qt_widgets.h"
#include "frontend/qt/repaint_gatherer.h"
#include "frontend/qt/roving_tab_stop.h"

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
//
// Where the picture beneath the lights has no transparent pixel (a keyboard's body), a widget
// of its own lies above the buttons over the lights' area, opaque and letting the pointer
// through, and paints the frames. Qt then leaves out everything it covers: the window's
// background, the panel and the buttons with their paint events (a repaint asked of them is
// left out too, so the lights' repaints are asked of the panel). It is hidden whenever the
// pictures are out of date and shown again once the panel has made them.
class SkinSelectPanel : public SkinWidget, public PaintsItsChildren {
public:
    SkinSelectPanel(ui::Control& control, RenderContext& context, QWidget* parent);

    void sync(ui::Property property) override;
    void repaintChildArea(const QRect& area) override;
    // Something other than a light changed: the kept pictures are out of date.
    void forgetLayers();
    // Paints the panel and its buttons one by one, without the kept pictures.
    void paintButtonByButton(QPainter& painter, const QRect& area);
    // Whether the frames are painted by the opaque widget above the buttons.
    bool lightsPaintedOnTop() const;
    // Which of its keys Tab stops at; the arrow keys move among the others.
    RovingTabStop& keyFocus() { return keyFocus_; }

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
    // Whether the lights' area may be covered by the widget above the buttons: nothing shows
    // through the picture beneath the lights and no other widget lies there.
    bool lightsAreaOpaque() const;
    void showLightsOnTop();

    class LightsOnTop;
    LightsOnTop* lightsOnTop_ = nullptr;
    RovingTabStop keyFocus_;
    QRubberBand* band_ = nullptr;
    bool layersKnown_ = false;
    // The lit buttons' bounds, which the kept pictures cover.
    QRect lightsArea_;
    QImage beneath_;
    QImage above_;
    // The lit buttons, whose lights a frame paints between the two pictures.
    std::vector<SkinButton*> lights_;
};

} // namespace morva::qt
