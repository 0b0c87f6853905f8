/*
 * Checks how fixed-layout controller records are read from and written to byte images. The record
 * tests put known bytes at fixed offsets, read the image and compare fields; two of them also
 * write a record over an image to show which bytes Write touches. File heads are tested in both
 * directions, together with the check for swapped byte order. PutReal places the floats without
 * help from the code under test.
 */
#include "common/ControllerRecords.h"

#include <bit>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Images are written here byte by byte from the layout tables, independent of the readers.
void PutReal(std::vector<std::uint8_t>& image, std::size_t offset, float value) {
    // Taking the low byte first makes the image little-endian on any host: 1.5f has the bits
    // 0x3FC00000 and is stored as 00 00 C0 3F. The image must already reach offset + 3, since
    // nothing here grows it.
    const auto bits = std::bit_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        image[offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
}

TEST(ControllerRecordsTest, AnalogFieldsLieWhereTheLayoutSays) {
    // The fill stays in bytes that nothing below sets, such as 78 to 81, so a Write that cleared
    // them would show up in the last comparison.
    std::vector<std::uint8_t> image(114, 0xCC);
    image[0] = 1;
    image[2] = 29;
    image[3] = 3;
    image[32] = 7;
    image[33] = 2;
    const float reals[] = {-10, 90, 11, 12, 13, 14, 1.5f, 60, 5, 6, 0.25f};
    for (std::size_t i = 0; i < std::size(reals); ++i) {
        // The floats lie back to back: index 6, the hysteresis, lands at 34 + 24 = 58, and index
        // 10, the filter factor, at 74.
        PutReal(image, 34 + 4 * i, reals[i]);
    }
    image[82] = 3;
    PutReal(image, 83, 42.5f);
    PutReal(image, 87, 0.5f);
    PutReal(image, 99, 17.25f);
    PutReal(image, 103, 18.5f);
    for (std::size_t i = 107; i <= 111; ++i) {
        image[i] = static_cast<std::uint8_t>(i);
    }

    const common::ANALOG record = common::ANALOG::Read(image);
    EXPECT_EQ(record.address0, 1);
    EXPECT_EQ(record.address2, 29);
    EXPECT_EQ(record.address3, 3);
    EXPECT_EQ(record.sensorType, 7);
    EXPECT_EQ(record.scaleType, 2);
    EXPECT_EQ(record.rangeLow, -10);
    EXPECT_EQ(record.rangeHigh, 90);
    EXPECT_EQ(record.hysteresis, 1.5f);
    EXPECT_EQ(record.filterFactor, 0.25f);
    EXPECT_EQ(record.failureMode, 3);
    EXPECT_EQ(record.substituteValue, 42.5f);
    EXPECT_EQ(record.zeroBand, 0.5f);
    EXPECT_EQ(record.filteredInput, 17.25f);
    EXPECT_EQ(record.value, 18.5f);
    EXPECT_EQ(record.controlFlags, 107);
    EXPECT_EQ(record.faultFlags, 111);

    // Writing back what was read changes nothing, the unnamed bytes included.
    std::vector<std::uint8_t> copy = image;
    record.Write(copy);
    EXPECT_EQ(copy, image);
}

TEST(ControllerRecordsTest, WriteKeepsTheUnnamedBytes) {
    std::vector<std::uint8_t> image(204);
    for (std::size_t i = 0; i < image.size(); ++i) {
        // Seven is odd, so all 204 bytes differ modulo 256 and a value copied from a neighbouring
        // place cannot match by chance. Byte 37, for example, holds 259 - 256 = 3.
        image[i] = static_cast<std::uint8_t>(i * 7);
    }
    common::ANALOG_OUT record = common::ANALOG_OUT::Read(image);
    record.linkNumber = 0x1234;
    record.command = 2.0f;
    record.quality = 0x55;
    std::vector<std::uint8_t> written = image;
    record.Write(written);
    std::vector<std::uint8_t> expected = image;
    expected[32] = 0x34;
    expected[33] = 0x12;
    PutReal(expected, 119, 2.0f);
    expected[201] = 0x55;
    EXPECT_EQ(written, expected);
}

TEST(ControllerRecordsTest, DiscreteAndManualRecords) {
    std::vector<std::uint8_t> input(56, 0);
    input[32] = 4;
    input[34] = 5;
    input[41] = 3;
    input[44] = 6;
    input[48] = 0x04;
    input[50] = 9;
    const common::DIS_FV fv = common::DIS_FV::Read(input);
    EXPECT_EQ(fv.zeroStateName, 4);
    EXPECT_EQ(fv.oneStateName, 5);
    EXPECT_EQ(fv.alarmClass, 3);
    EXPECT_EQ(fv.faultState, 6);
    EXPECT_EQ(fv.channelFlags, 4);
    EXPECT_EQ(fv.quality, 9);

    std::vector<std::uint8_t> output(58, 0);
    output[33] = 1;
    output[35] = 2;
    output[43] = 1;
    output[47] = 0x80;
    const common::DIS_OUT out = common::DIS_OUT::Read(output);
    EXPECT_EQ(out.zeroStateName, 1);
    EXPECT_EQ(out.oneStateName, 2);
    EXPECT_EQ(out.state, 1);
    EXPECT_EQ(out.historyFlags, 0x80);

    std::vector<std::uint8_t> manual(48, 0);
    manual[27] = 1;
    // The eight characters fill bytes 28 to 35 with no closing zero, so the check below has to
    // pass the length 8 itself.
    std::memcpy(manual.data() + 28, "ABCDEFGH", 8);
    PutReal(manual, 37, 3.5f);
    manual[46] = 0x11;
    const common::HAND_INP hand = common::HAND_INP::Read(manual);
    EXPECT_EQ(hand.valueType, 1);
    EXPECT_EQ(std::string(hand.textValue, 8), "ABCDEFGH");
    EXPECT_EQ(hand.realValue, 3.5f);
    EXPECT_EQ(hand.status, 0x11);
}

TEST(ControllerRecordsTest, FileHead) {
    const std::uint8_t head[10] = {0x34, 0x12, '$', '&', 9, 9, 9, 9, 9, 9};
    const common::ControllerFileHead read = common::ControllerFileHead::Read(head);
    EXPECT_EQ(read.count, 0x1234);
    EXPECT_EQ(read.longNameFlag, '$');
    EXPECT_EQ(read.protocolFlag, '&');
}

TEST(ControllerRecordsTest, WrittenFileHeads) {
    const struct {
        std::uint16_t count;
        bool longNames;
        bool protocolV2;
        std::vector<std::uint8_t> head;
    } cases[] = {
        {0, false, false, {0, 0, ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}},
        {0x1234, true, false, {0x34, 0x12, '$', ' ', ' ', ' ', ' ', ' ', ' ', ' '}},
        {65535, false, true, {0xFF, 0xFF, ' ', '&', ' ', ' ', ' ', ' ', ' ', ' '}},
    };
    for (const auto& c : cases) {
        // Write has to set all ten bytes, the unused ones to spaces; one that it skipped would
        // keep 0x21.
        std::vector<std::uint8_t> head(10, 0x21);
        common::ControllerFileHead::Write(head, c.count, c.longNames, c.protocolV2);
        EXPECT_EQ(head, c.head) << c.count;
        EXPECT_FALSE(common::ControllerFileHead::IsBigEndian(head));
    }
    // Apart from the 0x21 in byte 4, this is the head that count 256 with both flags off would
    // give.
    const std::uint8_t swapped[10] = {0, 1, ' ', ' ', 0x21, ' ', ' ', ' ', ' ', ' '};
    EXPECT_TRUE(common::ControllerFileHead::IsBigEndian(swapped));
}

TEST(ControllerRecordsTest, ShortImagesAreNotRead) {
    // One byte short of the 114 used above: address0 stays 0 instead of taking the 0xFF in the
    // image.
    const std::vector<std::uint8_t> image(113, 0xFF);
    EXPECT_EQ(common::ANALOG::Read(image).address0, 0);
}

} // namespace
