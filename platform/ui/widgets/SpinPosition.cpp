/*
 * Reads a field's whole number and steps it, stopping at the ends of the range.
 */
#include "platform/ui/widgets/SpinPosition.h"

#include <algorithm>
#include <charconv>

namespace ui {

std::optional<int> SpinFieldValue(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12.5" stops at the point and gives nothing, as does a
    // number too large for int.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

int SpinStep(std::string_view fieldText, int lastPosition, int step, SpinRange range) {
    const int from = std::clamp(SpinFieldValue(fieldText).value_or(lastPosition), range.minimum, range.maximum);
    return std::clamp(from + step, range.minimum, range.maximum);
}

} // namespace ui
