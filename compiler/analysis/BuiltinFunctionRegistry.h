#pragma once
// The translator's own functions, which the algoblock transformations insert to keep algoblock state between calls
// and to number algoblock instances. The table of functions never changes once built; what the evaluation routines
// remember lives in a BuiltinFunctionState that the caller owns.

#include "platform/win/AnsiCompare.h"

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

namespace analysis {

// One argument or result value; the alternative is the value's family.
using BuiltinValue = std::variant<bool, int8_t, int16_t, int32_t, float, double>;

// The cells and counters of the evaluation routines.
class BuiltinFunctionState {
public:
    using CellKey = std::tuple<int32_t, int16_t, int16_t, int16_t>;
    using UniqueKey = std::tuple<int32_t, int16_t, int16_t, int16_t, int16_t>;

    // The translator evaluates in context 0 only.
    int32_t context = 0;
    // Cells by (context, first, second, third argument), one map per value family (index of BuiltinValue).
    std::map<std::pair<std::size_t, CellKey>, BuiltinValue> cells;
    std::map<UniqueKey, int16_t> uniqueNumbers;
    std::map<std::tuple<int32_t, int16_t, int16_t>, int16_t> convertedNumbers;
    // Shared by both numbering functions.
    std::map<int16_t, int16_t> counters;
};

class BuiltinFunctionRegistry {
public:
    // Takes the argument values in declaration order and, for a function with a result, the place of the result;
    // false on failure.
    using Routine = bool (*)(BuiltinFunctionState& state, std::span<const BuiltinValue> arguments,
                             BuiltinValue* result);

    struct Entry {
        std::vector<int> argumentTypes;
        std::vector<int> resultTypes;
        Routine routine;
    };

    static const BuiltinFunctionRegistry& Instance();

    // The entry of a name in any letter case; null when there is none.
    const Entry* Find(std::string_view name) const;

private:
    BuiltinFunctionRegistry();

    std::map<std::string, Entry, win::AnsiLessNoCase> functions_;
};

} // namespace analysis
