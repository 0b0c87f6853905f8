#pragma once
// The checks the grid dialog's "OK" runs on the two step fields, apart from any window.

#include "studio/shell/dialogs/NewModuleName.h"

#include <optional>
#include <string>
#include <string_view>

namespace studio {

struct GridValues {
    bool showGrid = false;
    bool attachToGrid = false;
    int verticalStep = 10;
    int horisontalStep = 10;
    std::uint32_t color = 0; // RGB, red in the low byte
};

namespace GridSteps {
inline constexpr int Minimum = 4;
inline constexpr int Maximum = 40;
inline constexpr const char* OutOfRange = "Шаг сетки должен лежать в пределах от 4 до 40";
inline constexpr const char* NotWholeNumber = "Введите целое число.";
} // namespace GridSteps

// The text's value as a real number, truncated; a text that is no number counts as 0.
int GridStepValue(std::string_view text);

struct GridStepsResult {
    int verticalStep = 0;
    int horisontalStep = 0;
    std::optional<NameRefusal> refusal;
    bool refusedVertical = false; // which field gets the focus back
};

// The vertical step is tested first: each must lie in 4 to 40 as a truncated real, and then be written as a
// whole number.
GridStepsResult CheckGridSteps(std::string_view vertical, std::string_view horisontal);

} // namespace studio
