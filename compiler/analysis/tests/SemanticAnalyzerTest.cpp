// Passes 1 and 2 over small sources: one fixture per message that the semantic analysis can raise, each checked
// with its id, text and line, and the types and replacements that the analysis leaves in the tree.

#include "compiler/analysis/SemanticAnalyzer.h"

#include "compiler/analysis/AttributeTypeSource.h"
#include "compiler/analysis/ConstantExpressionsCalculator.h"
#include "compiler/analysis/LibrarianCache.h"
#include "compiler/analysis/tests/MessageFixtures.h"
#include "compiler/frontend/NodeFactory.h"
#include "compiler/frontend/Parser.h"
#include "compiler/frontend/SyntaxTree.h"
#include "compiler/frontend/TranslationContext.h"
#include "compiler/frontend/tests/SourceFolder.h"
#include "compiler/frontend/tests/TranscriptSink.h"
#include "compiler/frontend/tests/TreeDump.h"

#include <map>

namespace analysis {
namespace {

using testing::ArgumentSpec;
using testing::FunctionSpec;
using Lines = std::vector<std::string>;

// Attribute 1 of "ва" is a real, attribute 2 a four-byte integer; no other attribute exists.
class SampleAttributes : public AttributeTypeSource {
public:
    std::optional<int> AttributeValueType(int dbVarKind, int32_t attributeNumber) const override {
        if (dbVarKind == 0x200 && attributeNumber == 1) {
            return VT_R4;
        }
        if (dbVarKind == 0x200 && attributeNumber == 2) {
            return VT_I4;
        }
        return std::nullopt;
    }
};

// One translation: its own messages, project file and tree.
struct Translation {
    explicit Translation(const std::string& folder) : sink(folder) {}

    frontend::testing::TranscriptSink sink;
    frontend::TranslationContext context{&sink};
    frontend::TranslationContext::Scope scope{context};
    frontend::ProjectSettings settings;
    frontend::NodeFactory factory;
};

class SemanticAnalyzerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(library.Prepare());
        library.SaveLibrary("test.kli", "Тестовая", testing::SampleLibrary());
    }

    // Reads the project with the given dictionary sections, parses the sources and runs passes 1 and 2 as the
    // pipeline does: the analysis runs only when the folding counted no error.
    std::unique_ptr<Translation> Translate(const std::vector<std::string>& sourcePaths,
                                           const std::string& dictionaries = testing::Globals) {
        auto translation = std::make_unique<Translation>(folder.Path());
        const std::string project = folder.WriteAnsi(
            "project.fbp",
            "[PROJECT]\nversion=7\ntarget_rts=260\ntarget_os=514\ntarget_ver=8\nfiles=0\n" + dictionaries);
        EXPECT_TRUE(translation->settings.Read(project));
        for (const std::string& path : sourcePaths) {
            EXPECT_TRUE(frontend::ParseFile(path, translation->factory)) << path;
        }
        ConstantExpressionsCalculator calculator(translation->settings);
        translation->factory.GetProject().Accept(calculator);
        if (translation->context.ErrorCount() == 0) {
            const LibrarianCache catalogue(translation->settings.Target());
            SemanticAnalyzer analyzer(translation->settings, catalogue, &attributes);
            translation->factory.GetProject().Accept(analyzer);
        }
        return translation;
    }

    std::unique_ptr<Translation> TranslateText(const std::string& text,
                                               const std::string& dictionaries = testing::Globals) {
        return Translate({folder.WriteAnsi("source.lg", text)}, dictionaries);
    }

    static std::string Fixture(const std::string& name) { return std::string(FIXTURES) + "/" + name + ".lg"; }

    static frontend::StatementList& Statements(Translation& translation, std::size_t unit = 0) {
        auto& program = static_cast<frontend::ProgramUnit&>(*translation.factory.GetProject().programs.at(unit));
        return static_cast<frontend::StatementList&>(*static_cast<frontend::StatementBlock&>(*program.body).statements);
    }

    static std::string Dump(Translation& translation, std::size_t statement) {
        return frontend::testing::DumpTree(Statements(translation).elements.at(statement).get());
    }

    testing::LibraryFolder library;
    frontend::testing::SourceFolder folder;
    SampleAttributes attributes;
};

TEST_F(SemanticAnalyzerTest, EveryMessageOfTheAnalysisAtItsLine) {
    for (const auto& [fixture, expected] : testing::MessageFixtures()) {
        const auto translation = Translate({Fixture(fixture)});
        Lines lines;
        for (const std::string& line : translation->sink.lines) {
            lines.push_back(line.substr(line.find(".lg") + 3));
        }
        EXPECT_EQ(lines, expected) << fixture;
    }
}

TEST_F(SemanticAnalyzerTest, LeavesResolvedOperandsAndTypesInTheTree) {
    const auto translation = TranslateText("Программа P\nНачало\nКонстанты\nНачало\nЦел K = 7\nЦел M = -1\nКонец\n"
                                           "Переменные\nНачало\nЦел16 n\nВещ r\nВещ64 d\nЛог b\nВещ32 e = 5\n"
                                           "Цел16 f = 5\nКонец\n"
                                           "n = n + 1\n"
                                           "r = n + 1.5\n"
                                           "d = d + 1.5\n"
                                           "n = -b\n"
                                           "n = k\n"
                                           "r = уровень\n"
                                           "Для i [1...3] {\nn = i\n}\n"
                                           "Конец\n");
    EXPECT_EQ(translation->sink.lines, Lines{});
    const auto& program = static_cast<frontend::Program&>(*translation->factory.GetProject().programs.at(0));
    const auto& block = static_cast<frontend::StatementBlock&>(*program.body);
    // The folding types a negated 1 as Цел8; the constant still takes its declared type.
    EXPECT_EQ(frontend::testing::DumpTree(block.constants->elements.at(1).get()),
              "(ConstantInfo type=306 (Identifier \"M\") (IntegerConstant -1 type=306))");
    EXPECT_EQ(frontend::testing::DumpTree(block.variables->elements.at(4).get()),
              "(VariableInfo type=313 (Identifier \"e\") (RealConstant 5 type=313))");
    EXPECT_EQ(frontend::testing::DumpTree(block.variables->elements.at(5).get()),
              "(VariableInfo type=306 (Identifier \"f\") (IntegerConstant 5 type=306))");
    const std::string expected[] = {
        // The constant takes the type of the other operand.
        "(AssignmentStatement (Variable type=306 (Identifier \"n\")) (BinaryOperator op=Plus type=306 (Variable "
        "type=306 (Identifier \"n\")) (IntegerConstant 1 type=306)))",
        // A typeless real beside an integer stays typeless and is taken as the narrowest real; beside a real it takes
        // that real's type.
        "(AssignmentStatement (Variable type=313 (Identifier \"r\")) (BinaryOperator op=Plus type=313 (Variable "
        "type=306 (Identifier \"n\")) (RealConstant 1.5 type=0)))",
        "(AssignmentStatement (Variable type=314 (Identifier \"d\")) (BinaryOperator op=Plus type=314 (Variable "
        "type=314 (Identifier \"d\")) (RealConstant 1.5 type=314)))",
        "(AssignmentStatement (Variable type=306 (Identifier \"n\")) (UnaryOperator op=Minus type=305 (Variable "
        "type=303 (Identifier \"b\"))))",
        // The unit's constant in another letter case, which the folding left, and a project variable.
        "(AssignmentStatement (Variable type=306 (Identifier \"n\")) (IntegerConstant 7 type=306))",
        "(AssignmentStatement (Variable type=313 (Identifier \"r\")) (Variable type=313 (Identifier "
        "\"Уровень\")))",
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(Dump(*translation, i), expected[i]) << i;
    }
    EXPECT_NE(Dump(*translation, 6)
                  .find("(AssignmentStatement (Variable type=306 (Identifier \"n\")) "
                        "(ForParameterVariable (Identifier \"i\")))"),
              std::string::npos)
        << Dump(*translation, 6);
}

// A name used in another case than declared stands in the tree as declared (the reports and regenerated sources show
// it so) at the place of its use; a loop variable keeps the spelling of its use.
TEST_F(SemanticAnalyzerTest, OperandsAreSpeltAsDeclaredAtThePlaceOfUse) {
    const auto translation = TranslateText("Программа P\nНачало\nПеременные\nНачало\nЦел16 Итог\nКонец\n"
                                           "ИТОГ = итог + 1\n"
                                           "Для i [1...3] {\nИтог = I\n}\n"
                                           "Конец\n");
    EXPECT_EQ(translation->sink.lines, Lines{});
    EXPECT_EQ(Dump(*translation, 0), "(AssignmentStatement (Variable type=306 (Identifier \"Итог\")) (BinaryOperator "
                                     "op=Plus type=306 (Variable type=306 (Identifier \"Итог\")) (IntegerConstant 1 "
                                     "type=306)))");
    EXPECT_NE(Dump(*translation, 1).find("(ForParameterVariable (Identifier \"I\"))"), std::string::npos)
        << Dump(*translation, 1);
    const auto& assignment =
        static_cast<const frontend::AssignmentStatement&>(*Statements(*translation).elements.at(0));
    const auto& target = static_cast<const frontend::Variable&>(*assignment.target);
    EXPECT_EQ(target.pos1, 7);
    EXPECT_EQ(target.name->pos1, 7);
}

TEST_F(SemanticAnalyzerTest, CallsGetTheirTypesDefaultsAndNumbers) {
    const auto translation = TranslateText("Программа P\nНачало\nПеременные\nНачало\nЦел16 n\nВещ r\nСтр s\nКонец\n"
                                           "n = Смесь(1, , 3)\n"
                                           "СообщениеОператору(\"т\", n, r, 1)\n"
                                           "n = Сумма(1, 2, 300)\n"
                                           "n = Счётчик()\n"
                                           "n = A(, 5)\n"
                                           "(s) = Текст()\n"
                                           "n = Сумма(1, r)\n"
                                           "Конец\n"
                                           "Алгоблок A\nВходные_Переменные\nНачало\nЦел v\nКонец\n"
                                           "Выходные_Переменные\nНачало\nЦел r\nКонец\nНачало\nr = v\nКонец\n");
    EXPECT_EQ(translation->sink.lines, (Lines{"error $DIR/source.lg(15,0) 27: Несоответствие типов данных при "
                                              "передаче параметров функции."}));
    const std::string expected[] = {
        // The omitted argument gets the library's default; a real argument takes an integer constant as a real.
        "(AssignmentStatement (Variable type=306 (Identifier \"n\")) (FunctionCall results=[306] "
        "arguments=[306,306,314] (Identifier \"Смесь\") (FunctionInputList (IntegerConstant 1 type=306) "
        "(IntegerConstant 5 type=306) (RealConstant 3 type=314))))",
        // A message function takes its extra values with their own types.
        "(FunctionCall results=[] arguments=[304,306,313,303] (Identifier \"СообщениеОператору\") "
        "(FunctionInputList (StringConstant \"т\") (Variable type=306 (Identifier \"n\")) (Variable type=313 "
        "(Identifier \"r\")) (IntegerConstant 1 type=0)))",
        // Another function with an open count takes them as its last argument.
        "(AssignmentStatement (Variable type=306 (Identifier \"n\")) (FunctionCall results=[306] "
        "arguments=[306,306,306] (Identifier \"Сумма\") (FunctionInputList (IntegerConstant 1 type=306) "
        "(IntegerConstant 2 type=306) (IntegerConstant 300 type=306))))",
        // The instance number stays to be supplied later.
        "(AssignmentStatement (Variable type=306 (Identifier \"n\")) (FunctionCall results=[306] arguments=[306] "
        "(Identifier \"Счётчик\") (FunctionInputList (Empty))))",
        "(AssignmentStatement (Variable type=306 (Identifier \"n\")) (FunctionCall results=[306] "
        "arguments=[306,306] (Identifier \"A\") (FunctionInputList (Empty) (IntegerConstant 5 type=306))))",
        // A string default survives the catalogue.
        "(AssignmentStatement (FunctionReturnList (Variable type=304 (Identifier \"s\"))) (FunctionCall "
        "results=[304] arguments=[304] (Identifier \"Текст\") (FunctionInputList (StringConstant \"пусто\"))))",
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(Dump(*translation, i), expected[i]) << i;
    }
}

TEST_F(SemanticAnalyzerTest, AProjectNameOfALibraryFunctionEndsThePassAtOnce) {
    const auto translation = TranslateText("Программа P\nНачало\nx = 1\nКонец\n",
                                           "[VARIABLES]\ntable_id=320\ncount=1\n"
                                           "var1_id=1\nvar1_name=SQRT\nvar1_type=REAL32\nvar1_value=0\n"
                                           "var1_dimension=0\n");
    EXPECT_EQ(translation->sink.lines, (Lines{"error $DIR/project.fbp(0,0) 6: Идентификатор 'SQRT', используемый "
                                              "при объявлении переменной, не является уникальным."}));
}

// A global array's elements are indexed by 16-bit numbers in the code the run-time systems load: the project may
// declare the most they hold, and an array of one more ends the pass at its declaration.
TEST_F(SemanticAnalyzerTest, AProjectArrayLargerThanTheRunTimeSystemsHoldEndsThePassAtOnce) {
    const auto project = [](int dimension) {
        return "[VARIABLES]\ntable_id=320\ncount=1\nvar1_id=7\nvar1_name=Таблица\nvar1_type=INT16\n"
               "var1_dimension=" +
               std::to_string(dimension) + "\n";
    };
    const std::string program = "Программа P\nНачало\nТаблица[1] = 1\nКонец\n";
    EXPECT_EQ(TranslateText(program, project(65535))->sink.lines, Lines{});
    EXPECT_EQ(TranslateText(program, project(65536))->sink.lines,
              (Lines{"error $DIR/project.fbp(320,7) 102: Количество элементов массива 'Таблица' превышает "
                     "максимально допустимое значение 65535."}));
}

} // namespace
} // namespace analysis
