#include "frontend/qt/arrow_neighbour.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace morva::qt {
namespace {

// A box's extent along one axis.
struct Span {
    int begin;
    int end; // one past the last pixel
};

Span along(const QRect& box, bool horizontal) {
    return horizontal ? Span{box.left(), box.left() + box.width()}
                      : Span{box.top(), box.top() + box.height()};
}

// How far apart two extents lie: 0 when they overlap.
int gapBetween(Span a, Span b) {
    return std::max({0, b.begin - a.end, a.begin - b.end});
}

} // namespace

std::optional<std::size_t> arrowNeighbour(const QRect& from, const std::vector<QRect>& boxes,
                                          ArrowDirection direction) {
    const bool horizontal = direction == ArrowDirection::Left || direction == ArrowDirection::Right;
    const int sign =
        direction == ArrowDirection::Right || direction == ArrowDirection::Down ? 1 : -1;
    // Centres doubled, so that they stay whole numbers.
    auto centre = [horizontal](const QRect& box, bool alongTheWay) {
        const Span span = along(box, alongTheWay ? horizontal : !horizontal);
        return span.begin + span.end;
    };
    // Lower is nearer: first whether the box is out of line, then how far it lies.
    using Distance = std::tuple<bool, long, int>;
    std::optional<std::size_t> best;
    Distance bestDistance;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const QRect& box = boxes[i];
        const int ahead = sign * (centre(box, true) - centre(from, true));
        if (ahead <= 0) {
            continue;
        }
        const int sideways = gapBetween(along(from, !horizontal), along(box, !horizontal));
        const Distance distance{sideways > 0, ahead + 6L * sideways,
                                std::abs(centre(box, false) - centre(from, false))};
        if (!best || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace morva::qt
