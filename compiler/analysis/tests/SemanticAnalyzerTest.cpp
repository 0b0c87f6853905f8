// Passes 1 and 2 over small sources: one fixture per message that the semantic analysis can raise, each checked
// with its id, text and line, and the types and replacements that the analysis leaves in the tree.

#include "compiler/analysis/SemanticAnalyzer.h"

#include "compiler/analysis/AttributeTypeSource.h"
#include "compiler/analysis/ConstantExpressionsCalculator.h"
#include "compiler/analysis/LibrarianCache.h"
#include "compiler/analysis/tests/LibraryFolder.h"
#include "compiler/frontend/NodeFactory.h"
#include "compiler/frontend/Parser.h"
#include "compiler/frontend/SyntaxTree.h"
#include "compiler/frontend/TranslationContext.h"
#include "compiler/frontend/tests/TemporaryFolder.h"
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
        library.SaveLibrary(
            "test.kli", "Тестовая",
            {
                {"Корень", "Sqrt", 1, {{"x", VT_R4, std::nullopt}}, {VT_R4}},
                {"Пара", "", 2, {}, {VT_I2, VT_R4}},
                {"Тройка", "", 3, {}, {VT_I2, VT_I2, VT_I2}},
                {"Пуск", "", 4, {}, {}},
                {"СообщениеОператору", "", 5, {{"текст", VT_BSTR, std::nullopt}}, {}, true},
                {"Сумма", "", 6, {{"a", VT_I2, std::nullopt}}, {VT_I2}, true},
                {"Смесь",
                 "",
                 7,
                 {{"a", VT_I2, std::nullopt}, {"b", VT_I2, com::Variant(SHORT(5))}, {"c", VT_R8, std::nullopt}},
                 {VT_I2}},
                {"Текст", "", 8, {{"s", VT_BSTR, com::Variant("пусто")}}, {VT_BSTR}},
                {"Счётчик", "", 9, {{"номер", VT_I2, std::nullopt}}, {VT_I2}, false, true},
            });
    }

    // Reads the project with the given dictionary sections, parses the sources and runs passes 1 and 2 as the
    // pipeline does: the analysis runs only when the folding counted no error.
    std::unique_ptr<Translation> Translate(const std::vector<std::string>& sourcePaths,
                                           const std::string& dictionaries = Globals) {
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

    std::unique_ptr<Translation> TranslateText(const std::string& text, const std::string& dictionaries = Globals) {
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

    static inline const std::string Globals = "[CONSTANTS]\ntable_id=321\ncount=1\n"
                                              "const1_id=1\nconst1_name=Предел\nconst1_type=INT16\nconst1_value=100\n"
                                              "[VARIABLES]\ntable_id=320\ncount=2\n"
                                              "var1_id=1\nvar1_name=Уровень\nvar1_type=REAL32\nvar1_value=0\n"
                                              "var1_dimension=0\n"
                                              "var2_id=2\nvar2_name=Замеры\nvar2_type=REAL32\nvar2_value=\n"
                                              "var2_dimension=8\n";

    testing::LibraryFolder library;
    frontend::testing::TemporaryFolder folder;
    SampleAttributes attributes;
};

struct FixtureCase {
    const char* fixture;
    Lines expected;
};

TEST_F(SemanticAnalyzerTest, EveryMessageOfTheAnalysisAtItsLine) {
    const FixtureCase cases[] = {
        {"algoblock-not-unique",
         {
             "(7,0) 88: Имя алгоблока 'q' не является уникальным.",
         }},
        {"array-declarations",
         {
             "(5,0) 12: При объявлении массива использован недопустимый тип данных.",
             "(6,0) 14: Недопустимый размер массива.",
             "(7,0) 13: Идентификатор 'p', используемый при объявлении массива, не является уникальным.",
         }},
        {"array-elements",
         {
             "(8,0) 15: Отсутствует объявление массива 'q'.",
             "(9,0) 16: Значение индекса выходит за пределы массива 'Замеры'.",
             "(10,0) 16: Значение индекса выходит за пределы массива 'Замеры'.",
             "(12,0) 17: Недопустимый индекс массива.",
             "(13,0) 17: Недопустимый индекс массива.",
         }},
        {"assignment-types",
         {
             "(10,0) 23: Несоответствие типов данных в операторе присваивания.",
             "(11,0) 23: Несоответствие типов данных в операторе присваивания.",
             "(12,0) 23: Несоответствие типов данных в операторе присваивания.",
             "(15,0) 23: Несоответствие типов данных в операторе присваивания.",
         }},
        {"calls",
         {
             "(9,0) 25: Отсутствует функция с именем 'Нет'.",
             "(10,0) 26: Несоответствие количества параметров, передаваемых функции.",
             "(11,0) 27: Несоответствие типов данных при передаче параметров функции.",
             "(12,0) 28: Для отсутствующего параметра функции не задано значение по умолчанию.",
             "(14,0) 29: Отсутствует процедура с именем 'Нет'.",
         }},
        {"condition",
         {
             "(7,0) 34: Условное выражение должно возвращать значение логического типа.",
             "(11,0) 18: Необъявленный идентификатор 'y'.",
         }},
        {"constant-assignment",
         {
             "(7,0) 82: Присваивание значения константе не является допустимым.",
         }},
        {"constant-not-unique",
         {
             "(5,0) 9: Идентификатор 'уровень', используемый при объявлении константы, не является уникальным.",
         }},
        {"constant-value",
         {
             "(5,0) 10: Несоответствие типов данных при задании значения константы.",
             "(6,0) 11: Константе не присвоено значение.",
         }},
        {"division-by-zero",
         {
             "(7,0) 20: Деление на ноль в арифметическом выражении.",
         }},
        {"expression-types",
         {
             "(9,0) 21: Несоответствие типов данных в выражении.",
             "(10,0) 21: Несоответствие типов данных в выражении.",
         }},
        {"for-statements",
         {
             "(12,0) 30: Оператор последовательности содержит переменную с именем 'i', не являющимся уникальным.",
             "(15,0) 31: Переменная оператора последовательности не может принимать отрицательные значения.",
             "(18,0) 32: Списки значений, принимаемых переменными оператора последовательности, должны содержать "
             "одинаковое количество элементов.",
             "(22,0) 35: Синтаксическая ошибка.",
             "(25,0) 33: Оператор ПРЕРВАТЬ использован за пределами оператора последовательности.",
         }},
        {"function-not-unique",
         {
             "(4,0) 4: Имя функции 'Корень' не является уникальным.",
         }},
        {"procedure-missing",
         {
             "(3,0) 29: Отсутствует процедура с именем 'F'.",
         }},
        {"procedure-not-unique",
         {
             "(4,0) 3: Имя процедуры 'p' не является уникальным.",
         }},
        {"program-not-unique",
         {
             "(4,0) 2: Имя программы 'а1' не является уникальным.",
         }},
        {"result-counts",
         {
             "(9,0) 22: В выражении использован недопустимый вызов функции, возвращающей несколько значений.",
             "(10,0) 86: В выражении использован недопустимый вызов функции, не возвращающей значений.",
             "(11,0) 22: В выражении использован недопустимый вызов функции, возвращающей несколько значений.",
             "(12,0) 24: Несоответствие количества значений, возвращаемых функцией, и количества переменных списка.",
             "(14,0) 23: Несоответствие типов данных в операторе присваивания.",
             "(15,0) 86: В выражении использован недопустимый вызов функции, не возвращающей значений.",
             "(16,0) 22: В выражении использован недопустимый вызов функции, возвращающей несколько значений.",
         }},
        {"system-variables",
         {
             "(8,0) 19: Недопустимый индекс переменной VELMORа.",
             "(9,0) 75: Значение номера внутренней переменной VELMORа 'пц0' выходит за допустимые пределы 1...9999 .",
             "(10,0) 75: Значение номера внутренней переменной VELMORа 'пл10000' выходит за допустимые пределы "
             "1...9999 .",
             "(13,0) 76: Значение индекса 'i' при обращении к внутренним переменным VELMORа 'тс' выходит за допустимые "
             "пределы 1...1024 .",
             "(16,0) 35: Синтаксическая ошибка.",
             "(17,0) 62: Переменные 'ва' не содержат атрибута с номером 99.",
         }},
        {"undeclared",
         {
             "(3,0) 18: Необъявленный идентификатор 'x'.",
         }},
        {"user-string-argument",
         {
             "(7,0) 1: Недопустимый тип входного параметра",
         }},
        {"variable-initialisation",
         {
             "(5,0) 7: Несоответствие типов данных при инициализации переменной.",
             "(6,0) 7: Несоответствие типов данных при инициализации переменной.",
             "(7,0) 7: Несоответствие типов данных при инициализации переменной.",
             // A number never initialises a string.
             "(10,0) 7: Несоответствие типов данных при инициализации переменной.",
         }},
        {"variable-not-unique",
         {
             "(5,0) 6: Идентификатор 'ПРЕДЕЛ', используемый при объявлении переменной, не является уникальным.",
             "(7,0) 6: Идентификатор 'X', используемый при объявлении переменной, не является уникальным.",
             "(8,0) 6: Идентификатор 'sqrt', используемый при объявлении переменной, не является уникальным.",
         }},
    };
    for (const auto& [fixture, expected] : cases) {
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
        "(AssignmentStatement (Variable type=306 (Identifier \"n\")) (BinaryOperator op=277 type=306 (Variable "
        "type=306 (Identifier \"n\")) (IntegerConstant 1 type=306)))",
        // A typeless real beside an integer stays typeless and is taken as the narrowest real; beside a real it takes
        // that real's type.
        "(AssignmentStatement (Variable type=313 (Identifier \"r\")) (BinaryOperator op=277 type=313 (Variable "
        "type=306 (Identifier \"n\")) (RealConstant 1.5 type=0)))",
        "(AssignmentStatement (Variable type=314 (Identifier \"d\")) (BinaryOperator op=277 type=314 (Variable "
        "type=314 (Identifier \"d\")) (RealConstant 1.5 type=314)))",
        "(AssignmentStatement (Variable type=306 (Identifier \"n\")) (UnaryOperator op=278 type=305 (Variable "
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

} // namespace
} // namespace analysis
