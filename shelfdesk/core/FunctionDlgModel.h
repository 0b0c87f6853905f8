#pragma once
// What the function dialog edits: the function's fields and its argument and result lists with their current
// rows, the list operations and the checks of OK.

#include "shelfdesk/core/DialogError.h"
#include "shelfdesk/core/ValueCopies.h"

#include <optional>

namespace shelfdesk {

struct FunctionDlgModel {
    bool isNew = false;
    bool editable = false;
    bool systemLibrary = false;
    std::string libraryName;
    std::string numberText = "0";
    int bindKind = 0;
    FunctionData data;
    std::size_t currentArg = 0;
    std::size_t currentRet = 0;

    std::string Caption() const { return isNew ? "Новая функция" : "Свойства функции"; }
    // The number as typed; none when it is not an unsigned 32-bit number.
    std::optional<std::uint32_t> ReadNumber() const;
    std::optional<DialogError> Check() const;

    // The current rows brought within the lists.
    void ClampCurrent();
    void AddArg(const FuncArgData& arg);
    void DeleteArg();
    void MoveArgUp();
    void MoveArgDown();
    void AddRet(const FuncRetData& ret);
    void DeleteRet();
    void MoveRetUp();
    void MoveRetDown();
};

} // namespace shelfdesk
