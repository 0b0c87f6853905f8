// Pass 7 over small sources after passes 1 and 2, on targets of run-time versions 7.0, 7.1 and 8.0 and on a target
// the version table does not know.

#include "compiler/analysis/AttributeTypeSource.h"
#include "compiler/analysis/ConstantExpressionsCalculator.h"
#include "compiler/analysis/LibrarianCache.h"
#include "compiler/analysis/SemanticAnalyzer.h"
#include "compiler/analysis/VersionInfoChecker_v2_2.h"
#include "compiler/frontend/NodeFactory.h"
#include "compiler/frontend/Parser.h"
#include "compiler/frontend/SyntaxTree.h"
#include "compiler/frontend/TranslationContext.h"
#include "compiler/frontend/tests/TemporaryFolder.h"
#include "compiler/frontend/tests/TranscriptSink.h"
#include "compiler/frontend/tests/TreeDump.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace analysis {
namespace {

using Lines = std::vector<std::string>;

constexpr int Version70 = 5;
constexpr int Version71 = 9;
constexpr int Version80 = 14;
constexpr int UnknownVersion = 99;

class NoAttributes : public AttributeTypeSource {
public:
    std::optional<int> AttributeValueType(int, int32_t) const override { return std::nullopt; }
};

class VersionInfoCheckerTest : public ::testing::Test {
protected:
    // Passes 1, 2 and 7 as the pipeline runs them; the messages of pass 7 alone, each as "(line,0) id: text".
    Lines Check(int targetCode, const std::string& text) {
        frontend::testing::TranscriptSink sink;
        frontend::TranslationContext context{&sink};
        frontend::TranslationContext::Scope scope{context};
        frontend::ProjectSettings settings;
        EXPECT_TRUE(settings.Read(folder.WriteAnsi("project.fbp", "[PROJECT]\nversion=7\ntarget_rts=3\ntarget_os=1\n"
                                                                  "target_ver=" +
                                                                      std::to_string(targetCode) + "\nfiles=0\n")));
        EXPECT_TRUE(frontend::ParseFile(folder.WriteAnsi("source.lg", text), factory));
        ConstantExpressionsCalculator calculator(settings);
        factory.GetProject().Accept(calculator);
        const LibrarianCache catalogue(settings.Target());
        SemanticAnalyzer analyzer(settings, catalogue, &attributes);
        factory.GetProject().Accept(analyzer);
        EXPECT_EQ(sink.lines, Lines{}) << text;
        VersionInfoChecker_v2_2 checker(settings);
        factory.GetProject().Accept(checker);
        Lines lines;
        for (const std::string& line : sink.lines)
            lines.push_back(line.substr(line.find(".lg") + 3));
        return lines;
    }

    std::string Statement(std::size_t index) {
        auto& program = static_cast<frontend::Program&>(*factory.GetProject().programs.at(0));
        auto& block = static_cast<frontend::StatementBlock&>(*program.body);
        return frontend::testing::DumpTree(
            static_cast<frontend::StatementList&>(*block.statements).elements.at(index).get());
    }

    frontend::testing::TemporaryFolder folder;
    frontend::NodeFactory factory;
    NoAttributes attributes;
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
        {"wide types on 8.0", Version80, wide, {}},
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
        {"logical operands on 8.0", Version80, logical, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        factory.GetProject().programs.clear();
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
