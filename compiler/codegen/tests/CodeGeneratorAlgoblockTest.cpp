// Converted algoblocks in the code generator: on run times from 7.11 on the outputs and locals of an algoblock are
// restored as blocks before its body and saved after it, one block per data type; older run times get plain code
// with the state calls of the conversion.

#include "compiler/analysis/ConstantExpressionsCalculator.h"
#include "compiler/analysis/LibrarianCache.h"
#include "compiler/analysis/SemanticAnalyzer.h"
#include "compiler/codegen/CodeFileDisassembler.h"
#include "compiler/codegen/CodeGenerator.h"
#include "compiler/codegen/tests/CodegenTestSupport.h"
#include "compiler/frontend/NodeFactory.h"
#include "compiler/frontend/Parser.h"
#include "compiler/frontend/ProjectSettings.h"
#include "compiler/frontend/TranslationContext.h"
#include "compiler/frontend/tests/SourceFolder.h"
#include "compiler/frontend/tests/TranscriptSink.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>

namespace codegen {
namespace {

// Target codes: run-time versions 7.1, 7.11 and 8.0.
constexpr int Version71 = 9;
constexpr int Version711 = 12;
constexpr int Version80 = 14;

class CodeGeneratorAlgoblockTest : public ::testing::Test {
protected:
    // Passes 1 and 2 and the generator for a workstation of the target code, on a tree of its own; the messages.
    // With callsRecordedBefore the generator is given the calls as the map reports record them, before it
    // transforms the tree.
    std::vector<std::string> Translate(const std::string& source, int targetCode, bool callsRecordedBefore = false) {
        EXPECT_TRUE(settings.Read(folder.WriteAnsi("project.fbp", "[PROJECT]\nversion=7\ntarget_rts=4\ntarget_os=1\n"
                                                                  "target_ver=" +
                                                                      std::to_string(targetCode) + "\nfiles=0\n")));
        sink.lines.clear();
        generator.reset();
        factory = std::make_unique<frontend::NodeFactory>();
        frontend::Project& project = factory->GetProject();
        EXPECT_TRUE(frontend::ParseString(source, *factory)) << source;
        analysis::ConstantExpressionsCalculator calculator(settings);
        project.Accept(calculator);
        const analysis::LibrarianCache catalogue(settings.Target());
        analysis::SemanticAnalyzer analyzer(settings, catalogue, nullptr);
        project.Accept(analyzer);
        EXPECT_EQ(sink.lines, std::vector<std::string>{});
        std::optional<analysis::ProjectCallGraph> callGraph;
        if (callsRecordedBefore) {
            callGraph.emplace(project);
        }
        generator = std::make_unique<CodeGenerator>(settings, catalogue, nullptr, "", folder.Path() + "/",
                                                    std::move(callGraph));
        project.Accept(*generator);
        return sink.lines;
    }

    // The listing of the code of program P.
    std::string Code() const {
        const std::string listing = CodeFileDisassembler::DisassembleFile(folder.Path() + "/P.out");
        const std::size_t code = listing.find("code:\n") + 6;
        return listing.substr(code, listing.find("data:") - code);
    }

    frontend::testing::TranscriptSink sink;
    frontend::TranslationContext context{&sink};
    frontend::TranslationContext::Scope scope{context};
    frontend::testing::SourceFolder folder;
    frontend::ProjectSettings settings;
    std::unique_ptr<frontend::NodeFactory> factory;
    std::unique_ptr<CodeGenerator> generator;
};

// Inputs k (Вещ32) after the instance number; outputs r (Цел16) and q, w (Вещ32); locals s (Цел16 = 3), f (Лог)
// and l (Цел32).
const std::string Algoblock =
    "Алгоблок A\n"
    "Входные_Переменные\nНачало\n  Вещ32 k\nКонец\n"
    "Выходные_Переменные\nНачало\n  Цел16 r\n  Вещ32 q\n  Вещ32 w\nКонец\n"
    "Начало\n"
    "  Переменные\n  Начало\n    Цел16 s = 3\n    Лог f\n    Цел32 l\n  Конец\n"
    "  Если f { Выход }\n"
    "  r = s\n"
    "Конец\n"
    "Программа P\nНачало\nПеременные\nНачало\nЦел16 v\nВещ32 x\nКонец\n(v, x, x) = A(5, 2.0)\nКонец\n";

TEST_F(CodeGeneratorAlgoblockTest, StateBlocksAroundTheBodyOnRunTimesThatKeepTheState) {
    EXPECT_EQ(Translate(Algoblock, Version711), std::vector<std::string>{});
    // A is number 2 (P, its caller, is 1). Data: the constants 2, 5, 2.0 and 3 at 0..4; the inputs n at 5 and k at
    // 6; the outputs r at 8, q at 9 and w at 11; the return cell at 13; v and x at 15 and 16; the results at 18..22;
    // the locals f, s and l from 23, in data-type order. The slot codes of the outputs are their VARIANT types
    // (VT_I2 2, VT_R4 4); those of the locals 0x100 and twice theirs (VT_BOOL 11, VT_I2 2, VT_I4 3). s is restored
    // and then given its initial value, so it starts every call with it; the RETURN lands on the saves.
    EXPECT_EQ(Code(), "0: JMP 1\n"
                      "1: CALL_NAMED \"_#convert_algoblock_num_to_unique_algoblock_num#_\" flags 0 out {2:33(5)} "
                      "in {2:33(1), 2:33(0)}\n"
                      "2: MOV_R32_DD 33(6), 33(2)\n"
                      "3: GOSUB 11, 13\n"
                      "4: MOV_I16_DD 33(18), 33(8)\n"
                      "5: MOV_R32_DD 33(19), 33(9)\n"
                      "6: MOV_R32_DD 33(21), 33(11)\n"
                      "7: MOV_I16_DD 33(15), 33(18)\n"
                      "8: MOV_R32_DD 33(16), 33(19)\n"
                      "9: MOV_R32_DD 33(16), 33(21)\n"
                      "10: END\n"
                      "11: LOAD_BLOCK 2, 2, 5, 2, 8, 1\n"
                      "12: LOAD_BLOCK 2, 4, 5, 4, 9, 4\n"
                      "13: LOAD_BLOCK 2, 278, 5, 11, 23, 1\n"
                      "14: LOAD_BLOCK 2, 260, 5, 2, 24, 1\n"
                      "15: MOV_I16_DD 33(24), 33(4)\n"
                      "16: LOAD_BLOCK 2, 262, 5, 3, 25, 2\n"
                      "17: JMPT_D 19, 33(23)\n"
                      "18: JMP 20\n"
                      "19: JMP 21\n"
                      "20: MOV_I16_DD 33(8), 33(24)\n"
                      "21: SAVE_BLOCK 2, 260, 5, 2, 24, 1\n"
                      "22: SAVE_BLOCK 2, 262, 5, 3, 25, 2\n"
                      "23: SAVE_BLOCK 2, 278, 5, 11, 23, 1\n"
                      "24: SAVE_BLOCK 2, 2, 5, 2, 8, 1\n"
                      "25: SAVE_BLOCK 2, 4, 5, 4, 9, 4\n"
                      "26: RETSUB 13\n");
}

TEST_F(CodeGeneratorAlgoblockTest, StateBlockInstructionsAreSixDwordsAfterTheOpcode) {
    Translate("Алгоблок A\nВыходные_Переменные\nНачало\n  Вещ32 q\nКонец\nНачало\n  q = 1.0\nКонец\n"
              "Программа P\nНачало\nПеременные\nНачало\nВещ32 v\nКонец\nv = A(300)\nКонец\n",
              Version711);
    // The instructions as generated; the code file codes them for these run times.
    const std::vector<std::uint8_t>& bytes = generator->Image().Code();
    // The restore of q: opcode 0xF1, A's number 2, VT_R4, the instance cell 4, VT_R4, q's cell 5 and its 2 words.
    const std::vector<std::uint8_t> restore = {0xF1, 0, 2, 0, 0, 0, 4, 0, 0, 0, 4, 0, 0,
                                               0,    4, 0, 0, 0, 5, 0, 0, 0, 2, 0, 0, 0};
    std::vector<std::uint8_t> save = restore;
    save[0] = 0xF0;
    const auto found = std::search(bytes.begin(), bytes.end(), restore.begin(), restore.end());
    ASSERT_NE(found, bytes.end()) << Code();
    EXPECT_NE(std::search(found + 1, bytes.end(), save.begin(), save.end()), bytes.end());
    EXPECT_NE(Code().find("LOAD_BLOCK 2, 4, 4, 4, 5, 2\n"), std::string::npos) << Code();
}

TEST_F(CodeGeneratorAlgoblockTest, OlderRunTimesGetTheStateCallsAndNoBlocks) {
    EXPECT_EQ(Translate(Algoblock, Version71), std::vector<std::string>{});
    const std::string code = Code();
    EXPECT_EQ(code.find("_BLOCK"), std::string::npos) << code;
    EXPECT_NE(code.find("\"_#restore_algoblock_integer_state_val#_\""), std::string::npos) << code;
    EXPECT_NE(code.find("\"_#save_algoblock_real_state_val#_\""), std::string::npos) << code;
}

// The transformations add calls of built-in functions and, from 8.0 on, take out the conversions; the units a program
// reaches stay the same, so the calls recorded before them (by the map reports) give the same files. Вторая reaches A
// and the project's own function ЦЛ, whose name is a conversion's; Лишняя is reached by no program.
TEST_F(CodeGeneratorAlgoblockTest, CallsRecordedBeforeTheTransformationsGiveTheSameFiles) {
    const std::string source =
        Algoblock +
        "Функция ЦЛ\nВходные_Переменные\nНачало\nЦел16 арг\nКонец\nВыходные_Переменные\nНачало\nЦел16 рез\nКонец\n"
        "Начало\nрез = арг + 1\nКонец\n"
        "Процедура Лишняя\nНачало\nВыход\nКонец\n"
        "Программа Вторая\nНачало\nПеременные\nНачало\nЦел16 v\nВещ32 x\nКонец\n"
        "(v, x, x) = A(, цл(v))\nКонец\n";
    const std::string files[] = {"P.out", "P.deb", "Вторая.out", "Вторая.deb"};
    for (const int targetCode : {Version71, Version711, Version80}) {
        EXPECT_EQ(Translate(source, targetCode), std::vector<std::string>{}) << targetCode;
        std::map<std::string, std::string> own;
        for (const std::string& file : files) {
            own[file] = testing::ReadBytes(folder.File(file));
            EXPECT_FALSE(own[file].empty()) << targetCode << " " << file;
        }
        EXPECT_NE(own["Вторая.deb"].find(win::Utf8ToAnsi("ЦЛ")), std::string::npos) << targetCode;
        EXPECT_EQ(own["Вторая.deb"].find(win::Utf8ToAnsi("Лишняя")), std::string::npos) << targetCode;
        EXPECT_EQ(Translate(source, targetCode, true), std::vector<std::string>{}) << targetCode;
        for (const std::string& file : files) {
            EXPECT_EQ(testing::ReadBytes(folder.File(file)), own[file]) << targetCode << " " << file;
        }
    }
}

} // namespace
} // namespace codegen
