#pragma once
// The library functions that compute what an operator of the language computes ("Add_i16", "Слож_ц16", "и3",
// "Not" ...), with the operator code of each. Names are found in any letter case. Built on first use, never changed.

#include "platform/win/NameHashTable.h"

#include <optional>
#include <string>
#include <string_view>

namespace analysis {

class OperatorFunctionTable {
public:
    static const OperatorFunctionTable& Instance();

    // The operator of a one-argument function; none for any other name.
    std::optional<int> Unary(std::string_view name) const;
    // The operator of a function that combines its arguments pairwise; none for any other name.
    std::optional<int> Binary(std::string_view name) const;
    // The comparisons: they compare exactly two values, so a call with more is no chain of operators.
    bool IsComparison(std::string_view name) const;

private:
    OperatorFunctionTable();

    win::NameHashMap<int> unary_;
    win::NameHashMap<int> binary_;
    win::NameHashSet comparisons_;
};

} // namespace analysis
