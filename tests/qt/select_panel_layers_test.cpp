#include "frontend/qt/light_stacking.h"
#include "frontend/qt/skin_select_panel.h"
#include "picture_difference.h"
#include "qt_fixture.h"
#include "ui/controls/custom_controls.h"
#include "ui/controls/device_key_button.h"
#include "ui/toolkit/skin_builder.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <functional>
#include <string>

// A device picture keeps what lies beneath and above its lights as two pictures and repaints
// only the lights between them. Whatever else changes must show as it would painted afresh.
namespace morva::qt::test {
namespace {

TEST(LightStacking, TwoLayersOnlyWhereNoLightComesBetweenOverlappingButtons) {
    const QRect key(0, 0, 28, 28);
    const QRect nextKey(30, 0, 28, 28);
    const QRect overlapping(20, 0, 28, 28);
    struct Case {
        const char* what;
        std::vector<StackedButton> buttons;
        bool twoLayers;
    };
    const Case cases[] = {
        {"nothing lit", {{key, false}, {key, false}}, true},
        {"a cap above its LED", {{key, true}, {key, false}}, true},
        {"keys side by side", {{key, true}, {key, false}, {nextKey, true}, {nextKey, false}}, true},
        {"a cap beneath an LED", {{key, false}, {key, true}}, false},
        {"a lit button above an LED", {{key, true}, {key, true}}, false},
        {"an LED under its neighbour's cap",
         {{key, false}, {overlapping, true}, {overlapping, false}},
         false},
        {"an LED reaching under the next cap", {{overlapping, true}, {nextKey, false}}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lightsLieBetweenTwoLayers(c.buttons), c.twoLayers) << c.what;
    }
}

// The keyboard picture of the real skin, every LED lit in a colour of its own.
class SelectPanelLayersTest : public QtTest {
protected:
    SelectPanelLayersTest() {
        QCursor::setPos(5000, 5000);
        ui::registerCustomControls(toolkit.factory());
        EXPECT_TRUE(toolkit.loadLanguageFile("lan_en.xml"));
        win = window();
        win->setRoot(ui::SkinBuilder(toolkit).buildFromText(
            R"(<VerticalLayout bkcolor="#FF16181D">
                 <Include source="XML\DeviceXml\keyboard_keys.xml"/>
               </VerticalLayout>)"));
        win->show();
        for (int i = 0; i < 126; ++i) {
            if (auto* led = light(i)) {
                led->setLed(static_cast<uint32_t>(0x102030 + i * 0x020401), 200, true);
            }
        }
        pump();
        panel = dynamic_cast<SkinSelectPanel*>(renderer.widgetOf(*win->find("device_key_light")));
    }

    ui::CDeviceKeyButtonUI* button(const std::string& name) {
        return dynamic_cast<ui::CDeviceKeyButtonUI*>(win->find(name));
    }
    ui::CDeviceKeyButtonUI* light(int n) { return button("light_" + std::to_string(n)); }
    ui::CDeviceKeyButtonUI* key(int n) { return button("key_" + std::to_string(n)); }

    // Where the lit LEDs lie: what a preview frame repaints.
    QRect lightsArea() {
        QRect area;
        for (int i = 0; i < 126; ++i) {
            if (auto* led = light(i); led != nullptr && led->lit() && led->visible()) {
                area |= renderer.widgetOf(*led)->geometry();
            }
        }
        return area;
    }
    // That area as the panel repaints it.
    QImage painted() {
        pump();
        QImage picture(panel->size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        const QRect area = lightsArea();
        panel->render(&picture, area.topLeft(), QRegion(area), QWidget::DrawChildren);
        return picture.copy(area);
    }
    // The same area painted button by button, as from nothing.
    QImage paintedAfresh() {
        pump();
        QImage picture(panel->size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        panel->paintButtonByButton(painter, panel->rect());
        return picture.copy(lightsArea());
    }

    std::unique_ptr<ui::Window> win;
    SkinSelectPanel* panel = nullptr;
};

TEST_F(SelectPanelLayersTest, EveryChangeShowsAsIfPaintedAfresh) {
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(key(40), nullptr);
    auto hover = [this](int n) {
        QWidget* widget = renderer.widgetOf(*key(n));
        QEnterEvent enter(QPointF(4, 4), QPointF(4, 4), QPointF(4, 4));
        QCoreApplication::sendEvent(widget, &enter);
    };
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"the lights change colour",
         [this] {
             for (int i = 0; i < 126; ++i) {
                 if (auto* led = light(i)) {
                     led->setLed(static_cast<uint32_t>(0xF08010 - i * 0x010203), 255, true);
                 }
             }
         }},
        {"the pointer comes onto a key",
         [&] {
             hover(40);
         }},
        {"a key's caption changes",
         [this] {
             key(41)->setText("Zz");
         }},
        {"a key is shown in the key panel",
         [this] {
             key(42)->setKeySelected(true);
         }},
        {"an LED goes out",
         [this] {
             light(43)->setLed(0x00FF00, 255, false);
         }},
        {"an LED comes on again",
         [this] {
             light(43)->setLed(0x00FF00, 255, true);
         }},
        {"a key is hidden",
         [this] {
             key(44)->setVisible(false);
         }},
        {"a key is disabled",
         [this] {
             key(45)->setEnabled(false);
         }},
        {"an LED moves under its neighbour's cap",
         [this] {
             ui::Rect at = light(46)->pos();
             at.left += 14;
             at.right += 14;
             light(46)->setPos(at);
         }},
    };
    // Kept in layers, the colours are rounded once more on their way to the screen.
    const int rounding = 2;
    QImage before = painted();
    EXPECT_TRUE(panel->lightsPaintedOnTop()) << "the keyboard's body hides what lies beneath";
    EXPECT_LE(largestDifference(before, paintedAfresh()), rounding) << "at first";
    for (const Change& change : changes) {
        change.make();
        const QImage afresh = paintedAfresh();
        EXPECT_GT(largestDifference(before, afresh), 16) << change.what << " shows no change";
        before = painted();
        EXPECT_LE(largestDifference(before, afresh), rounding) << change.what;
    }
}

// Counts the paint events of the widgets it watches, and where they fell.
class PaintWatch : public QObject {
public:
    void watch(QWidget& widget) { widget.installEventFilter(this); }
    int paintsOf(const QWidget* widget) const {
        return static_cast<int>(std::count(painted_.begin(), painted_.end(), widget));
    }
    // What was painted, in `parent`'s coordinates.
    QRegion paintedIn(const QWidget& parent) const {
        return region_.translated(-parent.mapToGlobal(QPoint()));
    }
    void clear() {
        painted_.clear();
        region_ = QRegion();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto* widget = static_cast<QWidget*>(watched);
            painted_.push_back(widget);
            const QRegion& region = static_cast<QPaintEvent*>(event)->region();
            region_ += region.translated(widget->mapToGlobal(QPoint()));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::vector<const QWidget*> painted_;
    QRegion region_;
};

TEST_F(SelectPanelLayersTest, AFrameRepaintsOnlyTheLightsAboveTheKeyboard) {
    ASSERT_NE(panel, nullptr);
    painted();
    ASSERT_TRUE(panel->lightsPaintedOnTop());
    auto* lightsOnTop = panel->findChild<QWidget*>("lightsOnTop");
    ASSERT_NE(lightsOnTop, nullptr);
    QWidget* background = panel->window();
    QWidget* someKey = renderer.widgetOf(*key(40));
    PaintWatch watch;
    for (QWidget* widget : {background, static_cast<QWidget*>(panel), lightsOnTop, someKey}) {
        watch.watch(*widget);
    }
    struct Frame {
        const char* what;
        std::vector<int> lights;
    };
    // Many lights repaint as one rectangle around them, a few one by one.
    const Frame frames[] = {{"every light", {}}, {"two lights", {7, 90}}};
    uint32_t colour = 0x405060;
    for (const Frame& frame : frames) {
        colour += 0x030201;
        watch.clear();
        QRegion changed;
        for (int i = 0; i < 126; ++i) {
            auto* led = light(i);
            const bool changes =
                frame.lights.empty() ||
                std::find(frame.lights.begin(), frame.lights.end(), i) != frame.lights.end();
            if (led != nullptr && led->lit() && led->visible() && changes) {
                led->setLed(colour + static_cast<uint32_t>(i), 255, true);
                changed += renderer.widgetOf(*led)->geometry();
            }
        }
        pump();
        EXPECT_GE(watch.paintsOf(lightsOnTop), 1) << frame.what;
        EXPECT_TRUE(watch.paintedIn(*panel).contains(changed.boundingRect()) ||
                    (changed - watch.paintedIn(*panel)).isEmpty())
            << frame.what << ": a changed light was not repainted";
        EXPECT_EQ(watch.paintsOf(panel), 0) << frame.what;
        EXPECT_EQ(watch.paintsOf(background), 0) << frame.what;
        EXPECT_EQ(watch.paintsOf(someKey), 0) << frame.what;
    }
}

// Whatever makes the kept pictures out of date takes the lights off the top until the panel has
// painted them afresh; then they go back, or every later frame would repaint the whole picture.
TEST_F(SelectPanelLayersTest, TheLightsGoBackOnTopOnceThePicturesAreMadeAgain) {
    ASSERT_NE(panel, nullptr);
    painted();
    ASSERT_TRUE(panel->lightsPaintedOnTop());
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"the pointer comes onto a key",
         [this] {
             QEnterEvent enter(QPointF(4, 4), QPointF(4, 4), QPointF(4, 4));
             QCoreApplication::sendEvent(renderer.widgetOf(*key(40)), &enter);
         }},
        {"a key's caption changes",
         [this] {
             key(41)->setText("Qq");
         }},
        {"the page is hidden and shown again",
         [this] {
             panel->hide();
             pump();
             panel->show();
         }},
    };
    for (const Change& change : changes) {
        change.make();
        EXPECT_FALSE(panel->lightsPaintedOnTop()) << change.what;
        pump();
        pump();
        EXPECT_TRUE(panel->lightsPaintedOnTop()) << change.what;
    }
}

// Where the picture beneath the lights lets the window show through, the panel paints them.
TEST_F(SelectPanelLayersTest, LightsOverATransparentPictureArePaintedByThePanel) {
    auto win2 = window();
    win2->setRoot(ui::SkinBuilder(toolkit).buildFromText(
        R"(<VerticalLayout bkcolor="#FF16181D">
             <SelectPanel name="bare_panel" width="120" height="60">
               <DeviceKeyButton name="bare_light" float="true" pos="10,10,38,38"
                   lightimage="keyboard/keys/led_glow_4x4.svg"/>
               <DeviceKeyButton name="bare_key" float="true" pos="10,10,38,38"
                   normalimage="keyboard/keys/cap_normal_4x4.svg"/>
             </SelectPanel>
           </VerticalLayout>)"));
    win2->show();
    auto* led = dynamic_cast<ui::CDeviceKeyButtonUI*>(win2->find("bare_light"));
    ASSERT_NE(led, nullptr);
    led->setLed(0x00FF00, 255, true);
    pump();
    auto* barePanel = dynamic_cast<SkinSelectPanel*>(renderer.widgetOf(*win2->find("bare_panel")));
    ASSERT_NE(barePanel, nullptr);
    QImage picture(barePanel->size(), QImage::Format_ARGB32_Premultiplied);
    barePanel->render(&picture, QPoint(), QRegion(barePanel->rect()), QWidget::DrawChildren);
    pump();
    EXPECT_FALSE(barePanel->lightsPaintedOnTop());
    PaintWatch watch;
    watch.watch(*barePanel);
    led->setLed(0xFF0000, 255, true);
    pump();
    EXPECT_GE(watch.paintsOf(barePanel), 1);
}

} // namespace
} // namespace morva::qt::test
