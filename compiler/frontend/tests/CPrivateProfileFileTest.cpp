/*
 * Checks reading of strings, integers and reals from a section of an ini-like project file. The
 * fixture writes one ANSI file and opens it; the tests then ask for keys that are present, empty,
 * malformed or missing, and look at when the file is read and forgotten.
 */
#include "compiler/frontend/CPrivateProfileFile.h"

#include "compiler/frontend/tests/SourceFolder.h"

#include <gtest/gtest.h>

namespace frontend {
namespace {

class CPrivateProfileFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests ask for section PROJECT and key name, so both lookups have to ignore case.
        file.Open(folder.WriteAnsi("project.fbp", "[Project]\n"
                                                  "Name=Насосная станция\n"
                                                  "Empty=\n"
                                                  "Number=12abc\n"
                                                  "Negative=  -7 items\n"
                                                  "Huge=99999999999\n"
                                                  "HugeNegative=-99999999999\n"
                                                  "Text=abc\n"
                                                  "Real=2.5e3x\n"
                                                  "Comma=2,5\n"),
                  0);
    }

    // Declared before file, so the folder outlives the reader that opened a file in it.
    testing::SourceFolder folder;
    CPrivateProfileFile file;
};

TEST_F(CPrivateProfileFileTest, StringsAreCutToTheBufferAndCountedInCharacters) {
    std::string value;
    // Sixteen characters, though the UTF-8 text takes 31 bytes: the count is not in bytes.
    EXPECT_EQ(file.GetString("PROJECT", "name", value, 260, ""), 16u);
    EXPECT_EQ(value, "Насосная станция");
    // A size of 7 leaves room for 6 characters and the closing zero.
    EXPECT_EQ(file.GetString("PROJECT", "Name", value, 7, ""), 6u);
    EXPECT_EQ(value, "Насосн");
    EXPECT_EQ(file.GetString("PROJECT", "Missing", value, 260, "default"), 7u);
    EXPECT_EQ(value, "default");
    EXPECT_EQ(file.GetString("PROJECT", "Missing", value, 260, ""), 0u);
    // A key that is present but empty gives the empty string, not the default.
    EXPECT_EQ(file.GetString("PROJECT", "Empty", value, 260, "default"), 0u);
    EXPECT_EQ(value, "");
}

TEST_F(CPrivateProfileFileTest, IntegersAreReadAsCLongs) {
    // Leading digits count and the rest is dropped, text without digits gives 0, and values beyond
    // 32 bits stop at the nearest limit. The default -5 is for a missing key only.
    const struct {
        const char* key;
        int32_t expected;
    } cases[] = {
        {"Number", 12},
        {"Negative", -7},
        {"Text", 0},
        {"Empty", 0},
        {"Missing", -5},
        {"Huge", 2147483647},
        {"HugeNegative", -2147483647 - 1},
    };
    for (const auto& [key, expected] : cases)
        EXPECT_EQ(file.GetInt("PROJECT", key, -5), expected) << key;
}

TEST_F(CPrivateProfileFileTest, RealsAreReadWithADecimalPoint) {
    EXPECT_DOUBLE_EQ(file.GetDouble("PROJECT", "Real", 0.0), 2500.0);
    // The comma ends the number, so 2,5 reads as 2.
    EXPECT_DOUBLE_EQ(file.GetDouble("PROJECT", "Comma", 0.0), 2.0);
    EXPECT_DOUBLE_EQ(file.GetDouble("PROJECT", "Text", 1.0), 0.0);
    EXPECT_DOUBLE_EQ(file.GetDouble("PROJECT", "Missing", 1.5), 1.5);
}

TEST_F(CPrivateProfileFileTest, AMissingFileGivesTheDefaults) {
    CPrivateProfileFile missing;
    // Opening a missing file still reports success.
    EXPECT_TRUE(missing.Open(folder.File("none.fbp"), 0));
    EXPECT_EQ(missing.GetInt("PROJECT", "version", 3), 3);
    std::string value;
    EXPECT_EQ(missing.GetString("PROJECT", "path", value, 260, ""), 0u);
}

// The file is read once, when it is opened: a project file is asked a key for every source file and dictionary entry.
TEST_F(CPrivateProfileFileTest, TheFileIsReadWhenOpened) {
    CPrivateProfileFile later;
    later.Open(folder.WriteAnsi("later.fbp", "[Project]\nNumber=1\n"), 0);
    folder.WriteAnsi("later.fbp", "[Project]\nNumber=2\n");
    EXPECT_EQ(later.GetInt("PROJECT", "Number", 0), 1);
    // Opening again replaces what was read before, so the new value 2 shows up.
    later.Open(folder.File("later.fbp"), 0);
    EXPECT_EQ(later.GetInt("PROJECT", "Number", 0), 2);
}

TEST_F(CPrivateProfileFileTest, CloseForgetsTheFile) {
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(file.GetInt("PROJECT", "Number", 4), 4);
}

} // namespace
} // namespace frontend
