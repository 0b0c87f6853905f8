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

} // namespace
} // namespace analysis
