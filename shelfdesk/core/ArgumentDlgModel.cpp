/*
 * Checks the input of the argument and result dialogs in a fixed order; the first rule broken
 * gives a message with a control id, and an empty result means the input passes.
 */
#include "shelfdesk/core/ArgumentDlgModel.h"

#include "shelfdesk/core/ArgumentTypes.h"

namespace shelfdesk {

bool ArgumentDlgModel::CanHaveDefault() const {
    return CarriesDefault(data.type);
}

std::optional<DialogError> ArgumentDlgModel::Check() const {
    if (data.name.empty()) {
        return DialogError{"Не задано название аргумента", 1000};
    }
    // Tested before the empty text, so a type such as VT_R8 is refused outright instead of asking
    // for a value it cannot keep.
    if (data.hasDefault != 0 && !CanHaveDefault()) {
        return DialogError{NoDefaultForType, 1041};
    }
    if (data.hasDefault != 0 && data.defaultText.empty()) {
        return DialogError{"Не задано значение по умолчанию", 1038};
    }
    return std::nullopt;
}

std::optional<DialogError> ResultDlgModel::Check() const {
    if (data.name.empty()) {
        return DialogError{"Не задано название возвращаемого значения", 1000};
    }
    return std::nullopt;
}

} // namespace shelfdesk
