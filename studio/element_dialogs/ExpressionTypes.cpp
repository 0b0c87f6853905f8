/*
 * Scans the keyword store's name-to-code map from its start, so the names keep the map's order and
 * the first one whose code matches is preselected.
 */
#include "studio/element_dialogs/ExpressionTypes.h"

namespace studio {

std::vector<std::string> ExpressionTypeNames(const CKeyWordsStore::NameMap& types) {
    std::vector<std::string> names;
    for (const auto& [name, code] : types)
        names.push_back(name);
    return names;
}

std::optional<std::string> PreselectExpressionType(const CKeyWordsStore::NameMap& types, int typeCode) {
    for (const auto& [name, code] : types) {
        if (code == typeCode)
            return name;
    }
    return std::nullopt;
}

} // namespace studio
