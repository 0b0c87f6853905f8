#include "common/DbVarKind.h"

#include <gtest/gtest.h>

namespace {

TEST(DbVarKindTest, PrefixNumbersNameTheKindsInTheirOwnOrder) {
    const struct {
        int prefix;
        DbVarKind kind;
    } cases[] = {
        {1, DbVarAnalogInput},
        {2, DbVarAnalogOutput},
        {3, DbVarManualInput},
        {4, DbVarDiscreteInput},
        {5, DbVarDiscreteOutput},
        {0, 0},
        {6, 0},
        {-1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DbVarKindOfPrefix(c.prefix), c.kind) << "prefix " << c.prefix;
    }
}

} // namespace
