#pragma once

#include <QRect>
#include <vector>

namespace morva::qt {

// A button lying on a device picture, in stacking order: its box on the picture, and whether it
// shows a light (an LED's glow) between what it paints beneath the light and what above.
struct StackedButton {
    QRect box;
    bool lit = false;
};

// Whether the picture can be kept as two layers, everything beneath the lights and everything
// above them, with only the lights painted between them each frame. That draws the same as
// painting each button in turn only when no light would land between two pieces it lay
// beneath or above: every button overlapping a lit one must lie above it and be unlit itself.
bool lightsLieBetweenTwoLayers(const std::vector<StackedButton>& buttons);

} // namespace morva::qt
