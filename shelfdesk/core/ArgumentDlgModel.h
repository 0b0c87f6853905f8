#pragma once
// What the argument and result dialogs edit, with their checks.

#include "platform/com/VarType.h"
#include "shelfdesk/core/DialogError.h"
#include "shelfdesk/core/ValueCopies.h"

#include <optional>

namespace shelfdesk {

struct ArgumentDlgModel {
    bool isNew = false;
    bool editable = false;
    FuncArgData data{"", 4, 0, ""};

    std::string Caption() const { return isNew ? "Новый аргумент" : "Свойства аргумента"; }
    // A default value is asked only of the types a library keeps one for.
    bool CanHaveDefault() const;
    std::optional<DialogError> Check() const;
};

struct ResultDlgModel {
    bool isNew = false;
    bool editable = false;
    FuncRetData data{"", 4};

    std::string Caption() const { return isNew ? "Новое возвращаемое значение" : "Свойства возвращаемого значения"; }
    std::optional<DialogError> Check() const;
};

// The message for a default value of a type that keeps none.
inline constexpr const char* NoDefaultForType = "Для этого типа значение по умолчанию не задаётся";

} // namespace shelfdesk
