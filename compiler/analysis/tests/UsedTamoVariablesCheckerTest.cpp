#include "compiler/analysis/UsedTamoVariablesChecker.h"

#include "compiler/analysis/tests/AnalysedSource.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace analysis {
namespace {

using Lines = std::vector<std::string>;

// A controller database holding ва1 to ва5 and ав1.
class SampleDatabase : public SysDatabase {
public:
    bool Exists(int prefixKind, std::uint32_t number) override {
        return (prefixKind == 1 && number >= 1 && number <= 5) || (prefixKind == 2 && number == 1);
    }
};

struct Case {
    const char* what;
    std::string source;
    Lines expected;
};

Lines Check(const std::string& source) {
    testing::AnalysedSource analysed(testing::Version80, source);
    SampleDatabase database;
    UsedTamoVariablesChecker checker(database, "");
    analysed.factory.GetProject().Accept(checker);
    return analysed.Messages();
}

// Every unit declares x; its statements start at line 7 of the unit.
std::string Unit(const std::string& head, const std::string& statements) {
    return head + "\nНачало\nПеременные\nНачало\nВещ32 x\nКонец\n" + statements + "Конец\n";
}

const Case Cases[] = {
    {"existing variables and internal ones", Unit("Программа P", "x = ВА1 + АВ1 + ПВ7\n"), {}},
    {"number 0 and a missing number, each use reported",
     Unit("Программа P", "x = ВА0\nx = АВ2\nx = АВ2\n"),
     {"(7,0) 60: Переменная 'ва0' отсутствует в базе данных контроллера.",
      "(8,0) 60: Переменная 'ав2' отсутствует в базе данных контроллера.",
      "(9,0) 60: Переменная 'ав2' отсутствует в базе данных контроллера."}},
    {"an indexed use checks every value of its loop variable, downwards ranges included",
     Unit("Программа P", "Для i [7...4] {\nx = ВА[i]\n}\n"),
     {"(8,0) 60: Переменная 'ва6' отсутствует в базе данных контроллера.",
      "(8,0) 60: Переменная 'ва7' отсутствует в базе данных контроллера."}},
    {"an outer loop's values reach a use in an inner loop",
     Unit("Программа P", "Для i [9] {\nДля j [2] {\nx = ВА[i]\n}\n}\n"),
     {"(9,0) 60: Переменная 'ва9' отсутствует в базе данных контроллера."}},
    {"units reached from the program only, in any letter case",
     Unit("Программа P", "q\n") + Unit("Процедура Q", "x = ВА8\n") + Unit("Процедура R", "x = ВА9\n"),
     {"(15,0) 60: Переменная 'ва8' отсутствует в базе данных контроллера."}},
    {"a reached algoblock is checked",
     Unit("Программа P", "x = A(1)\n") + Unit("Алгоблок A\nВыходные_Переменные\nНачало\nВещ32 r\nКонец", "r = ВА8\n"),
     {"(19,0) 60: Переменная 'ва8' отсутствует в базе данных контроллера."}},
};

TEST(UsedTamoVariablesCheckerTest, UsesAgainstTheDatabase) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Check(c.source), c.expected);
    }
}

} // namespace
} // namespace analysis
