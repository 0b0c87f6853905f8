#include "compiler/analysis/DependenciesFinder.h"

#include "compiler/analysis/tests/CallGraphFixtures.h"
#include "compiler/frontend/IntegerConstant.h"
#include "compiler/frontend/NodeFactory.h"
#include "compiler/frontend/Parser.h"
#include "compiler/frontend/Program.h"
#include "compiler/frontend/TranslationContext.h"
#include "compiler/frontend/tests/TranscriptSink.h"
#include "platform/win/CodePage.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace analysis {
namespace {

using Names = std::vector<std::string>;

class DependenciesFinderTest : public ::testing::Test {
protected:
    void Parse(std::string_view text) { ASSERT_TRUE(frontend::ParseString(text, factory)); }

    Names Find(const std::string& startName) {
        DependenciesFinder::NameSet result{"stale"};
        DependenciesFinder finder(result, startName);
        factory.GetProject().Accept(finder);
        return Names(result.begin(), result.end());
    }

    frontend::testing::TranscriptSink sink;
    frontend::TranslationContext context{&sink};
    frontend::TranslationContext::Scope scope{context};
    frontend::NodeFactory factory;
};

// P calls A and B, both call C; C calls a library function; Q is another program.
const char* const Units = "Программа P\nНачало\nA\nB\nКонец\n"
                          "Программа Q\nНачало\nD\nКонец\n"
                          "Процедура A\nНачало\nx = c(1)\nКонец\n"
                          "Процедура B\nНачало\ny = C(2)\nКонец\n"
                          "Функция C\nНачало\nr = Корень(4)\nКонец\n"
                          "Процедура D\nНачало\nКонец\n";

TEST_F(DependenciesFinderTest, AProgramReachesWhatItCallsThroughOtherUnits) {
    Parse(Units);
    EXPECT_EQ(Find("P"), (Names{"A", "B", "c", "P", "Корень"}));
    EXPECT_EQ(Find("Q"), (Names{"D", "Q"}));
    EXPECT_EQ(sink.lines, Names{});
}

TEST_F(DependenciesFinderTest, WithoutAStartNameEveryCallerAndCalleeIsCollected) {
    Parse(Units);
    EXPECT_EQ(Find(""), (Names{"A", "B", "c", "D", "P", "Q", "Корень"}));
}

TEST_F(DependenciesFinderTest, AProgramThatCallsNothingNeedsOnlyItself) {
    Parse("Программа P\nНачало\nКонец\n");
    EXPECT_EQ(Find("P"), Names{"P"});
    EXPECT_EQ(Find(""), Names{});
}

// A program called from another is reached, but only the start program's own calls are followed; a start name in
// another letter case finds the program's body nowhere.
TEST_F(DependenciesFinderTest, OnlyTheStartProgramIsFollowedIntoItsBody) {
    Parse("Программа P\nНачало\nQ\nКонец\nПрограмма Q\nНачало\nD\nКонец\nПроцедура D\nНачало\nE\nКонец\n"
          "Процедура E\nНачало\nКонец\n");
    EXPECT_EQ(Find("P"), (Names{"P", "Q"}));
    EXPECT_EQ(Find("Q"), (Names{"D", "E", "Q"}));
    EXPECT_EQ(Find("q"), (Names{"q"}));
    EXPECT_EQ(Find(""), (Names{"D", "E", "P", "Q"}));
}

// One walk of the project answers for every program, as often as it is asked.
TEST_F(DependenciesFinderTest, OneCallGraphAnswersForEveryProgram) {
    Parse(Units);
    const ProjectCallGraph graph(factory.GetProject());
    for (const char* program : {"P", "Q", "P"}) {
        const ProjectCallGraph::NameSet reached = graph.Reached(program);
        EXPECT_EQ(Names(reached.begin(), reached.end()), Find(program)) << program;
    }
    const ProjectCallGraph::NameSet everything = graph.Everything();
    EXPECT_EQ(Names(everything.begin(), everything.end()), Find(""));
}

TEST_F(DependenciesFinderTest, CyclesEndWithoutAnError) {
    Parse("Программа P\nНачало\nA\nКонец\nПроцедура A\nНачало\nB\nКонец\nПроцедура B\nНачало\nA\nКонец\n");
    EXPECT_EQ(Find("P"), (Names{"A", "B", "P"}));
    EXPECT_EQ(sink.lines, Names{});
}

// 2^40 call paths over 122 names: each name is expanded once.
TEST_F(DependenciesFinderTest, DeepDiamondsAreWalkedOnce) {
    Parse(testing::DeepDiamond(40, "x = 1"));
    const Names names = Find("P");
    EXPECT_EQ(names.size(), 122u);
    EXPECT_EQ(names.back(), "P");
    EXPECT_EQ(sink.lines, Names{});
}

// A program translation parses file after file and asks one finder after each: it walks only the units added, yet
// answers as a fresh walk of the whole project would, and leaves the same file current for later messages.
TEST_F(DependenciesFinderTest, AFinderAskedAgainAsTheProjectGrowsAnswersAsAFreshOne) {
    const auto parseFile = [&](std::string_view text, const char* sourceName) {
        ASSERT_TRUE(frontend::ParseSourceText(win::Utf8ToAnsi(text), sourceName, factory));
    };
    for (const std::string startName : {"", "P"}) {
        factory.Clear();
        DependenciesFinder::NameSet result{"stale"};
        DependenciesFinder finder(result, startName);
        parseFile("Программа P\nНачало\nA\nКонец\nФункция F\nНачало\nr = G(1)\nКонец\n", "a.lg");
        factory.GetProject().Accept(finder);
        EXPECT_EQ(Names(result.begin(), result.end()), Find(startName)) << startName;
        parseFile("Процедура A\nНачало\nx = F(2)\nКонец\nПрограмма Q\nНачало\nКонец\n", "b.lg");
        factory.GetProject().Accept(finder);
        // A walk of the whole project ends with the function, the last unit of the last list that has any.
        EXPECT_EQ(context.CurrentFileName(), "a.lg") << startName;
        EXPECT_EQ(Names(result.begin(), result.end()), Find(startName)) << startName;
    }
    EXPECT_EQ(sink.lines, Names{});
}

// A unit that fails stays in every later walk: each visit reports it again and changes nothing, as before it.
TEST_F(DependenciesFinderTest, AFailedUnitFailsEveryLaterVisit) {
    DependenciesFinder::NameSet result{"stale"};
    DependenciesFinder finder(result, std::string());
    Parse("Программа P\nНачало\nA\nКонец\n");
    auto& program = static_cast<frontend::Program&>(*factory.GetProject().programs.front());
    program.name = std::make_unique<frontend::IntegerConstant>(1, 0);
    program.name->pos1 = 4;
    factory.GetProject().Accept(finder);
    Parse("Процедура A\nНачало\nB\nКонец\n");
    factory.GetProject().Accept(finder);
    EXPECT_EQ(Names(result.begin(), result.end()), Names{"stale"});
    EXPECT_EQ(sink.lines, (Names{"error (4,0) 57: Ошибка генерации кода.", "error (4,0) 57: Ошибка генерации кода."}));
}

TEST_F(DependenciesFinderTest, AUnitWhoseNameIsNoIdentifierIsReported) {
    Parse("Программа P\nНачало\nA\nКонец\n");
    auto& program = static_cast<frontend::Program&>(*factory.GetProject().programs.front());
    program.name = std::make_unique<frontend::IntegerConstant>(1, 0);
    program.name->pos1 = 4;
    // The result keeps what it held: the walk failed before anything was collected.
    EXPECT_EQ(Find(""), Names{"stale"});
    EXPECT_EQ(sink.lines, Names{"error (4,0) 57: Ошибка генерации кода."});
}

} // namespace
} // namespace analysis
