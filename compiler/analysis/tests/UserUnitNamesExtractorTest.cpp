#include "compiler/analysis/UserUnitNamesExtractor.h"

#include "compiler/frontend/NodeFactory.h"
#include "compiler/frontend/Parser.h"
#include "compiler/frontend/Project.h"
#include "compiler/frontend/TranslationContext.h"
#include "compiler/frontend/tests/TranscriptSink.h"

#include <gtest/gtest.h>

namespace analysis {
namespace {

using UnitKinds = UserUnitNamesExtractor::Units;

class UserUnitNamesExtractorTest : public ::testing::Test {
protected:
    void Parse(std::string_view text) { ASSERT_TRUE(frontend::ParseString(text, factory)); }

    frontend::testing::TranscriptSink sink;
    frontend::TranslationContext context{&sink};
    frontend::TranslationContext::Scope scope{context};
    frontend::NodeFactory factory;
};

// Each extractor takes the names of its own list only, the unit's name and none of the names inside it.
TEST_F(UserUnitNamesExtractorTest, TakesTheNamesOfItsOwnListIgnoringCase) {
    Parse("Функция Сумма\nНачало\nr = Корень(4)\nКонец\n"
          "Алгоблок Фильтр\nВходные_Переменные\nНачало\n  Цел16 вх\nКонец\n"
          "Выходные_Переменные\nНачало\n  Цел16 рез\nКонец\nНачало\n  рез = вх\nКонец\n"
          "Программа P\nНачало\nКонец\n");
    UserUnitNamesExtractor functions(UnitKinds::Functions);
    UserUnitNamesExtractor algoblocks(UnitKinds::Algoblocks);
    factory.GetProject().Accept(functions);
    factory.GetProject().Accept(algoblocks);

    const struct {
        const char* name;
        bool function;
        bool algoblock;
    } cases[] = {
        {"Сумма", true, false},   {"сУММА", true, false}, {"Фильтр", false, true}, {"ФИЛЬТР", false, true},
        {"Корень", false, false}, {"r", false, false},    {"вх", false, false},    {"P", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(functions.Contains(c.name), c.function) << c.name;
        EXPECT_EQ(algoblocks.Contains(c.name), c.algoblock) << c.name;
    }
}

TEST_F(UserUnitNamesExtractorTest, AnotherProjectReplacesTheNames) {
    UserUnitNamesExtractor functions(UnitKinds::Functions);
    Parse("Функция F\nНачало\nКонец\n");
    factory.GetProject().Accept(functions);
    frontend::NodeFactory other;
    ASSERT_TRUE(frontend::ParseString("Функция G\nНачало\nКонец\n", other));
    other.GetProject().Accept(functions);
    EXPECT_FALSE(functions.Contains("F"));
    EXPECT_TRUE(functions.Contains("G"));
}

} // namespace
} // namespace analysis
