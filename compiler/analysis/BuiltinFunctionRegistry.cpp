/*
 * Holds the evaluation routines of the built-in functions and the table that finds them by name.
 * The constructor enters a restore and a save function for each value family, then the two
 * numbering functions. A caller looks up an entry with Find and runs its routine on a state of its
 * own, so results depend on the earlier calls made with that same state. Routines check argument
 * count and families themselves and return false on a mismatch, before they touch the state.
 */
#include "compiler/analysis/BuiltinFunctionRegistry.h"

#include "compiler/analysis/AlgoblockGlobalNames.h"
#include "compiler/frontend/DataType.h"

#include <limits>

namespace analysis {

using namespace frontend;

namespace {

constexpr int16_t LastNumber = std::numeric_limits<int16_t>::max();

// Only the int16_t alternative counts as a number; an int8_t or int32_t value gives nothing
// instead of being converted.
std::optional<int16_t> Number(const BuiltinValue& value) {
    if (const auto* number = std::get_if<int16_t>(&value)) {
        return *number;
    }
    return std::nullopt;
}

// The cell of the state value's family addressed by the first three arguments; argument 4 is the value, of the
// family the function works on.
template <class Family>
bool CellKeyOf(const BuiltinFunctionState& state, std::span<const BuiltinValue> arguments,
               std::pair<std::size_t, BuiltinFunctionState::CellKey>& key) {
    const auto a = Number(arguments[0]);
    const auto b = Number(arguments[1]);
    const auto c = Number(arguments[2]);
    if (!a || !b || !c || !std::holds_alternative<Family>(arguments[3])) {
        return false;
    }
    // The family's index is part of the key, so the same three numbers address separate cells for
    // int16_t (index 2) and float (index 4).
    key = {BuiltinValue(Family()).index(), {state.context, *a, *b, *c}};
    return true;
}

// The fourth argument is the initial value: it is stored and returned when the cell is new, and
// ignored once the cell exists. Restoring (1, 2, 3) with 10 gives 10; after 25 is saved there, the
// same restore gives 25. The size is tested first because CellKeyOf reads four arguments
// unchecked.
template <class Family>
bool Restore(BuiltinFunctionState& state, std::span<const BuiltinValue> arguments, BuiltinValue* result) {
    std::pair<std::size_t, BuiltinFunctionState::CellKey> key;
    if (arguments.size() != 4 || result == nullptr || !CellKeyOf<Family>(state, arguments, key)) {
        return false;
    }
    *result = state.cells.try_emplace(key, arguments[3]).first->second;
    return true;
}

// Overwrites the cell whether or not a restore has created it. There is no result, so the result
// pointer is not looked at and may be null.
template <class Family> bool Save(BuiltinFunctionState& state, std::span<const BuiltinValue> arguments, BuiltinValue*) {
    std::pair<std::size_t, BuiltinFunctionState::CellKey> key;
    if (arguments.size() != 4 || !CellKeyOf<Family>(state, arguments, key)) {
        return false;
    }
    state.cells.insert_or_assign(key, arguments[3]);
    return true;
}

// The number stored in the cell, or a new one from the counter of counterKey when the cell is new.
template <class Cells, class Key>
bool NumberOf(BuiltinFunctionState& state, Cells& cells, const Key& key, int16_t counterKey, BuiltinValue* result) {
    auto cell = cells.find(key);
    if (cell == cells.end()) {
        // A counter seen for the first time starts at 0, so the first number handed out is 1. The
        // limit is tested before the increment, which keeps the counter from overflowing; at 32767
        // new cells fail, while existing ones are still found above.
        int16_t& counter = state.counters[counterKey];
        if (counter == LastNumber) {
            return false;
        }
        cell = cells.emplace(key, ++counter).first;
    }
    *result = cell->second;
    return true;
}

// The third argument selects the counter, and all four together identify the cell. With a fresh
// state, (1, 1, 7, 1) gives 1, (1, 1, 7, 2) gives 2, and repeating the first call gives 1 again.
bool UniqueNumber(BuiltinFunctionState& state, std::span<const BuiltinValue> arguments, BuiltinValue* result) {
    if (arguments.size() != 4 || result == nullptr) {
        return false;
    }
    const auto a = Number(arguments[0]);
    const auto b = Number(arguments[1]);
    const auto c = Number(arguments[2]);
    const auto d = Number(arguments[3]);
    if (!a || !b || !c || !d) {
        return false;
    }
    return NumberOf(state, state.uniqueNumbers, BuiltinFunctionState::UniqueKey{state.context, *a, *b, *c, *d}, *c,
                    result);
}

// The first argument selects the counter. As the counters are shared, a pair (7, 5) that follows
// two numbers drawn by UniqueNumber from counter 7 gets 3.
bool ConvertedNumber(BuiltinFunctionState& state, std::span<const BuiltinValue> arguments, BuiltinValue* result) {
    if (arguments.size() != 2 || result == nullptr) {
        return false;
    }
    const auto a = Number(arguments[0]);
    const auto b = Number(arguments[1]);
    if (!a || !b) {
        return false;
    }
    return NumberOf(state, state.convertedNumbers, std::tuple{state.context, *a, *b}, *a, result);
}

// One row yields two registry entries, a restore and a save function; type must be the DataType
// code that matches the template argument of both routines.
struct StateFamily {
    const char* name;
    int type;
    BuiltinFunctionRegistry::Routine restore;
    BuiltinFunctionRegistry::Routine save;
};

// "integer" and "int16" share the 16-bit cells, "real" and "real32" the 32-bit real ones.
const StateFamily Families[] = {
    {"bool", DataType::Logical, Restore<bool>, Save<bool>},
    {"int8", DataType::Integer8, Restore<int8_t>, Save<int8_t>},
    {"integer", DataType::Integer16, Restore<int16_t>, Save<int16_t>},
    {"int16", DataType::Integer16, Restore<int16_t>, Save<int16_t>},
    {"int32", DataType::Integer32, Restore<int32_t>, Save<int32_t>},
    {"real", DataType::Real32, Restore<float>, Save<float>},
    {"real32", DataType::Real32, Restore<float>, Save<float>},
    {"real64", DataType::Real64, Restore<double>, Save<double>},
};

} // namespace

const BuiltinFunctionRegistry& BuiltinFunctionRegistry::Instance() {
    static const BuiltinFunctionRegistry registry;
    return registry;
}

BuiltinFunctionRegistry::BuiltinFunctionRegistry() {
    constexpr int N = DataType::Integer16;
    for (const StateFamily& family : Families) {
        functions_.emplace(AlgoblockGlobalNames::RestoreStateFunction(family.name),
                           Entry{{N, N, N, family.type}, {family.type}, family.restore});
    }
    for (const StateFamily& family : Families) {
        functions_.emplace(AlgoblockGlobalNames::SaveStateFunction(family.name),
                           Entry{{N, N, N, family.type}, {}, family.save});
    }
    functions_.emplace(AlgoblockGlobalNames::GetUniqueAlgoblockNum, Entry{{N, N, N, N}, {N}, UniqueNumber});
    functions_.emplace(AlgoblockGlobalNames::ConvertAlgoblockNumToUniqueAlgoblockNum,
                       Entry{{N, N}, {N}, ConvertedNumber});
}

// The pointer stays valid as long as the registry, because no entry is added or removed after
// construction.
const BuiltinFunctionRegistry::Entry* BuiltinFunctionRegistry::Find(std::string_view name) const {
    const auto found = functions_.find(name);
    return found == functions_.end() ? nullptr : &found->second;
}

} // namespace analysis
