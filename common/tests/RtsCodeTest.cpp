/*
 * Checks that the low byte of a target number alone decides its code, and that the code then
 * decides between controller and station, old and new, and the text conversion for code files.
 */
#include "common/RtsCode.h"

#include <gtest/gtest.h>

namespace {

TEST(RtsCodeTest, TheLowByteOfTheTargetChoosesDatabaseTextsAndCodeFormat) {
    struct Case {
        std::uint16_t m_rts;
        common::RtsCode code;
        bool controller;
        bool old;
    };
    // The high byte is dropped: 0x0104 becomes 4 and 0x0300 becomes 0. The values 0 and 5 pass
    // through unchanged and count as neither controller nor old.
    const Case cases[] = {
        {0x0001, common::OldControllerRts, true, true}, {0x0002, common::OldStationRts, false, true},
        {0x0003, common::ControllerRts, true, false},   {0x0104, common::StationRts, false, false},
        {0x0203, common::ControllerRts, true, false},   {0x0300, common::RtsCode{0}, false, false},
        {0x0005, common::RtsCode{5}, false, false},
    };
    for (const Case& c : cases) {
        const common::RtsCode code = common::RtsCodeOf(c.m_rts);
        EXPECT_EQ(code, c.code) << c.m_rts;
        EXPECT_EQ(common::IsControllerRts(code), c.controller) << c.m_rts;
        EXPECT_EQ(common::IsOldRts(code), c.old) << c.m_rts;
        EXPECT_EQ(common::CodeFileTextConversion(code),
                  c.controller ? common::StringConversion::AnsiToOem : common::StringConversion::None)
            << c.m_rts;
    }
}

} // namespace
