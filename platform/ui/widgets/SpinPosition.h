#pragma once
// Where a pair of spin buttons moves the number of the field beside it: the field's whole number, or the last
// position while the field holds none, moved by one step and kept within the range.

#include <optional>
#include <string_view>

namespace ui {

struct SpinRange {
    int minimum = 0;
    int maximum = 100;
};

// The field's text read as a whole number in base 10, blanks around it allowed; nothing for any other text.
std::optional<int> SpinFieldValue(std::string_view text);
// The new position after a step (+1 up, -1 down) from the field's text.
int SpinStep(std::string_view fieldText, int lastPosition, int step, SpinRange range);

} // namespace ui
