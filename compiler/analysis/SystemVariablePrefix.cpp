#include "compiler/analysis/SystemVariablePrefix.h"

#include "compiler/frontend/SystemVariableKind.h"

#include <iterator>

namespace analysis {

const char* PrefixOf(int kind) {
    static const char* const Prefixes[] = {"ва", "ав", "рв", "вд", "дв", "пв", "пц", "пл", "тс", "тм", "тн"};
    const int index = kind - frontend::SystemVariableKind::VA;
    return index >= 0 && index < static_cast<int>(std::size(Prefixes)) ? Prefixes[index] : "";
}

std::optional<DbVarKind> DatabaseKindOf(int kind) {
    using frontend::SystemVariableKind::AV;
    using frontend::SystemVariableKind::DV;
    using frontend::SystemVariableKind::RV;
    using frontend::SystemVariableKind::VA;
    using frontend::SystemVariableKind::VD;
    switch (kind) {
    case VA:
        return DbVarAnalogInput;
    case AV:
        return DbVarAnalogOutput;
    case RV:
        return DbVarManualInput;
    case VD:
        return DbVarDiscreteInput;
    case DV:
        return DbVarDiscreteOutput;
    default:
        return std::nullopt;
    }
}

} // namespace analysis
