/*
 * Turns the two typed grid steps into numbers and decides whether they are accepted. The range is
 * tested on truncated values first, and only steps that pass it are tested for their spelling. The
 * numbers are returned even when there is a refusal.
 */
#include "studio/shell/dialogs/GridSteps.h"

#include "studio/shell/ShellTexts.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace studio {

namespace {

std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// std::from_chars takes no leading plus, so one is stepped over. It must also stop at the very
// end, which turns down "10.5" and "10 mm".
bool IsWholeNumber(std::string_view text) {
    const std::string trimmed = Trimmed(text);
    int value = 0;
    const char* end = trimmed.data() + trimmed.size();
    const auto [stop, error] = std::from_chars(trimmed.data() + (trimmed.starts_with('+') ? 1 : 0), end, value);
    return !trimmed.empty() && error == std::errc{} && stop == end;
}

NameRefusal Refusal(const char* text) {
    return NameRefusal{text, ShellTexts::ApplicationTitle, ui::MessageIcon::Error, true};
}

} // namespace

int GridStepValue(std::string_view text) {
    const std::string trimmed = Trimmed(text);
    const double value = std::strtod(trimmed.c_str(), nullptr);
    // Converting a double that does not fit an int is undefined, so infinities, NaN and huge
    // values become 0 before the cast, and 0 then fails the range test.
    if (!std::isfinite(value) || value < -1e9 || value > 1e9) {
        return 0;
    }
    return static_cast<int>(value);
}

GridStepsResult CheckGridSteps(std::string_view vertical, std::string_view horisontal) {
    GridStepsResult result;
    result.verticalStep = GridStepValue(vertical);
    result.horisontalStep = GridStepValue(horisontal);
    const auto outOfRange = [](int step) { return step < GridSteps::Minimum || step > GridSteps::Maximum; };
    // "3.9" truncates to 3 and is refused for its range, while "10.5" truncates to 10, passes here
    // and is refused as not whole. When both fields fail the same test, the vertical one is
    // marked.
    if (outOfRange(result.verticalStep) || outOfRange(result.horisontalStep)) {
        result.refusedVertical = outOfRange(result.verticalStep);
        result.refusal = Refusal(GridSteps::OutOfRange);
    } else if (!IsWholeNumber(vertical) || !IsWholeNumber(horisontal)) {
        result.refusedVertical = !IsWholeNumber(vertical);
        result.refusal = Refusal(GridSteps::NotWholeNumber);
    }
    return result;
}

} // namespace studio
