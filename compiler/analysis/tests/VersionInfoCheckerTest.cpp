// Pass 7 over small sources after passes 1 and 2, on targets of run-time versions 7.0, 7.1 and 8.0 and on a target
// the version table does not know.

#include "compiler/analysis/VersionInfoChecker_v2_2.h"
#include "compiler/analysis/tests/AnalysedSource.h"
#include "compiler/frontend/SyntaxTree.h"
#include "compiler/frontend/tests/TreeDump.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace analysis {
namespace {

using Lines = std::vector<std::string>;

constexpr int Version70 = 5;
constexpr int Version71 = 9;
constexpr int UnknownVersion = 99;

class VersionInfoCheckerTest : public ::testing::Test {
protected:
    // Passes 1, 2 and 7 as the pipeline runs them; the messages of pass 7.
    Lines Check(int targetCode, const std::string& text) {
        // The previous translation leaves first: its context must not outlive the next one's.
        source.reset();
        source = std::make_unique<testing::AnalysedSource>(targetCode, text);
        VersionInfoChecker_v2_2 checker(source->settings);
        source->factory.GetProject().Accept(checker);
        return source->Messages();
    }

    std::string Statement(std::size_t index) {
        auto& program = static_cast<frontend::Program&>(*source->factory.GetProject().programs.at(0));
        auto& block = static_cast<frontend::StatementBlock&>(*program.body);
        return frontend::testing::DumpTree(
            static_cast<frontend::StatementList&>(*block.statements).elements.at(index).get());
    }

    std::unique_ptr<testing::AnalysedSource> source;
};

std::string Program(const std::string& declarations, const std::string& statements) {
    return "Программа P\nНачало\nПеременные\nНачало\n" + declarations + "Конец\n" + statements + "Конец\n";
}

struct Case {
    const char* what;
    int target;
    std::string source;
    Lines expected;
};

TEST_F(VersionInfoCheckerTest, MessagesByTarget) {
    const std::string wide = Program("Вещ64 d\nЦел32 l\n", "l = 70000\nd = 1.5\n");
    const std::string logical = Program("Лог a\nЛог b\nЛог c\n", "c = a < b\nc = a = b\nc = a & b\n");
    const Case cases[] = {
        {"wide types on 8.0", testing::Version80, wide, {}},
        {"wide types on 7.0: each declaration once, the large constant, the real typed Вещ64",
         Version70,
         wide,
         {"(5,0) 96: При объявлении использован тип данных, не поддерживаемый выбранной платформой.",
          "(6,0) 96: При объявлении использован тип данных, не поддерживаемый выбранной платформой.",
          "(8,0) 81: Константное значение выходит за допустимые пределы.",
          "(9,0) 81: Константное значение выходит за допустимые пределы."}},
        {"an unknown target is an old one",
         UnknownVersion,
         Program("Вещ64 d\n", ""),
         {"(5,0) 96: При объявлении использован тип данных, не поддерживаемый выбранной платформой."}},
        {"logical operands compare only for equality on 7.1",
         Version71,
         logical,
         {"(9,0) 21: Несоответствие типов данных в выражении."}},
        {"logical operands on 8.0", testing::Version80, logical, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Check(c.target, c.source), c.expected);
    }
}

TEST_F(VersionInfoCheckerTest, ASmallIntegerConstantBecomesInt16OnAnOldTarget) {
    EXPECT_EQ(Check(Version70, Program("Цел16 n\n", "n = -1\n")), Lines{});
    EXPECT_NE(Statement(0).find("type=306"), std::string::npos) << Statement(0);
}

TEST_F(VersionInfoCheckerTest, AnIntegerConstantForARealVariableBecomesAReal) {
    EXPECT_EQ(Check(Version70, Program("Вещ32 r\n", "r = 5\n")), Lines{});
    EXPECT_NE(Statement(0).find("RealConstant 5"), std::string::npos) << Statement(0);
}

} // namespace
} // namespace analysis
