/*
 * Parses short source texts into a project, runs RecursiveCallAnalyzer over it and compares the
 * messages caught by the sink with the expected lines. Small call graphs are rows of a table; each
 * goes through Check, which names the units' files, visits the project with a new analyzer and
 * returns what was reported. Generated graphs forty levels deep take the same path to show that
 * the search stays affordable. The last test bypasses Check, because it alters the tree between
 * the parse and the analysis.
 */
#include "compiler/analysis/RecursiveCallAnalyzer.h"

#include "compiler/analysis/tests/CallGraphFixtures.h"
#include "compiler/frontend/Function.h"
#include "compiler/frontend/Identifier.h"
#include "compiler/frontend/IntegerConstant.h"
#include "compiler/frontend/NodeFactory.h"
#include "compiler/frontend/Parser.h"
#include "compiler/frontend/Program.h"
#include "compiler/frontend/Project.h"
#include "compiler/frontend/TranslationContext.h"
#include "compiler/frontend/tests/TranscriptSink.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace analysis {
namespace {

using Lines = std::vector<std::string>;

class RecursiveCallAnalyzerTest : public ::testing::Test {
protected:
    // Each unit's source file is named after the unit, so that a message shows which unit's file it names.
    Lines Check(std::string_view text) {
        // The sink lives as long as the fixture, while CallGraphs calls Check once per row;
        // without this, messages of an earlier row would be compared again.
        sink.lines.clear();
        frontend::NodeFactory factory;
        // EXPECT rather than ASSERT: gtest's ASSERT macros return without a value, which a
        // function returning Lines does not allow.
        EXPECT_TRUE(frontend::ParseString(text, factory)) << text;
        frontend::Project& project = factory.GetProject();
        for (auto* units : {&project.programs, &project.procedures, &project.functions, &project.algoblocks}) {
            for (auto& unit : *units) {
                if (auto* program = dynamic_cast<frontend::ProgramUnit*>(unit.get()))
                    program->sourceName = NameOf(*program->name) + ".lg";
                else if (auto* function = dynamic_cast<frontend::Function*>(unit.get()))
                    function->sourceName = NameOf(*function->name) + ".lg";
            }
        }
        RecursiveCallAnalyzer analyzer;
        project.Accept(analyzer);
        return sink.lines;
    }

    static std::string NameOf(const frontend::Node& name) {
        // The cast is unchecked and holds only while a unit's name is an Identifier node, so a
        // tree with another kind of name must not go through Check.
        return static_cast<const frontend::Identifier&>(name).name;
    }

    // The context keeps a pointer to the sink and the scope is built on the context, so the three
    // are declared in this order and destroyed in reverse.
    frontend::testing::TranscriptSink sink;
    frontend::TranslationContext context{&sink};
    frontend::TranslationContext::Scope scope{context};
};

struct Case {
    const char* what;
    const char* source;
    Lines expected;
};

const Case Cases[] = {
    {"a program that calls nothing", "Программа P\nНачало\nКонец\n", {}},
    {"a diamond without a cycle",
     "Программа P\nНачало\nA\nB\nКонец\n"
     "Процедура A\nНачало\nx = C(1)\nКонец\n"
     "Процедура B\nНачало\ny = C(2)\nКонец\n"
     "Функция C\nНачало\nr = Корень(4)\nКонец\n",
     {}},
    {"a procedure that calls itself",
     "Программа P\nНачало\nA\nКонец\n"
     "Процедура A\nНачало\nA\nКонец\n",
     {"error A.lg(7,0) 59: Рекурсивный вызов процедуры или функции: A->A."}},
    {"a cycle through another unit is reported at the call that closes it, in the caller's file",
     "Программа P\nНачало\nA\nКонец\n"
     "Процедура A\nНачало\nB\nКонец\n"
     "Процедура B\nНачало\nA\nКонец\n",
     {"error B.lg(11,0) 59: Рекурсивный вызов процедуры или функции: A->B->A."}},
    {"a function calling itself inside an expression",
     "Программа P\nНачало\nx = F(1)\nКонец\n"
     "Функция F\nНачало\nr = 1 + F(2)\nКонец\n",
     {"error F.lg(7,0) 59: Рекурсивный вызов процедуры или функции: F->F."}},
    {"a recursive call written in another letter case",
     "Программа P\nНачало\nАбв\nКонец\n"
     "Процедура Абв\nНачало\nаБВ\nКонец\n",
     {"error Абв.lg(7,0) 59: Рекурсивный вызов процедуры или функции: Абв->аБВ."}},
    {"only the first of several cycles, found from the first program",
     "Программа P1\nНачало\nB\nКонец\n"
     "Программа P2\nНачало\nA\nКонец\n"
     "Процедура A\nНачало\nA\nКонец\n"
     "Процедура B\nНачало\nA\nB\nКонец\n",
     {"error A.lg(11,0) 59: Рекурсивный вызов процедуры или функции: A->A."}},
    {"a cycle no program reaches", "Программа P\nНачало\nКонец\nФункция F\nНачало\nr = F(1)\nКонец\n", {}},
    {"the last of two calls of the same unit gives the position",
     "Программа P\nНачало\nA\nКонец\n"
     "Процедура A\nНачало\nA\nx = 1\nA\nКонец\n",
     {"error A.lg(9,0) 59: Рекурсивный вызов процедуры или функции: A->A."}},
};

TEST_F(RecursiveCallAnalyzerTest, CallGraphs) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Check(c.source), c.expected);
    }
}

// Forty levels of diamonds give 2^40 call paths: only a search that remembers finished units ends.
TEST_F(RecursiveCallAnalyzerTest, DeepDiamondsAreSearchedOnce) {
    EXPECT_EQ(Check(testing::DeepDiamond(40, "x = 1")), Lines{});
}

// The search first reaches L39 through L39a, so L39b is still unvisited when L40 calls it, and its
// call of L39 closes the cycle. The reported path starts at the repeated unit L39; the levels that
// led to it are left out.
TEST_F(RecursiveCallAnalyzerTest, ACycleBelowDeepDiamondsIsFound) {
    const Lines lines = Check(testing::DeepDiamond(40, "L39b"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("59: Рекурсивный вызов процедуры или функции: L39->L40a->L40->L39b->L39."),
              std::string::npos)
        << lines[0];
}

TEST_F(RecursiveCallAnalyzerTest, AProgramWhoseNameIsNoIdentifierIsReported) {
    frontend::NodeFactory factory;
    ASSERT_TRUE(frontend::ParseString("Программа P\nНачало\nКонец\n", factory));
    auto& program = static_cast<frontend::Program&>(*factory.GetProject().programs.front());
    // The parsed name is replaced by a number, which gives the analyzer a program it cannot name.
    // It has to answer with message 58 instead of a search result.
    program.name = std::make_unique<frontend::IntegerConstant>(1, 0);
    // The source has three lines, so the 4 in the expected "(4,0)" can only come from this node.
    // No file name precedes it, because sourceName is not set here as it is in Check.
    program.name->pos1 = 4;
    RecursiveCallAnalyzer analyzer;
    factory.GetProject().Accept(analyzer);
    EXPECT_EQ(sink.lines, Lines{"error (4,0) 58: Ошибка при поиске рекурсивных вызовов."});
}

} // namespace
} // namespace analysis
