/*
 * Checks the platform version table by looking up ids and by comparing an id with a required
 * version. Both tests use the shared table from GetPlatformVersionTable and include id 17, which
 * it does not hold.
 */
#include "studio/shell/PlatformVersionTable.h"

#include <gtest/gtest.h>

namespace studio {

namespace {

struct LookupCase {
    std::int32_t versionId;
    bool found;
    std::int32_t major, minor, sub;
    float number;
};

TEST(PlatformVersionTableTest, Lookup) {
    const LookupCase cases[] = {
        {13, true, 2, 2, 0, 8.0f},     {11, true, 2, 1, 0, 7.1f}, {12, true, 7, 1, 1, 7.11f},
        {3, true, 6, 5, 0, 6.5f},      {18, true, 8, 0, 0, 8.0f}, {17, false, -1, -1, -1, -1.0f},
        {0, false, -1, -1, -1, -1.0f},
    };
    for (const LookupCase& c : cases) {
        // Starting from -1 lets the rows for unknown ids expect all four outputs still at -1 after
        // a failed lookup.
        std::int32_t major = -1, minor = -1, sub = -1;
        float number = -1.0f;
        EXPECT_EQ(GetPlatformVersionTable().Lookup(c.versionId, major, minor, sub, number), c.found) << c.versionId;
        EXPECT_EQ(major, c.major) << c.versionId;
        EXPECT_EQ(minor, c.minor) << c.versionId;
        EXPECT_EQ(sub, c.sub) << c.versionId;
        EXPECT_EQ(number, c.number) << c.versionId;
    }
}

TEST(PlatformVersionTableTest, IsAtLeast) {
    const PlatformVersionTable& table = GetPlatformVersionTable();
    EXPECT_TRUE(table.IsAtLeast(14, 0, 8, 0, 0));
    EXPECT_FALSE(table.IsAtLeast(21, 0, 8, 0, 0));
    EXPECT_TRUE(table.IsAtLeast(13, 1, 2, 2, 0));
    EXPECT_FALSE(table.IsAtLeast(9, 1, 2, 2, 0));
    // Id 17 is unknown, so it fails even the low threshold 1.0.0.
    EXPECT_FALSE(table.IsAtLeast(17, 0, 1, 0, 0));
    // 7.1.1 is exactly the threshold 7.11.
    EXPECT_TRUE(table.IsAtLeast(12, 0, 7, 1, 1));
}

} // namespace

} // namespace studio
