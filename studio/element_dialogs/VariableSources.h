#pragma once
// What the variable picker's pages list: the project's variables, the open scheme's declarations, and the
// keyword store that knows the type codes.

#include "studio/element_dialogs/VariableChoice.h"

namespace studio {

class CKeyWordsStore;

struct VariableSources {
    const std::vector<VariableDeclaration>& projectVariables;
    const SchemeDeclarationLists& scheme;
    const CKeyWordsStore& keywords;

    // List code 1 the project's variables, 2 the scheme's.
    const std::vector<VariableDeclaration>& Variables(std::int32_t listCode) const {
        return listCode == 2 ? scheme.variables : projectVariables;
    }
};

// The type code of a short or full type spelling, or of a full type name (byFullName), reported when unknown.
TypeCodeOf ReportingTypeCode(const CKeyWordsStore& keywords, bool byFullName);

} // namespace studio
