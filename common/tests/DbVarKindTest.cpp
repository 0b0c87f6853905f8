/*
 * Checks that the prefix numbers 1 to 5 each give their own variable kind, and that the numbers
 * just outside that range, such as 0 and 6, give 0.
 */
#include "common/DbVarKind.h"

#include <gtest/gtest.h>

namespace {

TEST(DbVarKindTest, PrefixNumbersNameTheKindsInTheirOwnOrder) {
    const struct {
        int prefix;
        common::DbVarKind kind;
    } cases[] = {
        {1, common::DbVarAnalogInput},
        {2, common::DbVarAnalogOutput},
        {3, common::DbVarManualInput},
        {4, common::DbVarDiscreteInput},
        {5, common::DbVarDiscreteOutput},
        {0, 0},
        {6, 0},
        {-1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(common::DbVarKindOfPrefix(c.prefix), c.kind) << "prefix " << c.prefix;
    }
}

} // namespace
