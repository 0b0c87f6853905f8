/*
 * Checks the comma-separated text form of a grid at two levels. FormatGridText and ParseGridText
 * are compared byte by byte without touching the disk; SaveToFile and LoadFromFile then go through
 * real files in a temporary folder. The text is Windows-1251 unless a character does not fit, in
 * which case it is UTF-8 with a byte order mark. Failures come back as false and are also shown
 * through the message service, which the fixture replaces with a scripted one.
 */
#include "platform/ui/grid/GridTextFile.h"

#include "platform/ui/MessageService.h"
#include "platform/ui/grid/tests/GridTestSupport.h"
#include "platform/win/RegularFile.h"
#include "platform/win/SafeFileWrite.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace ui {

namespace {

struct FileCase {
    // Used as the name of the test, so it must be unique within the suite and hold only letters
    // and digits.
    const char* name;
    GridTextRows rows;
    // The file in Windows-1251.
    std::string bytes;
};

class GridTextFileRoundTrip : public ::testing::TestWithParam<FileCase> {};

// Both directions use the same pair, so the bytes must be exactly what the writer produces: fields
// quoted only where needed and CR LF after each row, the last one included. Other spellings that
// can only be read belong to GridTextFilePlain.
TEST_P(GridTextFileRoundTrip, WritesTheBytesAndReadsTheTextsBack) {
    const FileCase& c = GetParam();
    EXPECT_EQ(FormatGridText(c.rows), c.bytes);
    EXPECT_EQ(ParseGridText(c.bytes), c.rows);
}

// Digits after a byte escape are escaped too (\xF9\x33\x32), because a hex escape in C++ takes in
// every hex digit that follows it. A quote is doubled inside a quoted field, so a lone one becomes
// four characters. A row with one empty field is written as a bare line break, and no rows at all
// give no bytes.
INSTANTIATE_TEST_SUITE_P(
    Files, GridTextFileRoundTrip,
    ::testing::Values(
        FileCase{"HeadingAndTwoRows",
                 {{"Имя", "Тип", "Значение"}, {"a", "Вещ32", "1.5"}, {"b", "Цел16", ""}},
                 "\xC8\xEC\xFF,\xD2\xE8\xEF,\xC7\xED\xE0\xF7\xE5\xED\xE8\xE5\r\na,\xC2\xE5\xF9\x33\x32,1.5\r\nb,"
                 "\xD6\xE5\xEB\x31\x36,\r\n"},
        FileCase{"CommaQuoteAndLineBreakQuoted",
                 {{"a,b", "say \"hi\"", "two\r\nlines", "one\nline"}},
                 "\"a,b\",\"say \"\"hi\"\"\",\"two\r\nlines\",\"one\nline\"\r\n"},
        FileCase{"QuoteAloneAndEmptyFields", {{"\"", "", ""}, {""}}, "\"\"\"\",,\r\n\r\n"},
        // A character Windows-1251 lacks makes the whole file UTF-8.
        FileCase{"BeyondTheCodePage", {{"Ж", "x → y"}}, "\xEF\xBB\xBF\xD0\x96,x \xE2\x86\x92 y\r\n"},
        FileCase{"NoRows", {}, ""}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return info.param.name; });

// Input that can be read but is not necessarily what the writer would produce, so it is checked in
// one direction only.
struct PlainCase {
    std::string bytes;
    GridTextRows rows;
};

class GridTextFilePlain : public ::testing::TestWithParam<PlainCase> {};

TEST_P(GridTextFilePlain, ReadsAsWritten) {
    EXPECT_EQ(ParseGridText(GetParam().bytes), GetParam().rows);
}

// The last row counts even without a line break, while a closing line break adds no row. LF alone
// ends a row, a blank line is a row with one empty field, and a comma at the end of a line leaves
// an empty field after it.
INSTANTIATE_TEST_SUITE_P(
    Files, GridTextFilePlain,
    ::testing::Values(PlainCase{"h1,h2,h3\r\na,,c", {{"h1", "h2", "h3"}, {"a", "", "c"}}},
                      PlainCase{"h\nx\n\ny", {{"h"}, {"x"}, {""}, {"y"}}},
                      // A quote inside a plain field is an ordinary character, and so is a carriage return alone.
                      PlainCase{"5\" pipe,a\rb\r\n", {{"5\" pipe", "a\rb"}}}, PlainCase{"a,b,\r\n", {{"a", "b", ""}}}));

} // namespace

} // namespace ui

namespace ui {

namespace {

class GridFile : public ::testing::Test {
protected:
    void SetUp() override {
        SetMessageService(&messages);
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        folder =
            std::filesystem::temp_directory_path() / ("grid-file-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        // The service belongs to the fixture, so the global pointer has to be reset before the
        // fixture is destroyed. TearDown also runs after a failed ASSERT in the test body.
        SetMessageService(nullptr);
        std::filesystem::remove_all(folder);
    }

    ScriptedMessageService messages;
    std::filesystem::path folder;
};

TEST_F(GridFile, SavedGridLoadsBackWithTheSameTextsButNoFixedCells) {
    GridModel saved;
    gridtest::FillGrid(saved, 3, 3);
    saved.SetItemText(1, 1, "a, \"b\"");
    const std::string path = (folder / "grid.csv").string();
    ASSERT_TRUE(SaveToFile(saved, path));
    // Fixed cells are written like the others, and only the field with a comma and quotes is
    // quoted.
    EXPECT_EQ(*win::ReadRegularFile(path), "r0c0,r0c1,r0c2\r\nr1c0,\"a, \"\"b\"\"\",r1c2\r\nr2c0,r2c1,r2c2\r\n");

    GridModel loaded;
    // The receiving grid starts larger and with fixed cells, so the checks show that loading
    // resizes it to 3 x 3 and resets the fixed counts.
    gridtest::FillGrid(loaded, 5, 5);
    ASSERT_TRUE(LoadFromFile(loaded, path));
    ASSERT_EQ(loaded.GetRowCount(), 3);
    ASSERT_EQ(loaded.GetColumnCount(), 3);
    EXPECT_EQ(loaded.GetFixedRowCount(), 0);
    EXPECT_EQ(loaded.GetFixedColumnCount(), 0);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            EXPECT_EQ(loaded.GetItemText(row, col), saved.GetItemText(row, col)) << row << "," << col;
        }
    }
    // A grid just loaded counts as modified.
    EXPECT_TRUE(loaded.GetModified());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(GridFile, FieldsBeyondTheColumnsAreDroppedAndMissingOnesLeftEmpty) {
    const std::string path = (folder / "plain.csv").string();
    // The first row sets the width to two columns: "c" has no column to go to, and the row "d"
    // lacks its second field.
    ASSERT_TRUE(win::WriteFileSafely(path, "h1,h2\r\na,b,c\r\nd"));
    GridModel grid;
    ASSERT_TRUE(LoadFromFile(grid, path));
    ASSERT_EQ(grid.GetRowCount(), 3);
    ASSERT_EQ(grid.GetColumnCount(), 2);
    EXPECT_EQ(grid.GetItemText(1, 1), "b");
    EXPECT_EQ(grid.GetItemText(2, 0), "d");
    EXPECT_EQ(grid.GetItemText(2, 1), "");
}

TEST_F(GridFile, FailuresAreReportedAndChangeNothing) {
    GridModel grid;
    gridtest::FillGrid(grid, 2, 2);
    EXPECT_FALSE(LoadFromFile(grid, (folder / "missing.csv").string()));
    EXPECT_EQ(grid.GetRowCount(), 2);
    EXPECT_EQ(grid.GetItemText(1, 1), "r1c1");
    EXPECT_FALSE(SaveToFile(grid, (folder / "no-folder" / "grid.csv").string()));
    // The size is asserted before the messages are read by index; the load failure comes first,
    // the save failure second.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.shown[0].text.starts_with("Unable to load grid data"));
    EXPECT_TRUE(messages.shown[1].text.starts_with("Unable to save grid list"));
    // The system's reason in the user's words, not the C library's English.
    EXPECT_TRUE(messages.shown[0].text.ends_with("missing.csv: нет такого файла или папки")) << messages.shown[0].text;
}

} // namespace

} // namespace ui
