/*
 * Checks which unit names UnitHeaderScanner finds in a source and under which kind it lists them.
 * The text tests go through Scan, which runs a new scanner over a string and copies its four lists
 * into a Tables value for comparison as a whole. The file tests call ScanFile instead and look at
 * encoding, line ends and paths that hold no ordinary file.
 */
#include "compiler/frontend/UnitHeaderScanner.h"

#include "compiler/frontend/tests/SourceFolder.h"
#include "testing/NonRegularFiles.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace frontend {
namespace {

using Names = std::vector<std::string>;

// One list per kind of unit, compared element by element, so order and repeated names count.
struct Tables {
    Names programs;
    Names procedures;
    Names functions;
    Names algoblocks;

    bool operator==(const Tables&) const = default;
};

// Serves the operator for Tables below, which writes four such lists.
std::ostream& operator<<(std::ostream& out, const Names& names) {
    out << "{";
    for (const std::string& name : names)
        out << " " << name;
    return out << " }";
}

// GoogleTest finds this operator when a comparison of Tables fails and prints the names instead of
// raw bytes.
std::ostream& operator<<(std::ostream& out, const Tables& tables) {
    return out << "programs " << tables.programs << " procedures " << tables.procedures << " functions "
               << tables.functions << " algoblocks " << tables.algoblocks;
}

// Keeps the order in which the scanner iterates, so the expected lists also fix that order.
Tables TablesOf(const UnitHeaderScanner& scanner) {
    return {Names(scanner.Programs().begin(), scanner.Programs().end()),
            Names(scanner.Procedures().begin(), scanner.Procedures().end()),
            Names(scanner.Functions().begin(), scanner.Functions().end()),
            Names(scanner.Algoblocks().begin(), scanner.Algoblocks().end())};
}

// Each call has its own scanner, so no name carries over from one text to the next.
Tables Scan(std::string_view text) {
    UnitHeaderScanner scanner;
    scanner.ScanText(text);
    return TablesOf(scanner);
}

// A header with both sections and one declaration per line, with no body after it; that is enough
// for F to be listed.
const char* const FunctionHeader = "Функция F\n"
                                   "Входные_Переменные\n"
                                   "Начало\n"
                                   "Цел a\n"
                                   "Вещ b = 1.0\n"
                                   "Конец\n"
                                   "Выходные_Переменные\n"
                                   "Начало\n"
                                   "Лог r\n"
                                   "Конец\n";

// A function or algoblock is listed only once its header is known to be over. A name at the very
// end of the text gives nothing, nor does an input section that closes there, but a word such as
// Начало after it completes the header. An output section cut off by the end still counts. A
// declaration takes the rest of its line, so a Конец on the same line does not close the section,
// while one on a later line does.
TEST(UnitHeaderScannerTest, FindsTheUnitsOfASource) {
    const struct {
        const char* what;
        std::string text;
        // An expected value of {} means that all four lists are empty. Names are sorted by their
        // Windows-1251 bytes, not by UTF-8: ёлка comes before яма because ё is B8 and я is FF
        // there, while in UTF-8 ё (D1 91) would follow я (D1 8F).
        Tables expected;
    } cases[] = {
        {"a program", "Программа Main\nНачало\nКонец\n", {{"Main"}, {}, {}, {}}},
        {"keywords in any case",
         "ПРОГРАММА Main\nпроцедура Шаг\nФУНКЦИЯ F\nНачало\nалгоблок A\nНачало\n",
         {{"Main"}, {"Шаг"}, {"F"}, {"A"}}},
        {"a name that is no identifier is consumed", "Программа 1abc Процедура P\n", {{}, {"P"}, {}, {}}},
        {"a keyword after a header keyword is the name", "Программа Процедура Q\n", {{"Процедура"}, {}, {}, {}}},
        {"a header inside a comment", "(* Процедура Старая *) Процедура Новая\n", {{}, {"Новая"}, {}, {}}},
        {"a comment over several lines", "(*\nПроцедура Старая\n*)Процедура Новая\n", {{}, {"Новая"}, {}, {}}},
        {"a header inside a string literal", "x = Длина(\"Функция F\")\nПроцедура P\n", {{}, {"P"}, {}, {}}},
        {"a string literal of several words", "Вывод(\"текст Функция F текст\")\nПроцедура P\n", {{}, {"P"}, {}, {}}},
        {"a comment that never ends", "(* Процедура P\n", {{}, {}, {}, {}}},
        {"a colon hides the rest of its line", "метка: Программа Main\nПроцедура P\n", {{}, {"P"}, {}, {}}},
        {"a function with both sections, one declaration per line", FunctionHeader, {{}, {}, {"F"}, {}}},
        {"a function written on one line",
         "Функция F Входные_Переменные Начало Цел a Конец Выходные_Переменные Начало Лог r Конец\n",
         {}},
        {"one line, closed by a later line",
         "Функция F Входные_Переменные Начало Цел a Конец\nКонец\nНачало\nКонец\n",
         {{}, {}, {"F"}, {}}},
        {"inputs of every type word, in any case",
         "Функция F\nВходные_Переменные\nНачало\nЦел8 a\nЦел16 b\nцел32 c\nВещ32 d\nВЕЩ64 e\nСтр f\nКонец\n"
         "Выходные_Переменные\nНачало\nВещ64 r\nКонец\n",
         {{}, {}, {"F"}, {}}},
        {"a string input",
         "Алгоблок A\nВходные_Переменные\nНачало\nСтр s\nКонец\nНачало\nКонец\n",
         {{}, {}, {}, {"A"}}},
        {"a word that only starts like a type word", "Функция F\nВходные_Переменные\nНачало\nЦел64 a\nКонец\n", {}},
        {"the word after an abandoned header is treated again",
         "Функция F\nВходные_Переменные\nНачало\nЦелое a\nПроцедура P\n",
         {{}, {"P"}, {}, {}}},
        {"a function followed by statements", "Функция F\nНачало\nr = 1\nКонец\n", {{}, {}, {"F"}, {}}},
        {"an output section cut off by the end",
         "Функция F\nВыходные_Переменные\nНачало\nЛог r\n",
         {{}, {}, {"F"}, {}}},
        {"an input section cut off by the end", "Функция F\nВходные_Переменные\nНачало\nЦел a\n", {}},
        {"an input section closed at the end", "Функция F\nВходные_Переменные\nНачало\nЦел a\nКонец\n", {}},
        {"a function name at the end", "Функция F", {}},
        {"an initial value written without blanks",
         "Функция F\nВходные_Переменные\nНачало\nЦел a=5\nКонец\nНачало\n",
         {{}, {}, {"F"}, {}}},
        {"a program declared twice, names in byte order",
         "Программа Main\nПрограмма Beta\nПрограмма Main\nПрограмма яма\nПрограмма ёлка\n",
         {{"Beta", "Main", "Main", "ёлка", "яма"}, {}, {}, {}}},
        {"names are Cyrillic letters, digits and underscores",
         "Процедура Шаг_2\nПроцедура _x\nПроцедура Шаг-2\nПроцедура №1\n",
         {{}, {"_x", "Шаг_2"}, {}, {}}},
    };
    // The description is printed on failure, since the loop runs every case within one test.
    for (const auto& [what, text, expected] : cases)
        EXPECT_EQ(Scan(text), expected) << what;
}

TEST(UnitHeaderScannerTest, IdentifiersAreJudgedByTheCodePageClasses) {
    EXPECT_TRUE(UnitHeaderScanner::IsIdentifier("Насос1"));
    EXPECT_TRUE(UnitHeaderScanner::IsIdentifier("ёж_Ё"));
    EXPECT_TRUE(UnitHeaderScanner::IsIdentifier("_"));
    EXPECT_FALSE(UnitHeaderScanner::IsIdentifier(""));
    EXPECT_FALSE(UnitHeaderScanner::IsIdentifier("1abc"));
    EXPECT_FALSE(UnitHeaderScanner::IsIdentifier("a.b"));
    // A lone FF byte is not valid UTF-8, so it is refused, although the same byte is a letter in
    // Windows-1251.
    EXPECT_FALSE(UnitHeaderScanner::IsIdentifier("a\xff"));
}

TEST(UnitHeaderScannerFileTest, ReadsWindowsFiles) {
    testing::SourceFolder folder;
    UnitHeaderScanner scanner;
    scanner.ScanFile(folder.WriteAnsi("units.lg", std::string("Программа Главная\n") + FunctionHeader));
    // The names come back in UTF-8, equal to the literals here, whatever the encoding of the file.
    EXPECT_EQ(TablesOf(scanner), (Tables{{"Главная"}, {}, {"F"}, {}}));
}

TEST(UnitHeaderScannerFileTest, ABareCarriageReturnEndsNoLine) {
    testing::SourceFolder folder;
    UnitHeaderScanner scanner;
    // A colon hides the rest of its line. With no line feed in the file, that line reaches to the
    // end, so nothing after "x:" is looked at.
    scanner.ScanFile(folder.WriteBytes("cr.lg", "x: skipped\rProgramma\r\xcf\xf0\xee\xf6\xe5\xe4\xf3\xf0\xe0 P\r"));
    EXPECT_EQ(TablesOf(scanner), Tables{});
}

TEST(UnitHeaderScannerFileTest, AMissingFileGivesEmptyTables) {
    testing::SourceFolder folder;
    UnitHeaderScanner scanner;
    // Nothing was written at this path; the scan must neither throw nor list a name.
    scanner.ScanFile(folder.File("none.lg"));
    EXPECT_EQ(TablesOf(scanner), Tables{});
}

TEST(UnitHeaderScannerFileTest, WhatIsNotARegularFileGivesEmptyTablesAtOnce) {
    // Opening a pipe that has no writer can block forever, so the guard is set up before any such
    // file exists and, being declared first, goes last.
    const testing_peers::HangGuard guard;
    const testing_peers::TemporaryFolder folder;
    for (const testing_peers::NonRegularFile& file : testing_peers::MakeNonRegularFiles(folder, "units", ".lg")) {
        // A new scanner for each kind of file keeps the result of one from hiding that of another.
        UnitHeaderScanner scanner;
        scanner.ScanFile(file.path);
        EXPECT_EQ(TablesOf(scanner), Tables{}) << file.kind;
    }
    // A link is judged by its target: one that leads to a regular file is read like the file
    // itself.
    UnitHeaderScanner scanner;
    scanner.ScanFile(testing_peers::MakeLinkToRegularFile(folder, "link.lg", win::Utf8ToAnsi("Программа Главная\r\n")));
    EXPECT_EQ(TablesOf(scanner), (Tables{{"Главная"}, {}, {}, {}}));
}

} // namespace
} // namespace frontend
