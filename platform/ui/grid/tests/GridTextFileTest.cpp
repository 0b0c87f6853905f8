#include "platform/ui/grid/GridTextFile.h"

#include <gtest/gtest.h>

namespace ui {

namespace {

struct FileCase {
    const char* name;
    GridTextRows rows;
    // The file in Windows-1251.
    std::string bytes;
};

class GridTextFileRoundTrip : public testing::TestWithParam<FileCase> {};

TEST_P(GridTextFileRoundTrip, WritesTheBytesAndReadsTheTextsBack) {
    const FileCase& c = GetParam();
    EXPECT_EQ(FormatGridText(c.rows), c.bytes);
    EXPECT_EQ(ParseGridText(c.bytes), c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Files, GridTextFileRoundTrip,
    testing::Values(
        FileCase{"HeadingAndTwoRows",
                 {{"Имя", "Тип", "Значение"}, {"a", "Вещ32", "1.5"}, {"b", "Цел16", ""}},
                 "\xC8\xEC\xFF,\xD2\xE8\xEF,\xC7\xED\xE0\xF7\xE5\xED\xE8\xE5\r\na,\xC2\xE5\xF9\x33\x32,1.5\r\nb,"
                 "\xD6\xE5\xEB\x31\x36,\r\n"},
        FileCase{"CommaQuoteAndLineBreakQuoted",
                 {{"a,b", "say \"hi\"", "two\r\nlines", "one\nline"}},
                 "\"a,b\",\"say \"\"hi\"\"\",\"two\r\nlines\",\"one\nline\"\r\n"},
        FileCase{"QuoteAloneAndEmptyFields", {{"\"", "", ""}, {""}}, "\"\"\"\",,\r\n\r\n"}, FileCase{"NoRows", {}, ""}),
    [](const testing::TestParamInfo<FileCase>& info) { return info.param.name; });

struct PlainCase {
    std::string bytes;
    GridTextRows rows;
};

class GridTextFilePlain : public testing::TestWithParam<PlainCase> {};

TEST_P(GridTextFilePlain, ReadsAsWritten) {
    EXPECT_EQ(ParseGridText(GetParam().bytes), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Files, GridTextFilePlain,
    testing::Values(PlainCase{"h1,h2,h3\r\na,,c", {{"h1", "h2", "h3"}, {"a", "", "c"}}},
                    PlainCase{"h\nx\n\ny", {{"h"}, {"x"}, {""}, {"y"}}},
                    // A quote inside a plain field is an ordinary character, and so is a carriage return alone.
                    PlainCase{"5\" pipe,a\rb\r\n", {{"5\" pipe", "a\rb"}}}, PlainCase{"a,b,\r\n", {{"a", "b", ""}}}));

} // namespace

} // namespace ui
