/*
 * Pins down the 30-byte page settings record byte by byte, since its layout is what callers
 * exchange through raw pointers. One test starts from Init and the other fills the fields with
 * distinct values, so that a swapped field or a shifted offset changes the expected bytes.
 * ToRecord packs the fields and Read unpacks them from the same offsets.
 */
#include "sheetout/PageSettings.h"

#include <gtest/gtest.h>
#include <vector>

namespace sheetout {

namespace {

std::vector<std::uint8_t> Bytes(const PageSettings::Record& record) {
    return {record.begin(), record.end()};
}

} // namespace

// The print service's first record: size 30, A4, no margins, portrait, scales 1.0, alignment 17, 96 dpi.
TEST(PageSettingsTest, InitGivesTheRecordOfTheFirstPageSetup) {
    PageSettings settings;
    // Set before Init to show that it clears old values instead of leaving them.
    settings.leftMargin = 5;
    settings.stretchToWidth = 1;
    settings.Init();
    const std::vector<std::uint8_t> expected = {30,   0,    9,    0,                            // size, paper
                                                0,    0,    0,    0,    0,    0,    0,    0,    // margins
                                                1,    0,                                        // portrait
                                                0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x80, 0x3F, // scales 1.0f
                                                17,   0,    0,    0,  // alignment, no stretching
                                                96,   0,    96,   0}; // source resolution
    EXPECT_EQ(Bytes(settings.ToRecord()), expected);

    // With the 10 mm margins of the default page setup.
    settings.leftMargin = settings.rightMargin = settings.topMargin = settings.bottomMargin = 100;
    const PageSettings::Record record = settings.ToRecord();
    // Each margin takes two bytes with the low one first, so 100 is stored as 100, 0.
    for (std::size_t offset : {4u, 6u, 8u, 10u}) {
        EXPECT_EQ(record[offset], 100) << offset;
        EXPECT_EQ(record[offset + 1], 0) << offset;
    }
}

TEST(PageSettingsTest, EveryFieldRoundTripsAtItsOffset) {
    PageSettings settings;
    settings.size = 0x1E;
    settings.paper = 0x0102;
    // A negative value checks the sign: -2 is stored as FE FF and must not come back as 65534.
    settings.leftMargin = -2;
    settings.rightMargin = 0x0304;
    settings.topMargin = 0x0506;
    settings.bottomMargin = 0x0708;
    settings.orientation = 2;
    settings.scaleX = 0.5f;
    settings.scaleY = -2.0f;
    settings.alignment = 0xC4;
    settings.stretchToWidth = 1;
    // Neither 0 nor 1, so the byte must pass through unchanged and not be reduced to a flag.
    settings.stretchToHeight = 0xAB;
    settings.sourceDpiX = 300;
    settings.sourceDpiY = -1;
    const PageSettings::Record record = settings.ToRecord();
    const std::vector<std::uint8_t> expected = {0x1E, 0,    0x02, 0x01, 0xFE, 0xFF, 0x04, 0x03, 0x06, 0x05,
                                                0x08, 0x07, 2,    0,    0x00, 0x00, 0x00, 0x3F, 0x00, 0x00,
                                                0x00, 0xC0, 0xC4, 0,    1,    0xAB, 0x2C, 0x01, 0xFF, 0xFF};
    EXPECT_EQ(Bytes(record), expected);

    // Comparing the bytes again covers the fields that are not checked one by one below.
    const PageSettings back = PageSettings::Read(record.data());
    EXPECT_EQ(Bytes(back.ToRecord()), expected);
    EXPECT_EQ(back.leftMargin, -2);
    EXPECT_EQ(back.sourceDpiY, -1);
    EXPECT_FLOAT_EQ(back.scaleY, -2.0f);
}

} // namespace sheetout
