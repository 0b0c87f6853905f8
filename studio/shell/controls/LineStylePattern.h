#pragma once
// The five line patterns a line-style box offers, as the horizontal segments drawn across an item.

#include <utility>
#include <vector>

namespace studio {

enum class LineStyle { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4 };
inline constexpr int LineStyleCount = 5;

// Segments (from, to) in pixels from the item's left edge; the solid line runs to the right edge less 2.
std::vector<std::pair<int, int>> LineStyleSegments(int pattern, int itemWidth);

} // namespace studio
