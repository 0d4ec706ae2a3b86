#pragma once

#include <QRect>
#include <optional>
#include <vector>

namespace morva::qt {

enum class ArrowDirection { Left, Right, Up, Down };

// The box an arrow key moves to from `from` among `boxes`, of those whose centre lies beyond
// `from`'s in that direction: the nearest in line with it (sharing some of its rows of pixels
// for Left and Right, some of its columns for Up and Down), so that Right on a keyboard stays
// in its row; when none is in line, the nearest beside the way, where a step sideways counts
// three times a step ahead. Of two as near, the one more in line. None when nothing lies ahead.
std::optional<std::size_t> arrowNeighbour(const QRect& from, const std::vector<QRect>& boxes,
                                          ArrowDirection direction);

} // namespace morva::qt
