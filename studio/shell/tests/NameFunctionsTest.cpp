/*
 * Pins the results of the free functions for address checking, hex digits, file names and caseless
 * comparison, each test feeding literals straight in with no shared state.
 */
#include "studio/shell/NameFunctions.h"

#include <gtest/gtest.h>

namespace studio {

namespace {

TEST(NameFunctionsTest, IpAddresses) {
    const std::pair<const char*, bool> cases[] = {
        {"192.168.0.1", true}, {"0.0.0.0", false},        {"0.0.0.1", true},    {"256.1.1.1", false},
        {"1.2.3", false},      {"1..2.3", false},         {" 1.2.3.4", false},  {"1.2.3.4.", true},
        {"1.2.3.4..", false},  {"1.2.3.4.5", false},      {"1.2.3.4 ", false},  {"1.2.a.4", false},
        {"", false},           {"255.255.255.255", true}, {"1.2.3.0004", true}, {"1.2.3.99999999999", false},
    };
    for (const auto& [text, valid] : cases) {
        EXPECT_EQ(IsValidIpAddress(text), valid) << '"' << text << '"';
    }
}

TEST(NameFunctionsTest, HexDigits) {
    EXPECT_EQ(HexDigitValue('7'), 7);
    EXPECT_EQ(HexDigitValue('b'), 11);
    EXPECT_EQ(HexDigitValue('F'), 15);
    // A character that is not a hex digit gives 0, so the result alone cannot tell 'g' from '0'.
    EXPECT_EQ(HexDigitValue('g'), 0);
}

TEST(NameFunctionsTest, FileNames) {
    EXPECT_EQ(GetFileExtension("a.out.lg"), "lg");
    EXPECT_EQ(GetFileExtension("readme"), "");
    EXPECT_EQ(GetFileExtension("dir.d/readme"), "");
    EXPECT_EQ(GetFileBaseName("C:\\проект\\Насос.dfb"), "Насос");
    EXPECT_EQ(GetFileBaseName("a.out.lg"), "a.out");
    EXPECT_EQ(CompareNoCase("Окно Вывода", "окно вывода"), 0);
    EXPECT_NE(CompareNoCase("a", "b"), 0);
}

} // namespace

} // namespace studio
