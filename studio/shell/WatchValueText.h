#pragma once
// How a watch grid shows a value the debugger returned and turns a typed text back into a value to write.

#include "platform/com/Variant.h"

#include <optional>
#include <string>

namespace studio {

struct WatchValueDisplay {
    std::string type;
    std::string value;
};

// The "Тип" and "Значение" texts of a value; "Ошибка" twice for an empty value or a type the grid does not show.
WatchValueDisplay DisplayWatchValue(const com::Variant& value);

struct WatchValueInput {
    // Set when the text is a value of the type.
    std::optional<com::Variant> value;
    // Otherwise why not, for the user.
    std::string error;
};

// The value of a typed text for a variable of the VARIANT type. The text goes into the running program, so a
// number outside the type's range, a text that is not wholly a number and a logical value other than 0 or 1 are
// refused rather than wrapped or cut. Reals take a comma for the decimal point as well.
WatchValueInput ReadWatchValue(int variantType, const std::string& text);

} // namespace studio
