#pragma once
// The result type an expression element's dialog starts on, and the type names it offers.

#include "studio/shell/CKeyWordsStore.h"

#include <optional>
#include <string>
#include <vector>

namespace studio {

// The names of the expression result types, as the dialog's sorted list shows them.
std::vector<std::string> ExpressionTypeNames(const CKeyWordsStore::NameMap& types);

// The name an element of the type code starts on: in ascending name order, the first whose code is the element's;
// nothing when the platform offers no name of that code. So "Вещ" wins over "Вещ32" where both are offered.
std::optional<std::string> PreselectExpressionType(const CKeyWordsStore::NameMap& types, int typeCode);

} // namespace studio
