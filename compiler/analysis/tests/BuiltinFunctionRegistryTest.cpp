/*
 * Calls built-in algoblock functions through the registry and checks how they use the state passed
 * to them, then checks the table that gives names their numbers. A function is found by name and
 * its routine is run on a BuiltinFunctionState that lives as long as one test. Saved values and
 * unique numbers therefore build up from call to call, and the order of the calls within a test
 * matters.
 */
#include "compiler/analysis/BuiltinFunctionRegistry.h"

#include "compiler/analysis/NameNumberTable.h"
#include "compiler/frontend/DataType.h"

#include <gtest/gtest.h>

namespace analysis {
namespace {

namespace T = frontend::DataType;

using Values = std::vector<BuiltinValue>;

// Looks the function up and runs its routine, checking its success against `succeeds`. The callers
// that expect a refusal ignore the returned value.
BuiltinValue Call(BuiltinFunctionState& state, const std::string& name, const Values& arguments, bool succeeds = true) {
    const auto* entry = BuiltinFunctionRegistry::Instance().Find(name);
    EXPECT_NE(entry, nullptr) << name;
    BuiltinValue result;
    EXPECT_EQ(entry->routine(state, arguments, &result), succeeds) << name;
    return result;
}

TEST(BuiltinFunctionRegistryTest, SignaturesAndCaseInsensitiveLookup) {
    const auto& registry = BuiltinFunctionRegistry::Instance();
    const auto* save = registry.Find("_#SAVE_ALGOBLOCK_BOOL_STATE_VAL#_");
    ASSERT_NE(save, nullptr);
    // Three 16-bit numbers select the cell and the fourth argument is the value to keep, which is
    // why saving has no result type.
    EXPECT_EQ(save->argumentTypes, (std::vector<int>{T::Integer16, T::Integer16, T::Integer16, T::Logical}));
    EXPECT_TRUE(save->resultTypes.empty());
    const auto* restore = registry.Find("_#restore_algoblock_real64_state_val#_");
    ASSERT_NE(restore, nullptr);
    EXPECT_EQ(restore->resultTypes, std::vector<int>{T::Real64});
    const auto* convert = registry.Find("_#convert_algoblock_num_to_unique_algoblock_num#_");
    ASSERT_NE(convert, nullptr);
    EXPECT_EQ(convert->argumentTypes.size(), 2u);
    EXPECT_EQ(registry.Find("_#restore_algoblock_string_state_val#_"), nullptr);
}

TEST(BuiltinFunctionRegistryTest, RestoreGivesTheDefaultUntilSaved) {
    BuiltinFunctionState state;
    const int16_t one = 1;
    const int16_t two = 2;
    const std::string restore = "_#restore_algoblock_real32_state_val#_";
    EXPECT_EQ(Call(state, restore, {one, one, two, 1.5f}), BuiltinValue(1.5f));
    // The earlier restore left its default 1.5 in the cell, so the new default 9.0 is not used.
    // Only a save changes the value after that.
    EXPECT_EQ(Call(state, restore, {one, one, two, 9.0f}), BuiltinValue(1.5f));
    Call(state, "_#save_algoblock_real_state_val#_", {one, one, two, 4.0f});
    // "real" and "real32" share their cells; other families keep theirs apart.
    EXPECT_EQ(Call(state, restore, {one, one, two, 9.0f}), BuiltinValue(4.0f));
    // The three numbers are the same as before, yet the default 7.0 comes back and not the saved
    // 4.0.
    EXPECT_EQ(Call(state, "_#restore_algoblock_real64_state_val#_", {one, one, two, 7.0}), BuiltinValue(7.0));
    // A value of another family than the function's is refused.
    Call(state, restore, {one, one, two, 7.0}, false);
}

TEST(BuiltinFunctionRegistryTest, UniqueNumbersRunPerKeyUpTo32767) {
    BuiltinFunctionState state;
    const std::string unique = "_#get_unique_algoblock_num#_";
    const int16_t key = 5;
    // The third argument picks the counter, and the other three identify the caller. A new
    // combination takes the next number, and a known one gets its old number back, as the third
    // call shows.
    EXPECT_EQ(Call(state, unique, {int16_t(1), int16_t(1), key, int16_t(1)}), BuiltinValue(int16_t(1)));
    EXPECT_EQ(Call(state, unique, {int16_t(1), int16_t(2), key, int16_t(1)}), BuiltinValue(int16_t(2)));
    EXPECT_EQ(Call(state, unique, {int16_t(1), int16_t(1), key, int16_t(1)}), BuiltinValue(int16_t(1)));
    // The converted numbers count on from the same counter of their first argument.
    EXPECT_EQ(Call(state, "_#convert_algoblock_num_to_unique_algoblock_num#_", {key, int16_t(9)}),
              BuiltinValue(int16_t(3)));
    // Numbers 1 to 3 are taken. The values 4 to 32766 of d are 32763 new callers, which brings the
    // counter to 32766 and leaves exactly one number free.
    for (int16_t d = 4; d < 32767; ++d) {
        Call(state, unique, {int16_t(0), int16_t(0), key, d});
    }
    EXPECT_EQ(Call(state, unique, {int16_t(9), int16_t(9), key, int16_t(9)}), BuiltinValue(int16_t(32767)));
    Call(state, unique, {int16_t(9), int16_t(9), key, int16_t(10)}, false);
    // Key 6 has a counter of its own, so it starts at 1 although key 5 has run out.
    EXPECT_EQ(Call(state, unique, {int16_t(1), int16_t(1), int16_t(6), int16_t(1)}), BuiltinValue(int16_t(1)));
}

TEST(NameNumberTableTest, NumbersNamesInOrderOfFirstUseIgnoringCase) {
    NameNumberTable table;
    uint16_t number = 0;
    ASSERT_TRUE(table.GetOrAssign("Насос", number));
    EXPECT_EQ(number, 1);
    ASSERT_TRUE(table.GetOrAssign("Клапан", number));
    EXPECT_EQ(number, 2);
    ASSERT_TRUE(table.GetOrAssign("НАСОС", number));
    EXPECT_EQ(number, 1);
}

TEST(NameNumberTableTest, RefusesTheNumberBeyondSixteenBits) {
    NameNumberTable table;
    uint16_t number = 0;
    // The counter is an int because a 16-bit one could not pass 65535 to end the loop.
    for (int i = 1; i <= 65535; ++i) {
        ASSERT_TRUE(table.GetOrAssign("n" + std::to_string(i), number));
    }
    EXPECT_EQ(number, 65535);
    EXPECT_FALSE(table.GetOrAssign("another", number));
    // A full table refuses new names but still finds the ones it holds.
    EXPECT_TRUE(table.GetOrAssign("n7", number));
    EXPECT_EQ(number, 7);
}

} // namespace
} // namespace analysis
