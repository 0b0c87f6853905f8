/*
 * Checks the text report that is written for each program of a project, and the line writer that
 * wraps its rows. The report tests parse a source text, let a generator visit the tree and read
 * the resulting .map file back, as text with plain line ends or as raw bytes. Global variables,
 * arrays and constants do not come from the parsed source: the generator gets them from the
 * fixture's dictionaries, which a test fills before generating. The writer tests feed pieces of
 * text straight to the writer and compare the lines it lays out.
 */
#include "compiler/codegen/MapFileGenerator.h"

#include "compiler/codegen/tests/CodegenTestSupport.h"
#include "compiler/frontend/SyntaxTree.h"

#include <filesystem>

namespace codegen {
namespace {

using namespace frontend;

// Each section by type lists these eight rows in this order, with "нет" where there is nothing;
// the parameter replaces the entry of the 16-bit integer row alone.
std::string TypeRows(const std::string& int16Row = "нет") {
    return "    :Cтр - нет\n    :Вещ64 - нет\n    :Вещ32 - нет\n    :Цел64 - нет\n    :Цел32 - нет\n"
           "    :Цел16 - " +
           int16Row + "\n    :Цел8 - нет\n    :Лог - нет\n";
}

// With the colon in front the separator line is 100 characters long, the same limit the wrapped
// rows are held to.
const std::string Stars(99, '*');

class MapFileGeneratorTest : public testing::CodegenTest {
protected:
    // The visit writes a file for each program of the project, and this returns the one asked for.
    // The file is read while the generator still exists, so the visit itself has to finish writing
    // it.
    std::string Generate(Project& project, const std::string& program) {
        MapFileGenerator generator(folder.Path(), variables, arrays, constants);
        project.Accept(generator);
        return testing::ReadAnsiText(folder.File(program + ".map"));
    }

    // Left empty, these give a count of 0 and "нет" in the rows of the global sections.
    MapFileGenerator::Dictionary<VariableInfo> variables;
    MapFileGenerator::Dictionary<ArrayInfo> arrays;
    MapFileGenerator::Dictionary<ConstantInfo> constants;
};

TEST_F(MapFileGeneratorTest, MainExampleByteForByte) {
    // ва3 appears twice but counts once, so 1, 2, 3 and 5 make four variables, printed as "1...3,
    // 5". The loop range 1...4, 9 has five elements, and SIN is counted as a function call.
    Project& project = Parse("Программа MAIN\nНачало\nПеременные\nНачало\nЦел16 X\nКонец\n"
                             "X = ва1 + ва2 + ва3 + ва3\nДля S[1...4, 9] { X = SIN(ва5) }\nКонец\n");
    const std::string expected =
        ":" + Stars +
        "\n\n:Программа MAIN\n\n:Общая статистика\n\n"
        "    :Всего переменных БД - 4\n    :Всего переменных ВА - 4\n    :Всего переменных АВ - 0\n"
        "    :Всего переменных ВД - 0\n    :Всего переменных ДВ - 0\n    :Всего переменных РВ - 0\n"
        "    :Всего внутренних переменных - 0\n    :Всего переменных ПВ - 0\n    :Всего переменных ПЦ - 0\n"
        "    :Всего переменных ПЛ - 0\n    :Всего переменных ТС - 0\n    :Всего переменных ТМ - 0\n"
        "    :Всего переменных ТЧ - 0\n    :Всего глобальных переменных - 0\n    :Всего локальных переменных - 1\n"
        "    :Всего глобальных массивов - 0\n    :Всего локальных массивов - 0\n"
        "    :Всего глобальных констант - 0\n    :Всего локальных констант - 0\n"
        "    :Всего последовательностей - 1\n    :Всего вызовов процедур - 0\n    :Всего вызовов функций - 1\n"
        "\n:Переменные БД\n\n    :ВА - 1...3, 5\n    :АВ - нет\n    :ВД - нет\n    :ДВ - нет\n    :РВ - нет\n"
        "\n:Внутренние переменные\n\n    :ПВ - нет\n    :ПЦ - нет\n    :ПЛ - нет\n    :ТС - нет\n    :ТМ - нет\n"
        "    :ТЧ - нет\n"
        "\n:Глобальные переменные\n\n" +
        TypeRows() + "\n:Локальные переменные\n\n" + TypeRows("X") + "\n:Глобальные массивы\n\n" + TypeRows() +
        "\n:Локальные массивы\n\n" + TypeRows() + "\n:Глобальные константы\n\n" + TypeRows() +
        "\n:Локальные константы\n\n" + TypeRows() +
        "\n:Последовательности\n\n    :Имена - S\n    :S - [ 1...4, 9 ] всего элементов 5\n"
        "\n:Вызовы функций\n\n    :SIN\n\n:" +
        Stars + "\n";
    EXPECT_EQ(Generate(project, "MAIN"), expected);
    const std::string bytes = testing::ReadBytes(folder.File("MAIN.map"));
    // Windows-1251: "Программа" is CF F0 EE E3 F0 E0 EC EC E0; "Cтр" starts with a Latin C.
    EXPECT_NE(bytes.find("\r\n:\xCF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xE0 MAIN\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("    :C\xF2\xF0 - "), std::string::npos);
    // The file ends right after the line end of the closing stars, with no empty line behind it.
    EXPECT_EQ(bytes.substr(bytes.size() - 3), "*\r\n");
}

TEST_F(MapFileGeneratorTest, FormatNumberSetRuns) {
    // Three or more neighbouring numbers collapse into a range, while two stay apart: 7, 8 is kept
    // as it is, but 3, 4, 5, 6 becomes 3...6. A range may cross zero.
    const std::pair<std::set<int16_t>, std::string> cases[] = {{{1, 2, 3, 5, 7, 8}, "1...3, 5, 7, 8"},
                                                               {{4}, "4"},
                                                               {{4, 5}, "4, 5"},
                                                               {{}, ""},
                                                               {{-2, -1, 0, 1}, "-2...1"},
                                                               {{1, 3, 4, 5, 6, 10, 11}, "1, 3...6, 10, 11"}};
    for (const auto& [numbers, expected] : cases) {
        std::string text = "x";
        // The numbers are appended, so the x already in the text has to survive, also for an empty
        // set.
        MapFileGenerator::FormatNumberSet(numbers, text);
        EXPECT_EQ(text, "x" + expected);
    }
}

TEST_F(MapFileGeneratorTest, SequencesIndexedVariablesAndCalls) {
    // The range 5...3 runs downwards: 5, 4, 3 and 7 make four elements. The sequence is printed as
    // written, but the numbers reached through пц[I] come out sorted as 3...5, 7. Q is called
    // twice and listed once.
    Project& project = Parse("Программа P\nНачало\nДля i[5...3, 7], J[2] { Для k[1] { пц[I] = 1\nQ\nQ\nA(1)\nB(2) } }\n"
                             "Конец\nПроцедура Q\nНачало\nВыход\nКонец\n");
    // Analysis would have made the index a loop-variable operand; the letter case of its name does not matter.
    auto& program = static_cast<Program&>(*project.programs[0]);
    // These casts are unchecked and follow the source text above: the outer loop is the program's
    // first statement, the second loop the first in its body, and the assignment the first in that
    // one. Changing the source means changing this path.
    auto& outer = static_cast<ForStatement&>(
        *static_cast<StatementList&>(*static_cast<StatementBlock&>(*program.body).statements).elements[0]);
    auto& inner = static_cast<ForStatement&>(*static_cast<StatementList&>(*outer.body).elements[0]);
    auto& assignment = static_cast<AssignmentStatement&>(*static_cast<StatementList&>(*inner.body).elements[0]);
    static_cast<TamoIndexedVariable&>(*assignment.target).index =
        std::make_unique<ForParameterVariable>(std::make_unique<Identifier>("I"));
    const std::string text = Generate(project, "P");
    EXPECT_NE(text.find("    :ПЦ - 3...5, 7\n"), std::string::npos);
    EXPECT_NE(text.find("    :Всего последовательностей - 3\n"), std::string::npos);
    EXPECT_NE(text.find("    :Имена - i, J, k\n"
                        "    :i - [ 5...3, 7 ] всего элементов 4, J - [ 2 ] всего элементов 1, k - [ 1 ] всего "
                        "элементов 1\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\n:Вызовы процедур\n\n    :Q\n\n:Вызовы функций\n\n    :A\n    :B\n"), std::string::npos);
    // Every unit of the project is listed; one without sequences or calls has no such sections.
    const std::size_t procedure = text.find(":Процедура Q\n");
    // A search that starts at npos finds nothing, so without this check the two expectations below
    // would pass even if the procedure were missing from the report.
    ASSERT_NE(procedure, std::string::npos);
    EXPECT_EQ(text.find("Последовательности", procedure), std::string::npos);
    EXPECT_EQ(text.find("Вызовы", procedure), std::string::npos);
}

TEST_F(MapFileGeneratorTest, LongRowsWrapBetweenTokens) {
    // Twelve names of eight characters: "    :Цел16 - " is 13 characters, each item adds 8 and each ", " 2.
    std::string declarations;
    std::string row;
    for (int i = 0; i < 12; ++i) {
        // For 10 and 11 the added x keeps name_000x and name_001x distinct from the first two
        // names; these two are nine characters long. Prefix, names and separators come to 13 + 98
        // + 22 = 133 characters, enough for two lines of at most 100.
        const std::string name = "name_00" + std::to_string(i % 10) + (i < 10 ? "" : "x");
        declarations += "Цел16 " + name + "\n";
    }
    Project& project = Parse("Программа P\nНачало\nПеременные\nНачало\n" + declarations + "Конец\nКонец\n");
    const std::string text = Generate(project, "P");
    const std::size_t local = text.find(":Локальные переменные");
    // The same row label also stands in the section of global variables, so the search has to
    // begin at the local heading.
    const std::size_t begin = text.find("    :Цел16 - ", local);
    const std::size_t end = text.find("    :Цел8", begin);
    const std::string rows = text.substr(begin, end - begin);
    std::size_t lineStart = 0;
    int lines = 0;
    for (std::size_t next; (next = rows.find('\n', lineStart)) != std::string::npos; lineStart = next + 1) {
        const std::string line = rows.substr(lineStart, next - lineStart);
        // Counts characters rather than bytes, since a Cyrillic letter takes two bytes in the
        // UTF-8 text read back.
        EXPECT_LE(MapTextWriter::CharacterCount(line), 100u) << line;
        if (lines++ != 0) {
            // The continuation carries the row's prefix and the blank after the comma that ended the line.
            EXPECT_EQ(line.substr(0, 13), "    :        ") << line;
        }
    }
    EXPECT_EQ(lines, 2) << rows;
}

TEST_F(MapFileGeneratorTest, WriterWrapsAtExactlyTheWidth) {
    MapTextWriter writer;
    writer.SetWidth(10);
    writer.SetLevel(2, ":");
    writer.Write("abcd efgh ");   // ":abcd efgh " is 11 > 10
    writer.Write("\nabcd efghi"); // ":abcd efghi" 11 > 10, wraps; a lone long token stays whole
    writer.Write("\n");
    writer.Write("abcdefghijklmno");
    writer.Write("\n12345 789"); // ":12345 789" is exactly 10
    // The blank at which a line wraps stays at its end, and it counts towards the width. The last
    // line was never ended, so the text stops without a line end.
    EXPECT_EQ(writer.TakeText(), ":abcd \r\n:efgh \r\n:abcd \r\n:efghi\r\n:abcdefghijklmno\r\n:12345 789");
    // Taking the text also empties the writer.
    EXPECT_EQ(writer.TakeText(), "");
}

// EndLine is a "\n" written: it ends a pending line, and with none pending it writes an empty one, prefix-less.
TEST_F(MapFileGeneratorTest, WriterEndLineIsALineEndWritten) {
    MapTextWriter written;
    MapTextWriter ended;
    for (MapTextWriter* writer : {&written, &ended}) {
        writer->SetWidth(10);
        writer->SetLevel(1, "  ");
        writer->SetLevel(2, ":");
        writer->Write("abc");
    }
    written.Write("\n");
    written.Write("\n");
    // The prefix takes 3 of the 10 characters: "  :de fgh " fills the line exactly, and ijk moves
    // to the next one.
    written.Write("de fgh ijk");
    written.Write("\n");
    ended.EndLine();
    ended.EndLine();
    ended.Write("de fgh ijk");
    ended.EndLine();
    // Text leaves the content in the writer, so the TakeText below still has it to compare.
    EXPECT_EQ(ended.Text(), "  :abc\r\n\r\n  :de fgh \r\n  :ijk\r\n");
    EXPECT_EQ(ended.TakeText(), written.TakeText());
}

TEST_F(MapFileGeneratorTest, WriterLaysOutATextAsItsTokensOneByOne) {
    // A piece that fits joins the line whole; it must end where its tokens written one at a time would.
    const std::string_view texts[] = {"abc, def ghi,jkl mno\npq rs\n\n",
                                      "a,b,c,d,e,f,g,h,i,j,k",
                                      "loooooooooong  x, y\nz",
                                      "\n\nend ",
                                      "exactly ten\n12345 7890 abcd efgh",
                                      ",,, ,, ,\n"};
    // The prefix is 3 characters wide, so a width of 4 leaves room for a single one and nearly
    // every token is too long; 10, 11 and 12 shift the break by one character at a time, and 100
    // hardly wraps at all.
    for (const std::size_t width : {4, 10, 11, 12, 25, 100}) {
        MapTextWriter whole;
        MapTextWriter tokens;
        for (MapTextWriter* writer : {&whole, &tokens}) {
            writer->SetWidth(width);
            writer->SetBreakCharacters(" ,");
            writer->SetLevel(1, "  ");
            writer->SetLevel(2, ":");
        }
        // Both writers are kept from one text to the next. A text without a final line end leaves
        // its line open, so the following text starts in the middle of a line.
        for (const std::string_view text : texts) {
            whole.WriteEncoded(text);
            std::size_t start = 0;
            for (std::size_t i = 0; i < text.size(); ++i) {
                if (text[i] == '\n' || text[i] == ' ' || text[i] == ',') {
                    // A token includes the character that ends it, so a blank, comma or line end
                    // is never handed over apart from the word before it.
                    tokens.WriteEncoded(text.substr(start, i + 1 - start));
                    start = i + 1;
                }
            }
            // The rest after the last separator. It is empty when the text ends in one, and
            // writing an empty piece must change nothing.
            tokens.WriteEncoded(text.substr(start));
        }
        EXPECT_EQ(whole.TakeText(), tokens.TakeText()) << width;
    }
}

TEST_F(MapFileGeneratorTest, WriterHoldsTheFileBytesAndCountsCyrillicLettersAsOneCharacterEach) {
    // "абв " and "где" are one byte a letter in Windows-1251: ":абв где" is 8 characters but 14 bytes of UTF-8.
    MapTextWriter writer;
    writer.SetWidth(8);
    writer.SetLevel(2, ":");
    writer.Write("абв где\n");
    // These bytes are already in the encoding of the file and go in unchanged, whereas Write
    // converts from UTF-8. Both kinds of call share one line: ":абв " takes 5 of the 8 characters,
    // and "гдеж" would make 9, so it wraps.
    writer.WriteEncoded("\xE0\xE1\xE2 ");
    writer.Write("гдеж");
    EXPECT_EQ(writer.TakeText(), ":\xE0\xE1\xE2 \xE3\xE4\xE5\r\n:\xE0\xE1\xE2 \r\n:\xE3\xE4\xE5\xE6");
}

TEST_F(MapFileGeneratorTest, GlobalsListedByNameAndTypeWithCounts) {
    // Entered before alpha to show that the row is sorted by name and not by order of insertion.
    variables["zeta"] = std::make_unique<VariableInfo>(DataType::Integer16, std::make_unique<Identifier>("zeta"),
                                                       std::make_unique<Empty>());
    variables["alpha"] = std::make_unique<VariableInfo>(DataType::Integer16, std::make_unique<Identifier>("alpha"),
                                                        std::make_unique<Empty>());
    arrays["arr"] = std::make_unique<ArrayInfo>(DataType::Real32, std::make_unique<Identifier>("arr"),
                                                std::make_unique<IntegerConstant>(4, 0));
    // The length is a name, not a number. The array counts towards the total of 2 but is left out
    // of its type row, which reads arr[4] and nothing more.
    arrays["odd"] = std::make_unique<ArrayInfo>(DataType::Real32, std::make_unique<Identifier>("odd"),
                                                std::make_unique<Identifier>("N"));
    constants["r"] = std::make_unique<ConstantInfo>(DataType::Real64, std::make_unique<Identifier>("r"),
                                                    std::make_unique<RealConstant>(2.5, 0));
    constants["s"] = std::make_unique<ConstantInfo>(DataType::String, std::make_unique<Identifier>("s"),
                                                    std::make_unique<StringConstant>("да"));
    // A real value under an integer type: the constant is counted and its name listed, with
    // nothing after the equals sign.
    constants["bad"] = std::make_unique<ConstantInfo>(DataType::Integer32, std::make_unique<Identifier>("bad"),
                                                      std::make_unique<RealConstant>(1.0, 0));
    Project& project = Parse("Программа P\nНачало\nКонстанты\nНачало\nВещ32 L = 0.1\nЦел16 M = 3\nКонец\n"
                             "Переменные\nНачало\nЛог m[2]\nКонец\nКонец\n");
    const std::string text = Generate(project, "P");
    // The line end belongs to each expected text, so a row with a further entry behind the
    // expected ones does not match.
    for (const char* line :
         {"    :Всего глобальных переменных - 2\n", "    :Всего глобальных массивов - 2\n",
          "    :Всего глобальных констант - 3\n", "    :Всего локальных массивов - 1\n",
          "    :Всего локальных констант - 2\n", "    :Цел16 - alpha, zeta\n", "    :Вещ32 - arr[4]\n",
          "    :Вещ64 - r = 2.5\n", "    :Cтр - s = \"да\"\n", "    :Цел32 - bad = \n", "    :Вещ32 - L = 0.1\n",
          "    :Цел16 - M = 3\n", "    :Лог - m[2]\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
}

TEST_F(MapFileGeneratorTest, NoProgramNoFileAndOneFilePerProgram) {
    Project& empty = Parse("Процедура Q\nНачало\nВыход\nКонец\n");
    MapFileGenerator generator(folder.Path(), variables, arrays, constants);
    empty.Accept(generator);
    // The project has a unit, but reports are made for programs, so a lone procedure leaves the
    // folder empty.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));

    // A second factory holds a project of its own, so the procedure parsed above is not part of
    // it.
    NodeFactory other;
    ASSERT_TRUE(ParseString("Программа A\nНачало\nВыход\nКонец\nПрограмма B\nНачало\nВыход\nКонец\n", other));
    // Asks for the report of A; the same visit has to leave B.map in the folder too.
    Generate(other.GetProject(), "A");
    EXPECT_TRUE(std::filesystem::exists(folder.File("B.map")));
}

// Every report ends with the same sections of the procedures and functions; they are formatted into the first report
// and copied from it into the others, so a first report that cannot be written must not cost the others their tail.
TEST_F(MapFileGeneratorTest, EveryReportEndsWithTheSameSectionsOfTheOtherUnits) {
    Project& project = Parse("Программа A\nНачало\nP()\nКонец\nПрограмма B\nНачало\nВыход\nКонец\n"
                             "Программа C\nНачало\nВыход\nКонец\nПроцедура P\nНачало\nX = ва1\nКонец\n"
                             "Функция F\nВходные_Переменные\nНачало\nЦел16 a\nКонец\nВыходные_Переменные\nНачало\n"
                             "Цел16 r\nКонец\nНачало\nr = a\nКонец\n");
    // Cuts a report from the heading of the first procedure to its end. A report without that
    // heading gives an empty string.
    const auto tailOf = [](const std::string& report) {
        const std::size_t start = report.find(":Процедура P");
        return start == std::string::npos ? std::string() : report.substr(start);
    };
    const std::string a = Generate(project, "A");
    const std::string tail = tailOf(a);
    // Two empty tails would compare equal, so the comparisons below mean something only once this
    // one is known to have text.
    ASSERT_FALSE(tail.empty());
    EXPECT_NE(tail.find(":Функция F"), std::string::npos);
    EXPECT_EQ(tail.substr(tail.size() - Stars.size() - 2), ":" + Stars + "\n");
    EXPECT_EQ(tailOf(testing::ReadAnsiText(folder.File("B.map"))), tail);
    EXPECT_EQ(tailOf(testing::ReadAnsiText(folder.File("C.map"))), tail);

    frontend::testing::SourceFolder blocked;
    // A directory under the report's name keeps the file of the first program from being created,
    // while B and C can still be written.
    std::filesystem::create_directory(blocked.File("A.map"));
    MapFileGenerator generator(blocked.Path(), variables, arrays, constants);
    project.Accept(generator);
    for (const char* program : {"B", "C"}) {
        // Compared with the files of the undisturbed run above, byte for byte, so the whole report
        // has to match and not just its tail.
        EXPECT_EQ(testing::ReadBytes(blocked.File(std::string(program) + ".map")),
                  testing::ReadBytes(folder.File(std::string(program) + ".map")))
            << program;
    }
}

} // namespace
} // namespace codegen
