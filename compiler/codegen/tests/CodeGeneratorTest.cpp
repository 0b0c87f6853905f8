// Whole programs through constant folding, semantic analysis and code generation, compared as listings of the
// code files written.

#include "compiler/codegen/CodeGenerator.h"

#include "compiler/analysis/ConstantExpressionsCalculator.h"
#include "compiler/analysis/LibrarianCache.h"
#include "compiler/analysis/SemanticAnalyzer.h"
#include "compiler/analysis/tests/LibraryFolder.h"
#include "compiler/codegen/CodeFileDisassembler.h"
#include "compiler/frontend/NodeFactory.h"
#include "compiler/frontend/Parser.h"
#include "compiler/frontend/ProjectSettings.h"
#include "compiler/frontend/TranslationContext.h"
#include "compiler/frontend/tests/SourceFolder.h"
#include "compiler/frontend/tests/TranscriptSink.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>

namespace codegen {
namespace {

using Bytes = std::vector<std::uint8_t>;

class CodeGeneratorTest : public ::testing::Test {
protected:
    // Translates the sources for the target and returns the messages; the files go to the test's folder.
    // beforeGeneration may change the analysed tree.
    std::vector<std::string> Translate(const std::vector<std::string>& sources, int rts = common::StationRts,
                                       const std::string& dictionaries = "", const std::string& programName = "",
                                       const std::function<void(frontend::Project&)>& beforeGeneration = {}) {
        const std::string project =
            folder.WriteAnsi("project.fbp", "[PROJECT]\nversion=7\ntarget_rts=" + std::to_string(rts) +
                                                "\ntarget_os=1\ntarget_ver=17\nfiles=0\n" + dictionaries);
        EXPECT_TRUE(settings.Read(project));
        for (const std::string& source : sources) {
            EXPECT_TRUE(frontend::ParseString(source, factory)) << source;
        }
        analysis::ConstantExpressionsCalculator calculator(settings);
        factory.GetProject().Accept(calculator);
        const analysis::LibrarianCache catalogue(settings.Target());
        if (context.ErrorCount() == 0) {
            analysis::SemanticAnalyzer analyzer(settings, catalogue, nullptr);
            factory.GetProject().Accept(analyzer);
        }
        EXPECT_EQ(context.ErrorCount(), 0u) << ::testing::PrintToString(sink.lines);
        if (beforeGeneration) {
            beforeGeneration(factory.GetProject());
        }
        generator = std::make_unique<CodeGenerator>(settings, catalogue, nullptr, programName, folder.Path() + "/");
        factory.GetProject().Accept(*generator);
        return sink.lines;
    }

    std::string Listing(const std::string& program) const {
        return CodeFileDisassembler::DisassembleFile(folder.Path() + "/" + program + ".out");
    }

    // The listing of the code alone.
    std::string Code(const std::string& program) const {
        const std::string listing = Listing(program);
        const std::size_t code = listing.find("code:\n") + 6;
        return listing.substr(code, listing.find("data:") - code);
    }

    Bytes FileBytes(const std::string& name) const {
        std::ifstream file(folder.Path() + "/" + name, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    // The target of the project file when not the one Translate makes from its code.
    std::string targetLines;
    frontend::testing::TranscriptSink sink;
    frontend::TranslationContext context{&sink};
    frontend::TranslationContext::Scope scope{context};
    frontend::testing::SourceFolder folder;
    frontend::ProjectSettings settings;
    frontend::NodeFactory factory;
    std::unique_ptr<CodeGenerator> generator;
};

TEST_F(CodeGeneratorTest, EmptyProgramJumpsToItsEnd) {
    Translate({"Программа П\nНачало\nКонец\n"});
    const Bytes file = FileBytes("П.out");
    ASSERT_EQ(file.size(), 256u + 32 + 8);
    EXPECT_EQ(Bytes(file.begin() + 256 + 32, file.end()), (Bytes{0x32, 0, 1, 0, 0, 0, 0x39, 0}));
    EXPECT_EQ(Listing("П"), "format 2, data words 0, run-time system 4, fields 0 0\n"
                            "code:\n0: JMP 1\n1: END\n"
                            "data:\n");
    EXPECT_TRUE(std::filesystem::exists(folder.Path() + "/П.deb"));
}

TEST_F(CodeGeneratorTest, AssignmentsComputeStraightIntoTheirTarget) {
    Translate({"Программа П\nНачало\nПеременные\nНачало\nЦел x\nЦел y\nЦел32 w\nКонец\n"
               "x = y + 1\nx = y\nw = y * 70000\nКонец\n"});
    // Constants: 1 at word 0, 70000 at 1 and 2; then x at 3, y at 4, w at 5 and 6. The product is computed as INT32,
    // for which y is converted into a temporary first.
    EXPECT_EQ(Code("П"), "0: JMP 1\n"
                         "1: ADD_I16 33(3), 33(4), 33(0)\n"
                         "2: MOV_I16_DD 33(3), 33(4)\n"
                         "3: CVT_I16_I32 33(7), 33(4)\n"
                         "4: MUL_I32 33(5), 33(7), 33(1)\n"
                         "5: END\n");
}

TEST_F(CodeGeneratorTest, ComparisonsGreaterThanSwapTheirOperands) {
    Translate({"Программа П\nНачало\nПеременные\nНачало\nЦел a\nЦел b\nЛог c\nКонец\n"
               "c = a > b\nc = a >= b\nc = a < b\nКонец\n"});
    EXPECT_EQ(Code("П"), "0: JMP 1\n"
                         "1: LT_I16 33(2), 33(1), 33(0)\n"
                         "2: LE_I16 33(2), 33(1), 33(0)\n"
                         "3: LT_I16 33(2), 33(0), 33(1)\n"
                         "4: END\n");
}

TEST_F(CodeGeneratorTest, RealConstantsTakeTheirTypesCells) {
    Translate({"Программа П\nНачало\nПеременные\nНачало\nВещ64 r\nВещ32 f\nКонец\nr = 1\nf = 0.5\nКонец\n"});
    EXPECT_EQ(Listing("П"), "format 2, data words 12, run-time system 4, fields 0 0\n"
                            "code:\n0: JMP 1\n1: MOV_R64_DD 33(6), 33(0)\n2: MOV_R32_DD 33(10), 33(4)\n3: END\n"
                            "data: 0 0 0 16368 0 16128\n");
}

TEST_F(CodeGeneratorTest, EqualConstantsShareOneCell) {
    Translate({"Программа П\nНачало\nПеременные\nНачало\nЛог l\nЦел8 e\nЦел16 s\nЦел32 w\nКонец\n"
               "l = 1\ne = 1\ns = 1\nw = 70000\nКонец\n"});
    EXPECT_EQ(Listing("П"), "format 2, data words 8, run-time system 4, fields 0 0\n"
                            "code:\n0: JMP 1\n"
                            "1: MOV_B_DD 33(3), 33(0)\n2: MOV_I8_DD 33(4), 33(0)\n3: MOV_I16_DD 33(5), 33(0)\n"
                            "4: MOV_I32_DD 33(6), 33(1)\n5: END\n"
                            "data: 1 4464 1\n");
}

TEST_F(CodeGeneratorTest, ProjectVariablesByIdOnFirstUseWhateverTheirCase) {
    const std::string dictionaries = "[VARIABLES]\ntable_id=320\ncount=1\n"
                                     "var1_id=1\nvar1_name=Speed\nvar1_type=REAL32\nvar1_value=2.5\n"
                                     "var1_dimension=0\n";
    Translate({"Программа П\nНачало\nПеременные\nНачало\nВещ32 v\nКонец\nSpeed = v\nSPEED = v\nv = speed\nКонец\n"},
              common::StationRts, dictionaries);
    const std::string listing = Listing("П");
    EXPECT_NE(listing.find("1: MOV_R32_DD 35(1, 0), 33(0)\n2: MOV_R32_DD 35(1, 0), 33(0)\n"
                           "3: MOV_R32_DD 33(0), 35(1, 0)\n"),
              std::string::npos)
        << listing;
    EXPECT_NE(listing.find("global 1 \"Speed\" type 4 = 4:2.5\n"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("global 2"), std::string::npos) << listing;
}

TEST_F(CodeGeneratorTest, ForLoopWithIndexedArrayAndTimers) {
    Translate({"Программа П\nНачало\nПеременные\nНачало\nЦел A[4]\nКонец\n"
               "Для i [1...4] {\nA[i] = 0\nВкл ТС[i]\n}\nВыкл ТС5\nКонец\n"});
    // Constants in walk order: the array size 4 at 0, the value table 1..4 at 1, the counter's 1 at 5 (the loop's
    // count shares the 4), 0 at 6; then A at 7, the counter at 11, the test at 12 and i at 13.
    EXPECT_EQ(Listing("П"), "format 2, data words 14, run-time system 4, fields 0 0\n"
                            "code:\n"
                            "0: JMP 1\n"
                            "1: MOV_I16_DD 33(11), 33(5)\n"
                            "2: LT_I16 33(12), 33(0), 33(11)\n"
                            "3: JMPT_D 9, 33(12)\n"
                            "4: MOV_I16_DO 33(13), 34(1, 1)[33(11)]\n"
                            "5: MOV_I16_OD 34(1, 7)[33(13)], 33(6)\n"
                            "6: TSTART_O 28(1)[33(13)]\n"
                            "7: ADD_I16 33(11), 33(11), 33(5)\n"
                            "8: JMP 2\n"
                            "9: TSTOP_D 27(5)\n"
                            "10: END\n"
                            "data: 4 1 2 3 4 1 0\n"
                            "range 1: 1 +4\n");
}

TEST_F(CodeGeneratorTest, ValueListsInsideEarlierTablesAreShared) {
    Translate({"Программа П\nНачало\nПеременные\nНачало\nЦел x\nКонец\n"
               "Для i [1...4] {\nx = i\n}\nДля j [2, 3] {\nx = j\n}\nКонец\n"});
    const std::string listing = Listing("П");
    EXPECT_NE(listing.find("range 1: 0 +4\nrange 2: 1 +2\n"), std::string::npos) << listing;
}

TEST_F(CodeGeneratorTest, FunctionParametersAreLaidOutByType) {
    Translate({"Программа П\nНачало\nПеременные\nНачало\nЛог x\nКонец\nx = F(1.5, 2, 3.5)\nКонец\n",
               "Функция F\nВходные_Переменные\nНачало\nВещ32 a\nЦел16 b\nВещ32 c\nКонец\n"
               "Выходные_Переменные\nНачало\nЛог r\nКонец\nНачало\nr = a < c\nКонец\n"});
    const DebugUnit& function = generator->DebugInfo().Units().at(1);
    EXPECT_EQ(function.name, "F");
    const std::uint32_t base = function.locals.at("b").offset;
    EXPECT_EQ(function.locals.at("a").offset, base + 1);
    EXPECT_EQ(function.locals.at("c").offset, base + 3);
    EXPECT_EQ(function.locals.at("r").offset, base + 5);
    EXPECT_EQ(base, 5u); // after the constants 1.5, 2 and 3.5
    // Each argument is computed straight into its input cell; the result is moved from the output cell.
    EXPECT_EQ(Code("П"), "0: JMP 1\n"
                         "1: MOV_R32_DD 33(6), 33(0)\n"
                         "2: MOV_I16_DD 33(5), 33(2)\n"
                         "3: MOV_R32_DD 33(8), 33(3)\n"
                         "4: GOSUB 7, 11\n"
                         "5: MOV_B_DD 33(13), 33(10)\n"
                         "6: END\n"
                         "7: LT_R32 33(10), 33(6), 33(8)\n"
                         "8: RETSUB 11\n");
}

TEST_F(CodeGeneratorTest, DatabaseVariablesAreWrittenThroughTheServerOnWorkstations) {
    const std::string source = "Программа П\nНачало\nВА3 = 1.5\nПВ3 = 1\nКонец\n";
    Translate({source}, common::StationRts);
    const std::string workstation = Code("П");
    EXPECT_NE(workstation.find(": MOV_R32_OD 1(3)"), std::string::npos) << workstation;
    EXPECT_NE(workstation.find(": MOV_R32_DD 21(3)"), std::string::npos) << workstation;
}

TEST_F(CodeGeneratorTest, DatabaseVariablesAreWrittenInPlaceOnControllers) {
    Translate({"Программа П\nНачало\nВА3 = 1.5\nКонец\n"}, common::ControllerRts);
    EXPECT_NE(Code("П").find(": MOV_R32_DD 1(3)"), std::string::npos) << Code("П");
}

TEST_F(CodeGeneratorTest, RequestedProgramIsMatchedIgnoringCase) {
    Translate({"Программа Main\nНачало\nКонец\n", "Программа Other\nНачало\nКонец\n"}, common::StationRts, "", "main");
    EXPECT_TRUE(std::filesystem::exists(folder.Path() + "/Main.out"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/Other.out"));
    EXPECT_EQ(generator->ProgramsGenerated(), 1u);
}

} // namespace
} // namespace codegen

namespace codegen {
namespace {

TEST_F(CodeGeneratorTest, MultipleAssignmentKeepsTheResultsItNames) {
    Translate({"Программа П\nНачало\nПеременные\nНачало\nЦел a\nЦел b\nКонец\n(a, , b) = F()\nКонец\n",
               "Функция F\nВходные_Переменные\nНачало\nКонец\n"
               "Выходные_Переменные\nНачало\nЦел p = 1\nЦел q\nЦел r\nКонец\nНачало\nq = p\nr = p\nКонец\n"});
    // Constant 1 at 0; p, q, r at 1, 2, 3 and F's return cell at 4; then a at 6 and b at 7.
    // The call moves every kept output into a cell of its own (8 and 9), from which the targets are stored; the
    // second output is not moved at all. F sets its output p to its initial value on entry.
    EXPECT_EQ(Code("П"), "0: JMP 1\n"
                         "1: GOSUB 7, 4\n"
                         "2: MOV_I16_DD 33(8), 33(1)\n"
                         "3: MOV_I16_DD 33(9), 33(3)\n"
                         "4: MOV_I16_DD 33(6), 33(8)\n"
                         "5: MOV_I16_DD 33(7), 33(9)\n"
                         "6: END\n"
                         "7: MOV_I16_DD 33(1), 33(0)\n"
                         "8: MOV_I16_DD 33(2), 33(1)\n"
                         "9: MOV_I16_DD 33(3), 33(1)\n"
                         "10: RETSUB 4\n");
}

TEST_F(CodeGeneratorTest, DebugInformationFollowsUnitsCallsAndLoops) {
    Translate({"Программа П\nНачало\nПеременные\nНачало\nЦел x\nКонец\nДля i [1, 2] {\nx = i\n}\nQ\nКонец\n",
               "Процедура Q\nНачало\nВыход\nКонец\n"});
    const DebugInfoModel& model = generator->DebugInfo();
    ASSERT_EQ(model.Units().size(), 2u);
    EXPECT_EQ(model.Units()[0].name, "П");
    // Constants: the value table 1, 2 at 0, the counter's 1 at 2, the count 2 at 3; Q's return cell at 4; then x at
    // 6, the loop's counter at 7, its test at 8 and i at 9.
    EXPECT_EQ(model.Units()[0].locals.at("x").offset, 6u);
    ASSERT_EQ(model.Units()[0].scopes.size(), 1u);
    EXPECT_EQ(model.Units()[0].scopes.at(0).counterOffset, 7u);
    EXPECT_EQ(model.Units()[0].scopes.at(0).names.at("i").offset, 9u);
    EXPECT_EQ(model.Units()[1].name, "Q");
    // Per point: the instruction, the source line and the facts (the low half of each tag kind). Parsed text has no
    // file name, so the file tags are empty.
    std::string points;
    for (const DebugPoint& point : model.Points()) {
        points += std::to_string(point.position) + "(" + std::to_string(point.elemType) + ")";
        for (const DebugTag& tag : point.tags) {
            points += " " + std::to_string(tag.kind & 0xFFFF);
        }
        points += "\n";
    }
    EXPECT_EQ(points, "1(7) 1\n"    // the FOR statement, in the program's file
                      "5(8) 4\n"    // the target of the body's assignment, entering the loop block
                      "5(8)\n"      // its value, moved by the same instruction
                      "6(7)\n"      // the step of the loop
                      "7(0) 5\n"    // the back jump, leaving the block
                      "8(10) 6\n"   // the procedure call
                      "9(0) 1\n"    // the end of the program, back in the caller's file
                      "10(3) 1 2\n" // RETURN, the first point of Q, entering it
                      "11(0) 3\n"); // Q's return, leaving it
}

} // namespace
} // namespace codegen

namespace codegen {
namespace {

TEST_F(CodeGeneratorTest, AnErrorEndsGenerationAfterTheProgramsFinishedBefore) {
    // Б's variable loses its declaration after the analysis: the generator finds it nowhere.
    const auto renameInB = [](frontend::Project& project) {
        auto& program = static_cast<frontend::Program&>(*project.programs.at(1));
        auto& block = static_cast<frontend::StatementBlock&>(*program.body);
        auto& statement = static_cast<frontend::AssignmentStatement&>(
            *static_cast<frontend::NodeList&>(*block.statements).elements[0]);
        static_cast<frontend::Identifier&>(*static_cast<frontend::Variable&>(*statement.target).name).name = "нет";
    };
    const std::vector<std::string> lines = Translate(
        {"Программа А\nНачало\nПВ1 = 1\nКонец\n",
         "Программа Б\nНачало\nПеременные\nНачало\nЦел x\nКонец\nx = 1\nКонец\n", "Программа В\nНачало\nКонец\n"},
        common::StationRts, "", "", renameInB);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() + "/А.out"));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() + "/А.deb"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/Б.out"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/Б.deb"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/В.out"));
    EXPECT_EQ(lines, (std::vector<std::string>{"error (7,0) 57: Ошибка генерации кода."}));
    EXPECT_EQ(generator->ProgramsGenerated(), 1u);
}

} // namespace
} // namespace codegen

namespace codegen {
namespace {

// Calls of library functions, from a library that the library core wrote into the test's data folder.
class LibraryCallTest : public CodeGeneratorTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(library.Prepare());
        library.SaveLibrary(
            "test.kli", "Тестовая",
            {
                {"Корень", "Sqrt", 1, {{"x", VT_R4, std::nullopt}}, {VT_R4}},
                {"Сумма", "", 6, {{"a", VT_I2, std::nullopt}, {"b", VT_I2, std::nullopt}}, {VT_I2}, true},
            });
        const VLTargetCode target = analysis::testing::LinuxTarget;
        targetLines = "target_rts=" + std::to_string(target.m_rts) + "\ntarget_os=" + std::to_string(target.m_os) +
                      "\ntarget_ver=" + std::to_string(target.m_ver) + "\n";
    }

    analysis::testing::LibraryFolder library;
};

TEST_F(LibraryCallTest, NamedCallsListResultsAndArgumentsLastFirst) {
    Translate({"Программа П\nНачало\nПеременные\nНачало\nВещ32 y\nЦел x\nЦел a\nКонец\n"
               "y = Sqrt(y)\nx = Сумма(a, 2, a, 3, 4)\nКонец\n"});
    // Constants 2, 3, 4 at 0, 1, 2; y at 3, x at 5, a at 6. The extra arguments get cells of their own (7, 8, 9)
    // and travel in source order; the declared ones last first.
    EXPECT_EQ(Code("П"), "0: JMP 1\n"
                         "1: CALL_NAMED \"Sqrt\" flags 0 out {4:33(3)} in {4:33(3)}\n"
                         "2: MOV_I16_DD 33(7), 33(6)\n"
                         "3: MOV_I16_DD 33(8), 33(1)\n"
                         "4: MOV_I16_DD 33(9), 33(2)\n"
                         "5: CALL_NAMED \"Сумма\" flags 1 out {2:33(5)} extra {2:33(7), 2:33(8), 2:33(9)} "
                         "in {2:33(0), 2:33(6)}\n"
                         "6: END\n");
}

} // namespace
} // namespace codegen
