#include "frontend/qt/light_stacking.h"

namespace morva::qt {

bool lightsLieBetweenTwoLayers(const std::vector<StackedButton>& buttons) {
    for (size_t lit = 0; lit < buttons.size(); ++lit) {
        if (!buttons[lit].lit) {
            continue;
        }
        for (size_t other = 0; other < buttons.size(); ++other) {
            if (other == lit || !buttons[other].box.intersects(buttons[lit].box)) {
                continue;
            }
            // A button beneath the light would be drawn above it, and a lit one above it would
            // have its lower part drawn beneath it.
            if (other < lit || buttons[other].lit) {
                return false;
            }
        }
    }
    return true;
}

} // namespace morva::qt
