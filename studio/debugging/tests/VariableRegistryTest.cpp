/*
 * Checks the list of temporary variable numbers, the mapping from group codes to list positions,
 * and the registry shared by the whole process.
 */
#include "studio/debugging/VariableRegistry.h"

#include "studio/debugging/TempVarList.h"

#include <gtest/gtest.h>

namespace debugging {
namespace {

TEST(TempVarListTest, OffersTheNumbersOneToNineThousandNineHundredNinetyNine) {
    TempVarList list;
    ASSERT_EQ(list.GetCount(), 9999);
    // A number is its index plus one, and 0 stands for an index outside the list at either end.
    EXPECT_EQ(list.GetNumber(0), 1);
    EXPECT_EQ(list.GetNumber(9998), 9999);
    EXPECT_EQ(list.GetNumber(9999), 0);
    EXPECT_EQ(list.GetNumber(-1), 0);

    // The indexes are appended after what the vector already holds, and the result counts only
    // those added.
    std::vector<int> indexes{-7};
    EXPECT_EQ(list.GetIndexList(indexes), 9999u);
    ASSERT_EQ(indexes.size(), 10000u);
    EXPECT_EQ(indexes[0], -7);
    EXPECT_EQ(indexes[1], 0);
    EXPECT_EQ(indexes.back(), 9998);
}

TEST(TempVarListTest, ClearEmptiesAndRefillRestoresWithoutDoubling) {
    TempVarList list;
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
    std::vector<int> indexes;
    EXPECT_EQ(list.GetIndexList(indexes), 0u);
    EXPECT_TRUE(indexes.empty());
    list.Refill();
    // A refill that appended would give 19998 here.
    list.Refill();
    EXPECT_EQ(list.GetCount(), 9999);
    EXPECT_EQ(list.GetNumber(9998), 9999);
}

TEST(VariableRegistryTest, GroupCodesMapToTheirListPositions) {
    // Both the full code and its low part are accepted, so 0x20009 and 9 give 4. A kind's code
    // such as 0x200 is not a group code.
    const std::pair<std::uint32_t, std::optional<std::size_t>> cases[] = {
        {0x20001, 0},
        {0x20002, 1},
        {0x20003, 2},
        {0x20004, 3},
        {0x20009, 4},
        {1, 0},
        {9, 4},
        {5, std::nullopt},
        {0x20005, std::nullopt},
        {0x200, std::nullopt},
        {0x30001, std::nullopt},
    };
    for (const auto& [code, position] : cases) {
        EXPECT_EQ(GroupPosition(code), position) << code;
    }
}

TEST(VariableRegistryTest, TheProcessRegistryIsOneObjectAndStartsEmpty) {
    // Other tests should fill a CVariableList of their own: entries left in this shared one would
    // break the checks below.
    CVariableList& registry = VariableRegistry();
    EXPECT_EQ(&registry, &VariableRegistry());
    for (std::size_t g = 0; g < DbGroupCount; ++g) {
        EXPECT_TRUE(registry.serverVariables[g].empty());
        EXPECT_TRUE(registry.controllerVariables[g].empty());
        EXPECT_TRUE(registry.serverAttributes[g].empty());
        EXPECT_TRUE(registry.controllerAttributes[g].empty());
    }
}

} // namespace
} // namespace debugging
