/*
 * Gives each line pattern as pixel ranges; the solid line alone follows the item's width.
 */
#include "studio/shell/controls/LineStylePattern.h"

namespace studio {

std::vector<std::pair<int, int>> LineStyleSegments(int pattern, int itemWidth) {
    switch (static_cast<LineStyle>(pattern)) {
    case LineStyle::Solid:
        return {{2, itemWidth - 2}};
    case LineStyle::Dash:
        return {{1, 19}, {25, 43}, {49, 67}};
    case LineStyle::Dot: {
        std::vector<std::pair<int, int>> dots;
        // Starts at 1, 7, 13 and on to 67: twelve dots of 3 pixels with gaps of 3 between them.
        for (int from = 1; from <= 67; from += 6) {
            dots.emplace_back(from, from + 3);
        }
        return dots;
    }
    case LineStyle::DashDot:
        return {{2, 11}, {17, 20}, {26, 35}, {41, 44}, {50, 59}, {65, 68}};
    case LineStyle::DashDotDot:
        return {{2, 11}, {14, 17}, {20, 23}, {26, 35}, {38, 41}, {44, 47}, {50, 59}, {62, 65}, {68, 71}};
    }
    // A number outside LineStyle draws nothing.
    return {};
}

} // namespace studio
