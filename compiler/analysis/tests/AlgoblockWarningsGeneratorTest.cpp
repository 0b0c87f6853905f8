// Warnings about the numbers written in algoblock calls of analysed sources.

#include "compiler/analysis/AlgoblockWarningsGenerator.h"

#include "compiler/analysis/tests/AlgoblockSource.h"

namespace analysis {
namespace {

// The text takes exactly twelve source lines. The line numbers in the expected messages below
// count on that, so a line added here shifts them all.
const std::string WarnedAlgoblockA = "Алгоблок A\n"
                                     "Входные_Переменные\nНачало\n  Цел16 вх\nКонец\n"
                                     "Выходные_Переменные\nНачало\n  Цел16 рез\nКонец\n"
                                     "Начало\n  рез = вх\nКонец\n";

// The program P with the variable v and the statements, from line 19 on.
std::string ProgramP(const std::string& statements) {
    return WarnedAlgoblockA + "Программа P\nНачало\nПеременные\nНачало\nЦел16 v\nКонец\n" + statements + "Конец\n";
}

TEST(AlgoblockWarningsGeneratorTest, Warnings) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> messages;
    };
    const std::string reused = "1005: Повторное использование номера алгоблока ";
    const std::string notConstant =
        "1006: Номер алгоблока не является константой или переменной оператора последовательности.";
    const Case cases[] = {
        {"one explicit number twice", ProgramP("v = A(7, 1)\nv = A(8, 1)\nv = A(7, 2)\n"), {"(21,0) " + reused + "7."}},
        {"automatic numbers never repeat", ProgramP("v = A(, 1)\nv = A(, 1)\n"), {}},
        {"an expression as number", ProgramP("v = A(v + 1, 1)\n"), {"(19,0) " + notConstant}},
        {"one loop variable's values in two loops",
         ProgramP("Для i[1...3] { v = A(i, 1) }\nДля j[1...3] { v = A(j, 1) }\n"),
         {"(20,0) " + reused + "1.", "(20,0) " + reused + "2.", "(20,0) " + reused + "3."}},
        {"a range written downwards",
         ProgramP("Для i[5...3] { v = A(i, 1) }\nv = A(3, 1)\nv = A(5, 1)\nv = A(6, 1)\n"),
         {"(20,0) " + reused + "3.", "(21,0) " + reused + "5."}},
        {"numbers of another algoblock and of another program do not count",
         WarnedAlgoblockA + "Алгоблок B\nВыходные_Переменные\nНачало\n  Цел16 r\nКонец\nНачало\n  r = 1\nКонец\n" +
             "Программа P\nНачало\nПеременные\nНачало\nЦел16 v\nКонец\nv = A(7, 1)\nv = B(7)\nКонец\n"
             "Программа Q\nНачало\nПеременные\nНачало\nЦел16 v\nКонец\nv = A(7, 1)\nКонец\n",
         {}},
    };
    for (const Case& c : cases) {
        // The constructor already expects passes 1 and 2 to be silent, so the messages compared
        // below come from the generator alone.
        testing::AnalysedSource source(testing::Version711, c.text);
        const LibrarianCache catalogue(source.settings.Target());
        AlgoblockWarningsGenerator generator(source.settings, catalogue);
        source.factory.GetProject().Accept(generator);
        EXPECT_EQ(source.Messages(), c.messages) << c.what;
    }
}

} // namespace
} // namespace analysis
