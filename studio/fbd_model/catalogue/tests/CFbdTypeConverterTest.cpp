/*
 * Checks which output types may feed which input types on each platform version, with two
 * hand-written tables as the expected answers. Row asks the converter about one output against the
 * eight inputs and returns the answers as a string, so a whole table row is compared in one step.
 * The named pairs add type numbers outside 1 to 8, and the last test covers versions the converter
 * does not know.
 */
#include "studio/fbd_model/catalogue/CFbdTypeConverter.h"

#include <gtest/gtest.h>
#include <string>

namespace studio {
namespace {

// Version identifiers of the platform version table: 7.1, 7.11, 8.0, and 2.2 of the second numbering (run time 8.0).
constexpr std::uint32_t Version71 = 9;
constexpr std::uint32_t Version711 = 12;
constexpr std::uint32_t Version80 = 14;
constexpr std::uint32_t Version22 = 13;
constexpr std::uint32_t UnknownVersion = 999;

// Row o, column i: whether output type o + 1 feeds input type i + 1.
const char* const BasicMatrix[] = {
    "10001000", "01001000", "00101000", "00011000", "11111000", "00000000", "00000000", "00000000",
};
// Whatever the basic table allows is allowed here too, and only row 4 is the same in both. The
// relation has a direction: row 2 ends in '1', so 2 feeds 8, while the second character of row 8
// is '0', so 8 does not feed 2.
const char* const ExtendedMatrix[] = {
    "10001100", "11001101", "11101111", "00011000", "11111111", "00001100", "11001111", "10001101",
};

std::string Row(const CFbdTypeConverter& converter, std::int32_t output) {
    std::string row;
    for (std::int32_t input = 1; input <= 8; ++input) {
        row += converter.IsCompatible(output, input) ? '1' : '0';
    }
    return row;
}

TEST(CFbdTypeConverterTest, ThePlatformVersionChoosesTheTable) {
    const struct {
        std::uint32_t versionId;
        const char* const* matrix;
    } cases[] = {
        {Version71, BasicMatrix},
        {Version711, BasicMatrix},
        {Version80, ExtendedMatrix},
        {Version22, ExtendedMatrix},
    };
    for (const auto& [versionId, matrix] : cases) {
        const CFbdTypeConverter converter(versionId);
        EXPECT_TRUE(converter.IsKnownPlatform()) << versionId;
        for (std::int32_t output = 1; output <= 8; ++output) {
            EXPECT_EQ(Row(converter, output), matrix[output - 1]) << versionId << " output " << output;
        }
    }
}

// Numbers outside the table must answer false. On 8.0 type 5 feeds and accepts all eight types, so
// 0→5 and 5→9 fail for their range alone.
TEST(CFbdTypeConverterTest, NamedPairs) {
    const struct {
        std::uint32_t versionId;
        std::int32_t output;
        std::int32_t input;
        bool compatible;
    } cases[] = {
        {Version711, 2, 8, false}, {Version80, 2, 8, true},   {Version80, 8, 2, false},  {Version80, 3, 7, true},
        {Version80, 7, 3, false},  {Version80, 6, 1, false},  {Version80, 1, 6, true},   {Version711, 6, 1, false},
        {Version711, 6, 6, false}, {Version711, 4, 1, false}, {Version80, 4, 1, false},  {Version711, 5, 4, true},
        {Version80, 5, 4, true},   {Version711, 4, 5, true},  {Version80, 4, 5, true},   {Version80, 0, 5, false},
        {Version80, 5, 9, false},  {Version80, -1, 1, false}, {Version711, 3, 2, false}, {Version80, 3, 2, true},
    };
    for (const auto& [versionId, output, input, compatible] : cases) {
        const CFbdTypeConverter converter(versionId);
        EXPECT_EQ(converter.IsCompatible(output, input), compatible) << versionId << ": " << output << "→" << input;
        // On a known version, refusal is the exact opposite of compatibility, so a loaded line
        // with type number 0 or 9 is refused.
        EXPECT_EQ(converter.RefusesLoadedLine(output, input), !compatible)
            << versionId << ": " << output << "→" << input;
    }
}

// A platform whose version the table lacks must not cost a loaded scheme its lines: none is refused, and new lines
// follow the basic rules, which every platform keeps.
TEST(CFbdTypeConverterTest, AnUnknownVersionRefusesNoLoadedLine) {
    for (const std::uint32_t versionId : {UnknownVersion, 0u, 0x80000000u}) {
        const CFbdTypeConverter converter(versionId);
        EXPECT_FALSE(converter.IsKnownPlatform()) << versionId;
        // Both loops go one past each end of 1 to 8: even a type number that does not exist is no
        // ground for refusal here.
        for (std::int32_t output = 0; output <= 9; ++output) {
            for (std::int32_t input = 0; input <= 9; ++input) {
                EXPECT_FALSE(converter.RefusesLoadedLine(output, input)) << versionId << ": " << output << "→" << input;
            }
        }
        for (std::int32_t output = 1; output <= 8; ++output) {
            // A pair can be incompatible and still not refused: 6→6 is '0' in the basic table, yet
            // the loops above expect it to load.
            EXPECT_EQ(Row(converter, output), BasicMatrix[output - 1]) << versionId << " output " << output;
        }
    }
}

} // namespace
} // namespace studio
