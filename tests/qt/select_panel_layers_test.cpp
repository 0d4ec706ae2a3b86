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
#include <QPainter>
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
    EXPECT_LE(largestDifference(before, paintedAfresh()), rounding) << "at first";
    for (const Change& change : changes) {
        change.make();
        const QImage afresh = paintedAfresh();
        EXPECT_GT(largestDifference(before, afresh), 16) << change.what << " shows no change";
        before = painted();
        EXPECT_LE(largestDifference(before, afresh), rounding) << change.what;
    }
}

} // namespace
} // namespace morva::qt::test
