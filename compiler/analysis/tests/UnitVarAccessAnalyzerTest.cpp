#include "compiler/analysis/UnitVarAccessAnalyzer.h"

#include "compiler/analysis/tests/AnalysedSource.h"
#include "compiler/analysis/tests/MessageFixtures.h"
#include "compiler/frontend/SyntaxTree.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

namespace analysis {
namespace {

using Accesses = std::map<std::string, std::set<std::string>>;

// The accesses of every unit of the source, under the project's dictionaries (the variable Уровень, the array
// Замеры of 8 and the constant Предел).
Accesses Analyse(const std::string& source, void (*change)(frontend::Project&) = nullptr) {
    testing::AnalysedSource analysed(testing::Version80, source, testing::Globals);
    if (change != nullptr) {
        change(analysed.factory.GetProject());
    }
    UnitVarAccessAnalyzer::AccessMap result;
    UnitVarAccessAnalyzer analyzer(result, analysed.settings);
    analysed.factory.GetProject().Accept(analyzer);
    EXPECT_EQ(analysed.Messages(), std::vector<std::string>{});
    Accesses accesses;
    for (const auto& [unit, texts] : result) {
        accesses[unit] = std::set<std::string>(texts.begin(), texts.end());
    }
    return accesses;
}

TEST(UnitVarAccessAnalyzerTest, LocalsGlobalsAndSystemVariablesAsTheirSourceText) {
    const Accesses accesses = Analyse(
        "Программа P\nНачало\nКонстанты\nНачало\nЦел К = 2\nКонец\nПеременные\nНачало\nВещ x\nЦел нетрог\n"
        "Вещ a[5]\nКонец\n"
        "Для i [1...3] {\nx = a[i] + Замеры[i] + ВА[i] + a[2]\n}\nx = Уровень * К + Предел + ВА12 + ПЛ3\nQ\nКонец\n"
        "Процедура Q\nНачало\nКонец\n"
        "Функция F\nВходные_Переменные\nНачало\nВещ32 вход\nКонец\nВыходные_Переменные\nНачало\nВещ32 r\nКонец\n"
        "Начало\nr = вход * Уровень\nКонец\n");
    // The loop variable i and the constants are not accesses of their own; an unused local is none.
    EXPECT_EQ(accesses, (Accesses{{"F", {"r", "вход", "Уровень"}},
                                  {"P", {"a[2]", "a[i]", "x", "ва12", "ва[i]", "пл3", "Замеры[i]", "Уровень"}},
                                  {"Q", {}}}));
}

TEST(UnitVarAccessAnalyzerTest, TextsThatDifferInLetterCaseAreOneAccess) {
    const Accesses accesses =
        Analyse("Программа P\nНачало\nПеременные\nНачало\nВещ Скорость\nКонец\nСкорость = скорость + СКОРОСТЬ\n"
                "уровень = Уровень\nКонец\n"
                "Алгоблок A\nВыходные_Переменные\nНачало\nВещ32 r\nКонец\nНачало\nr = УРОВЕНЬ\nКонец\n");
    ASSERT_EQ(accesses.size(), 2u);
    EXPECT_EQ(accesses.at("A"), (std::set<std::string>{"r", "Уровень"})) << "the analysis names a global as declared";
    ASSERT_EQ(accesses.at("P").size(), 2u);
    EXPECT_EQ(accesses.at("P").count("Скорость"), 1u);
}

// The translator's own variables carry '#' in their names and stay out.
TEST(UnitVarAccessAnalyzerTest, NamesWithAHashAreLeftOut) {
    const auto renameTheLocal = [](frontend::Project& project) {
        auto& program = static_cast<frontend::Program&>(*project.programs.at(0));
        auto& block = static_cast<frontend::StatementBlock&>(*program.body);
        auto& declaration = static_cast<frontend::VariableInfo&>(*block.variables->elements.at(0));
        static_cast<frontend::Identifier&>(*declaration.name).name = "_#t#_";
        auto& statement = static_cast<frontend::AssignmentStatement&>(
            *static_cast<frontend::NodeList&>(*block.statements).elements.at(0));
        static_cast<frontend::Identifier&>(*static_cast<frontend::Variable&>(*statement.target).name).name = "_#t#_";
    };
    EXPECT_EQ(Analyse("Программа P\nНачало\nПеременные\nНачало\nЦел t\nКонец\nt = 1\nКонец\n", renameTheLocal),
              (Accesses{{"P", {}}}));
}

} // namespace
} // namespace analysis
