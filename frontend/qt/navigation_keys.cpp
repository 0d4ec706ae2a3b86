#include "frontend/qt/navigation_keys.h"

#include "ui/toolkit/ui_event.h"

namespace morva::qt {

int navigationKeyOf(const QKeyEvent& event) {
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return 0;
    }
    switch (event.key()) {
    case Qt::Key_Left:
        return ui::kKeyLeft;
    case Qt::Key_Right:
        return ui::kKeyRight;
    case Qt::Key_Up:
        return ui::kKeyUp;
    case Qt::Key_Down:
        return ui::kKeyDown;
    case Qt::Key_PageUp:
        return ui::kKeyPageUp;
    case Qt::Key_PageDown:
        return ui::kKeyPageDown;
    case Qt::Key_Home:
        return ui::kKeyHome;
    case Qt::Key_End:
        return ui::kKeyEnd;
    default:
        return 0;
    }
}

} // namespace morva::qt
