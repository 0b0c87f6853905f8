// What the code generator records per unit beyond the code: the variables each unit of a program accesses, and
// the unit's file as the one its errors name. Sources are parsed from files of their own, as a translation does.

#include "compiler/analysis/ConstantExpressionsCalculator.h"
#include "compiler/analysis/LibrarianCache.h"
#include "compiler/analysis/SemanticAnalyzer.h"
#include "compiler/codegen/CodeGenerator.h"
#include "compiler/frontend/NodeFactory.h"
#include "compiler/frontend/Parser.h"
#include "compiler/frontend/ProjectSettings.h"
#include "compiler/frontend/TranslationContext.h"
#include "compiler/frontend/tests/SourceFolder.h"
#include "compiler/frontend/tests/TranscriptSink.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace codegen {
namespace {

using Lines = std::vector<std::string>;

class CodeGeneratorUnitsTest : public ::testing::Test {
protected:
    // Passes 1 and 2 over the files (parsed in the order given), then the generator for a workstation of version
    // 8.0; changeTree may alter the analysed tree first. The messages of the generator.
    Lines Generate(const std::vector<std::pair<std::string, std::string>>& files,
                   const std::function<void(frontend::Project&)>& changeTree = {}) {
        EXPECT_TRUE(settings.Read(folder.WriteAnsi(
            "project.fbp", "[PROJECT]\nversion=7\ntarget_rts=4\ntarget_os=1\ntarget_ver=14\nfiles=0\n")));
        for (const auto& [name, text] : files) {
            EXPECT_TRUE(frontend::ParseFile(folder.WriteAnsi(name, text), factory)) << name;
        }
        analysis::ConstantExpressionsCalculator calculator(settings);
        factory.GetProject().Accept(calculator);
        const analysis::LibrarianCache catalogue(settings.Target());
        analysis::SemanticAnalyzer analyzer(settings, catalogue, nullptr);
        factory.GetProject().Accept(analyzer);
        EXPECT_EQ(sink.lines, Lines{});
        if (changeTree) {
            changeTree(factory.GetProject());
        }
        generator = std::make_unique<CodeGenerator>(settings, catalogue, nullptr, "", folder.Path());
        factory.GetProject().Accept(*generator);
        return sink.lines;
    }

    frontend::testing::SourceFolder folder;
    frontend::testing::TranscriptSink sink{folder.Path()};
    frontend::TranslationContext context{&sink};
    frontend::TranslationContext::Scope scope{context};
    frontend::ProjectSettings settings;
    frontend::NodeFactory factory;
    std::unique_ptr<CodeGenerator> generator;
};

// Only the units the program uses are listed, each with what it accesses; a unit accessing nothing is left out.
TEST_F(CodeGeneratorUnitsTest, TheAccessesOfTheProgramsUnitsGoToTheDebugInformation) {
    EXPECT_EQ(Generate({{"main.lg", "Программа P\nНачало\nПеременные\nНачало\nВещ x\nВещ m[3]\nКонец\n"
                                    "x = ВА1 + m[2]\nQ\nПусто\nКонец\n"},
                        {"units.lg", "Процедура Q\nНачало\nПеременные\nНачало\nЦел n\nКонец\nn = 1\nДВ2 = 1\nКонец\n"
                                     "Процедура Пусто\nНачало\nКонец\n"
                                     "Процедура R\nНачало\nПеременные\nНачало\nЦел z\nКонец\nz = 1\nКонец\n"}}),
              Lines{});
    std::map<std::string, std::set<std::string>> accesses;
    for (const auto& [unit, names] : generator->DebugInfo().UnitVariables()) {
        accesses[unit] = std::set<std::string>(names.begin(), names.end());
    }
    EXPECT_EQ(accesses,
              (std::map<std::string, std::set<std::string>>{{"P", {"m[2]", "x", "ва1"}}, {"Q", {"n", "дв2"}}}));
}

// А's variable loses its declaration after the analysis, so the generator fails in А, whose file was parsed
// first: the error names that file, not the one the analysis ended in.
TEST_F(CodeGeneratorUnitsTest, AnErrorNamesTheFileOfItsUnit) {
    const auto renameInA = [](frontend::Project& project) {
        auto& program = static_cast<frontend::Program&>(*project.programs.at(0));
        auto& block = static_cast<frontend::StatementBlock&>(*program.body);
        auto& statement = static_cast<frontend::AssignmentStatement&>(
            *static_cast<frontend::NodeList&>(*block.statements).elements.at(0));
        static_cast<frontend::Identifier&>(*static_cast<frontend::Variable&>(*statement.target).name).name = "нет";
    };
    EXPECT_EQ(Generate({{"а.lg", "Программа А\nНачало\nПеременные\nНачало\nЦел x\nКонец\nx = 1\nКонец\n"},
                        {"б.lg", "Программа Б\nНачало\nКонец\n"}},
                       renameInA),
              Lines{"error $DIR/а.lg(7,0) 57: Ошибка генерации кода."});
}

} // namespace
} // namespace codegen
