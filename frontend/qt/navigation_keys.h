#pragma once

#include <QKeyEvent>

namespace morva::qt {

// The key of a press that moves within a control (the arrows, Page Up, Page Down, Home, End) as
// the toolkit's key code; 0 for any other key, and for those with Shift, Ctrl, Alt or Meta.
int navigationKeyOf(const QKeyEvent& event);

} // namespace morva::qt
