#include "compiler/analysis/SystemVariablePrefix.h"

#include "compiler/frontend/SystemVariableKind.h"

#include <iterator>

namespace analysis {

const char* PrefixOf(int kind) {
    static const char* const Prefixes[] = {"ва", "ав", "рв", "вд", "дв", "пв", "пц", "пл", "тс", "тм", "тн"};
    const int index = kind - frontend::SystemVariableKind::VA;
    return index >= 0 && index < static_cast<int>(std::size(Prefixes)) ? Prefixes[index] : "";
}

std::optional<common::DbVarKind> DatabaseKindOf(int kind) {
    // The prefix tokens stand in the order of the prefix numbers, ВА first.
    const common::DbVarKind found = common::DbVarKindOfPrefix(kind - frontend::SystemVariableKind::VA + 1);
    return found != 0 ? std::optional<common::DbVarKind>(found) : std::nullopt;
}

} // namespace analysis
