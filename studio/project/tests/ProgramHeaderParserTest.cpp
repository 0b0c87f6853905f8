/*
 * Feeds ProgramHeaderParser program text with Russian keywords and checks which functions,
 * algoblocks, programs and procedures it collects, and with which inputs and outputs. Text goes in
 * as UTF-8 through ParseText, while ParseFile is given files in code page 1251. A parse replaces
 * the results of the one before, which the tests that use one parser several times depend on; the
 * table-driven tests build a new parser for each row. NamesOf flattens a result into a list, so
 * that its names and their order are compared together.
 */
#include "studio/project/ProgramHeaderParser.h"

#include "platform/win/CodePage.h"
#include "testing/NonRegularFiles.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace studio {

namespace {

using Names = std::vector<std::string>;

// Takes collections of plain names as well as maps keyed by name, and keeps the order of
// iteration, so a comparison with a Names list checks the order too.
template <typename Collection> Names NamesOf(const Collection& collection) {
    Names names;
    for (const auto& entry : collection) {
        // The loop variable is a const reference, so without decay_t the comparison with
        // std::string would fail and the branch reading .first would be compiled for plain names.
        if constexpr (std::is_same_v<std::decay_t<decltype(entry)>, std::string>) {
            names.push_back(entry);
        } else {
            names.push_back(entry.first);
        }
    }
    return names;
}

constexpr HeaderVariable Integer(const char* name) {
    return {name, HeaderVariable::Integer};
}

// The initial value of a and the comment behind it have to be read past: the expected interface
// holds just names and types, two integers in and one real out.
const char* const Example = "Функция Сумма\n"
                            "Входные_Переменные Начало\n"
                            "Цел a=5 (* первое слагаемое *)\n"
                            "Цел b\n"
                            "Конец\n"
                            "Выходные_Переменные Начало\n"
                            "Вещ s\n"
                            "Конец\n";

TEST(ProgramHeaderParserTest, ReadsTheEightLineExample) {
    ProgramHeaderParser parser;
    parser.ParseText(Example);
    ASSERT_EQ(NamesOf(parser.GetFunctions()), Names{"Сумма"});
    const HeaderInterface expected{{Integer("a"), Integer("b")}, {{"s", HeaderVariable::Real}}};
    EXPECT_EQ(parser.GetFunctions().at("Сумма"), expected);
    EXPECT_TRUE(parser.GetAlgoblocks().empty());
    EXPECT_TRUE(parser.GetPrograms().empty());
}

// "Конец" on the line of the last output is discarded with the rest of that line, so the section goes on to
// the next line.
TEST(ProgramHeaderParserTest, AnEndOnAVariableLineIsPartOfThatLine) {
    ProgramHeaderParser parser;
    // The section still takes ok from the line after y, and the Конец standing alone closes it.
    // Finding П shows that the scan goes on behind the algoblock.
    parser.ParseText("Алгоблок Регулятор Выходные_Переменные Начало\nВещ y Конец\nЛог ok\nКонец\nПрограмма П\n");
    ASSERT_EQ(NamesOf(parser.GetAlgoblocks()), Names{"Регулятор"});
    const HeaderInterface expected{{}, {{"y", HeaderVariable::Real}, {"ok", HeaderVariable::Logical}}};
    EXPECT_EQ(parser.GetAlgoblocks().at("Регулятор"), expected);
    EXPECT_EQ(NamesOf(parser.GetPrograms()), Names{"П"});
}

TEST(ProgramHeaderParserTest, ProgramAndProcedureNames) {
    // A comment separates words as a space does: in the row with (*Программа the real keyword
    // follows the closing bracket directly. A keyword glued to "x:" does not count. The programs
    // b, a, b come back as a, b, with the duplicate merged and the names sorted.
    const struct {
        const char* text;
        Names programs;
        Names procedures;
    } cases[] = {
        {"Программа 1abc", {}, {}},
        {"Программа Насос_2 Процедура Сброс", {"Насос_2"}, {"Сброс"}},
        {"пРОГРАММА a ПРОЦЕДУРА b", {"a"}, {"b"}},
        {"Программа _x", {"_x"}, {}},
        {"Программа a-b", {}, {}},
        {"x:Программа a\nПрограмма b", {"b"}, {}},
        {"(* Программа a *) Программа b", {"b"}, {}},
        {"(*Программа\na*)Программа c", {"c"}, {}},
        {"\"Программа a\" Программа d", {"d"}, {}},
        {"Программа b Программа a Программа b", {"a", "b"}, {}},
        {"Программа", {}, {}},
        {"", {}, {}},
    };
    for (const auto& parsed : cases) {
        ProgramHeaderParser parser;
        parser.ParseText(parsed.text);
        EXPECT_EQ(NamesOf(parser.GetPrograms()), parsed.programs) << parsed.text;
        EXPECT_EQ(NamesOf(parser.GetProcedures()), parsed.procedures) << parsed.text;
    }
}

TEST(ProgramHeaderParserTest, InterfacesDroppedKeptAndFirstWins) {
    // The inputs field is compared only in rows that expect a function; elsewhere its 0 is a
    // filler. In the second row the first F has one input and the later F two, so a count of 1
    // shows that the later one did not overwrite it.
    const struct {
        const char* text;
        Names functions;
        std::size_t inputs;
    } cases[] = {
        // A type word other than the three drops the function.
        {"Функция F Входные_Переменные Начало\nСтр s\nКонец\n", {}, 0},
        // The first interface of a name stays.
        {"Функция F Входные_Переменные Начало\nЦел a\nКонец\nКонец\n"
         "Функция F Входные_Переменные Начало\nЦел a\nЦел b\nКонец\nКонец\n",
         {"F"},
         1},
        // Keywords in any case.
        {"функция F входные_переменные НАЧАЛО\nцел a\nКОНЕЦ\nконец\n", {"F"}, 1},
        // A header without sections.
        {"Функция F\nНачало\nКонец\n", {"F"}, 0},
        // A variable name that is no identifier fails the section.
        {"Функция F Входные_Переменные Начало\nЦел 2a\nКонец\n", {}, 0},
        // An input section cut off by the end of the text stores nothing.
        {"Функция F Входные_Переменные Начало\nЦел a\n", {}, 0},
        // A function name that is no identifier is examined again as a word.
        {"Функция 9 Функция G Программа P", {"G"}, 0},
    };
    for (const auto& parsed : cases) {
        ProgramHeaderParser parser;
        parser.ParseText(parsed.text);
        ASSERT_EQ(NamesOf(parser.GetFunctions()), parsed.functions) << parsed.text;
        if (!parsed.functions.empty()) {
            EXPECT_EQ(parser.GetFunctions().begin()->second.inputs.size(), parsed.inputs) << parsed.text;
        }
    }
}

TEST(ProgramHeaderParserTest, AnOutputSectionCutOffByTheEndIsStored) {
    ProgramHeaderParser parser;
    // The text stops right behind q, with neither a line break nor Конец, and q still counts.
    parser.ParseText("Алгоблок A Выходные_Переменные Начало\nЛог q");
    ASSERT_EQ(NamesOf(parser.GetAlgoblocks()), Names{"A"});
    EXPECT_EQ(parser.GetAlgoblocks().at("A").outputs, (std::vector<HeaderVariable>{{"q", HeaderVariable::Logical}}));
}

TEST(ProgramHeaderParserTest, ASecondParseReplacesTheFirst) {
    ProgramHeaderParser parser;
    parser.ParseText(Example);
    parser.ParseText("Программа P");
    EXPECT_TRUE(parser.GetFunctions().empty());
    EXPECT_EQ(NamesOf(parser.GetPrograms()), Names{"P"});
}

TEST(ProgramHeaderParserTest, NamesAreOrderedByTheirCodePageBytes) {
    ProgramHeaderParser parser;
    // In code page 1251 the bytes are 0x42 for B, 0x62 for b, 0xB8 for ё, 0xC1 for Б and 0xFF for
    // я, which gives the expected order. Sorted by UTF-8 bytes, the Cyrillic names would come as
    // Б, я, ё.
    parser.ParseText("Программа я Программа ё Программа Б Программа b Программа B");
    EXPECT_EQ(NamesOf(parser.GetPrograms()), (Names{"B", "b", "ё", "Б", "я"}));
}

TEST(ProgramHeaderParserTest, FilesAreReadInCodePage1251) {
    // The process id keeps test processes running at the same time from sharing one file.
    const auto path = std::filesystem::temp_directory_path() / ("headers-" + std::to_string(getpid()) + ".lg");
    // The stream is a temporary, destroyed at the end of this statement, so the text is flushed
    // and the file closed before ParseFile opens it.
    std::ofstream(path, std::ios::binary) << win::Utf8ToAnsi(Example);
    ProgramHeaderParser parser;
    parser.ParseFile(path.string());
    std::filesystem::remove(path);
    EXPECT_EQ(NamesOf(parser.GetFunctions()), Names{"Сумма"});
    // The file is gone by now: a failed read must also clear the function found by the read before
    // it.
    parser.ParseFile(path.string());
    EXPECT_TRUE(parser.GetFunctions().empty());
}

TEST(ProgramHeaderParserTest, WhatIsNotARegularFileReadsAsEmptyAtOnce) {
    const testing_peers::HangGuard guard;
    const testing_peers::TemporaryFolder folder;
    ProgramHeaderParser parser;
    for (const testing_peers::NonRegularFile& file : testing_peers::MakeNonRegularFiles(folder, "headers", ".lg")) {
        // Filling the parser first makes the check meaningful, since an empty result can then come
        // only from ParseFile having replaced the old one.
        parser.ParseText(Example);
        parser.ParseFile(file.path);
        EXPECT_TRUE(parser.GetFunctions().empty()) << file.kind;
    }
    // A link that leads to a regular file is still read, so the refusal depends on what the path
    // finally refers to.
    parser.ParseFile(testing_peers::MakeLinkToRegularFile(folder, "link.lg", win::Utf8ToAnsi(Example)));
    EXPECT_EQ(NamesOf(parser.GetFunctions()), Names{"Сумма"});
}

} // namespace

} // namespace studio
