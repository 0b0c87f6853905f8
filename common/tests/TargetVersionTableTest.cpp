/*
 * Checks the table that maps target codes to run time versions. One test looks up codes, one walks
 * the nested rows to see that no code is listed twice, and one asks whether a target reaches a
 * version given in either of two numbering schemes.
 */
#include "common/TargetVersionTable.h"

#include <gtest/gtest.h>

namespace {

struct VersionCase {
    int32_t targetCode;
    std::optional<float> version;
};

TEST(TargetVersionTableTest, EveryTargetCodeRunsItsVersion) {
    // Codes 0, 17, 22 and -1 have no version; they cover both ends of the range and the gap within
    // it.
    const VersionCase cases[] = {
        {0, std::nullopt}, {1, 7.1f},   {2, 7.1f},   {3, 6.5f},   {4, 6.5f},          {5, 7.0f},
        {6, 7.0f},         {7, 7.0f},   {8, 6.5f},   {9, 7.1f},   {10, 7.1f},         {11, 7.1f},
        {12, 7.11f},       {13, 8.0f},  {14, 8.0f},  {15, 8.0f},  {16, 8.0f},         {17, std::nullopt},
        {18, 8.0f},        {19, 7.11f}, {20, 7.11f}, {21, 7.11f}, {22, std::nullopt}, {-1, std::nullopt},
    };
    for (const auto& [code, version] : cases) {
        EXPECT_EQ(common::TargetVersionTable::Instance().FindVersion(code), version) << "target " << code;
    }
}

TEST(TargetVersionTableTest, EveryCodeStandsInOneSet) {
    std::set<int32_t> seen;
    for (const auto& [scheme, majors] : common::TargetVersionTable::Instance().Rows()) {
        for (const auto& [major, minors] : majors) {
            for (const auto& [minor, micros] : minors) {
                for (const auto& [micro, codes] : micros) {
                    for (const int32_t code : codes) {
                        // The set refuses a code it already holds, so a code found in a second
                        // place fails here.
                        EXPECT_TRUE(seen.insert(code).second) << code;
                    }
                }
            }
        }
    }
    // Codes 1 to 21 without 17.
    EXPECT_EQ(seen.size(), 20u);
}

struct AtLeastCase {
    int32_t targetCode;
    int32_t scheme, major, minor, micro;
    bool expected;
};

TEST(TargetVersionTableTest, AtLeastComparesBothSidesAlike) {
    // A code without a version reaches nothing, not even 0.0.0. Target 12 runs 7.11, which
    // compares as 7.1 with micro 1, so it reaches 7.1.1 while target 11, at plain 7.1, does not.
    // Target 13 meets 8.0 in scheme 0 and 2.2 in scheme 1, so both schemes can describe one run
    // time.
    const AtLeastCase cases[] = {
        {17, 0, 0, 0, 0, false},
        {0, 0, 1, 0, 0, false},
        {22, 1, 1, 0, 0, false},
        {12, 0, 7, 1, 1, true},
        {12, 0, 8, 0, 0, false},
        {12, 0, 7, 1, 0, true},
        {13, 0, 8, 0, 0, true},
        {13, 1, 2, 2, 0, true},
        {14, 1, 2, 2, 0, true},
        {12, 1, 2, 2, 0, false},
        {11, 0, 7, 1, 0, true},
        {11, 0, 7, 1, 1, false},
        {3, 0, 7, 0, 0, false},
        {3, 0, 8, 0, 0, false},
        {3, 0, 6, 5, 0, true},
        // A scheme-1 request below 2.2 stands for 7.1: run times 6.5 and 7.0 do not reach it.
        {3, 1, 2, 1, 0, false},
        {7, 1, 2, 1, 0, false},
        {9, 1, 2, 1, 0, true},
        {1, 1, 1, 0, 0, true},
    };
    for (const auto& [code, scheme, major, minor, micro, expected] : cases) {
        EXPECT_EQ(common::TargetVersionTable::Instance().IsAtLeast(code, scheme, major, minor, micro), expected)
            << "target " << code << " at least " << scheme << ":" << major << "." << minor << "." << micro;
    }
}

} // namespace
