#include "frontend/qt/arrow_neighbour.h"
#include "frontend/qt/skin_select_panel.h"
#include "qt_fixture.h"
#include "ui/controls/custom_controls.h"
#include "ui/toolkit/skin_builder.h"

#include <QApplication>
#include <QTest>
#include <string>

// A device picture is one stop of the Tab chain however many keys it holds; the arrow keys move
// among its keys as over a keyboard, and its LEDs are passed by.
namespace morva::qt::test {
namespace {

TEST(ArrowNeighbour, TakesTheNearestBoxAheadPreferringItsOwnRowOrColumn) {
    const QRect from(100, 100, 28, 28);
    struct Case {
        const char* what;
        std::vector<QRect> boxes;
        ArrowDirection direction;
        std::optional<std::size_t> expected;
    };
    const Case cases[] = {
        {"nothing at all", {}, ArrowDirection::Right, std::nullopt},
        {"only boxes behind",
         {{60, 100, 28, 28}, {100, 60, 28, 28}},
         ArrowDirection::Right,
         std::nullopt},
        {"the next in the row before a nearer one in the next row",
         {{130, 130, 28, 28}, {160, 100, 28, 28}},
         ArrowDirection::Right,
         1},
        {"a box just beside the row counts as in it",
         {{100, 140, 28, 28}, {140, 150, 28, 28}},
         ArrowDirection::Down,
         0},
        {"of two below, the one more in line",
         {{80, 130, 28, 28}, {110, 130, 28, 28}},
         ArrowDirection::Down,
         1},
        {"a wide key below reaches up to every key above it",
         {{20, 130, 200, 28}},
         ArrowDirection::Down,
         0},
        {"left and up mirror right and down",
         {{60, 100, 28, 28}, {100, 60, 28, 28}},
         ArrowDirection::Up,
         1},
        {"a box at the same place is not ahead",
         {{100, 100, 28, 28}},
         ArrowDirection::Left,
         std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(arrowNeighbour(from, c.boxes, c.direction), c.expected) << c.what;
    }
}

// The keyboard picture of the real skin between two buttons.
class KeyFocusTest : public QtTest {
protected:
    KeyFocusTest() {
        ui::registerCustomControls(toolkit.factory());
        EXPECT_TRUE(toolkit.loadLanguageFile("lan_en.xml"));
        win = window();
        win->setRoot(ui::SkinBuilder(toolkit).buildFromText(
            R"(<VerticalLayout>
                 <Button name="before" height="20"/>
                 <Include source="XML\DeviceXml\keyboard_keys.xml"/>
                 <Button name="after" height="20"/>
               </VerticalLayout>)"));
        win->show();
        pump();
        panel = dynamic_cast<SkinSelectPanel*>(renderer.widgetOf(*win->find("device_key_light")));
        renderer.widgetOf(*win)->activateWindow();
    }

    QWidget* widgetNamed(const std::string& name) { return renderer.widgetOf(*win->find(name)); }
    // Focuses a widget and waits until it has the focus.
    void focus(QWidget* widget) {
        widget->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(waitFor([&] { return widget->hasFocus(); }));
    }
    // Presses a key where the focus is and tells what has the focus then.
    QWidget* press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        pump();
        return QApplication::focusWidget();
    }
    // The picture's widgets that Tab stops at.
    std::vector<QWidget*> tabStops() {
        std::vector<QWidget*> stops;
        for (QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if ((child->focusPolicy() & Qt::TabFocus) != 0) {
                stops.push_back(child);
            }
        }
        return stops;
    }

    std::unique_ptr<ui::Window> win;
    SkinSelectPanel* panel = nullptr;
};

TEST_F(KeyFocusTest, TabPassesThePictureInOneStepAndComesBackToTheKeyLeft) {
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(tabStops(), std::vector<QWidget*>{widgetNamed("key_0")});
    focus(widgetNamed("before"));
    EXPECT_EQ(press(Qt::Key_Tab), widgetNamed("key_0"));
    EXPECT_EQ(press(Qt::Key_Right), widgetNamed("key_1"));
    EXPECT_EQ(press(Qt::Key_Tab), widgetNamed("after"));
    EXPECT_EQ(press(Qt::Key_Tab, Qt::ShiftModifier), widgetNamed("key_1"));
    EXPECT_EQ(press(Qt::Key_Tab, Qt::ShiftModifier), widgetNamed("before"));
    EXPECT_EQ(tabStops(), std::vector<QWidget*>{widgetNamed("key_1")});
}

TEST_F(KeyFocusTest, ArrowsMoveToTheNeighbouringKey) {
    ASSERT_NE(panel, nullptr);
    struct Case {
        const char* from;
        Qt::Key arrow;
        const char* to;
    };
    const Case cases[] = {
        {"key_43", Qt::Key_Right, "key_44"}, // Q → W
        {"key_43", Qt::Key_Down, "key_64"},  // Q → A, not Caps Lock beside it
        {"key_64", Qt::Key_Up, "key_43"},    // A → Q, not W
        {"key_42", Qt::Key_Right, "key_43"}, // Tab → Q
        {"key_96", Qt::Key_Down, "key_114"}, // the arrow keys' own cluster
        {"key_113", Qt::Key_Right, "key_114"},
        {"key_0", Qt::Key_Left, "key_120"}, // nothing in line left of Esc: M1 below it
        {"key_0", Qt::Key_Up, "key_0"},     // nothing above Esc: it stays
    };
    for (const Case& c : cases) {
        focus(widgetNamed(c.from));
        EXPECT_EQ(press(c.arrow)->objectName().toStdString(), c.to) << c.from << " " << c.arrow;
    }
}

TEST_F(KeyFocusTest, AKeyThatGoesOutOfSightHandsTheStopOnAndLedsAreNeverStops) {
    ASSERT_NE(panel, nullptr);
    win->find("key_0")->setVisible(false);
    pump();
    EXPECT_EQ(tabStops(), std::vector<QWidget*>{widgetNamed("key_1")});
    win->find("key_1")->setEnabled(false);
    pump();
    EXPECT_EQ(tabStops(), std::vector<QWidget*>{widgetNamed("key_2")});
    // The arrows pass them by too.
    focus(widgetNamed("key_2"));
    const QWidget* leftOfF2 = press(Qt::Key_Left);
    EXPECT_NE(leftOfF2, widgetNamed("key_1"));
    EXPECT_NE(leftOfF2, widgetNamed("key_0"));
    for (QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->objectName().startsWith("light_")) {
            EXPECT_EQ(child->focusPolicy(), Qt::NoFocus) << child->objectName().toStdString();
        }
    }
}

} // namespace
} // namespace morva::qt::test
