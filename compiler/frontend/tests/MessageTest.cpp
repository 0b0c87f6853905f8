/*
 * Checks the message table, its printf-like formatter, and how diagnostics are counted and sent to
 * a sink. Building an Error or Warning formats its text and counts it in the active
 * TranslationContext; ReportError and ReportWarning only pass the finished record on. The fixture
 * installs a context over a recording sink, so a test can compare the counts with the events that
 * arrived. The tests of the table and the formatter need no context at all.
 */
#include "compiler/frontend/Error.h"
#include "compiler/frontend/MessageTable.h"
#include "compiler/frontend/TranslationContext.h"
#include "compiler/frontend/Warning.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace frontend {
namespace {

// One sink call as a plain value. The two message-only calls leave the file name empty and the
// numbers at 0, so a single vector can show the order of calls across all four kinds.
struct Event {
    std::string kind;
    std::string fileName;
    uint32_t id1 = 0;
    uint32_t id2 = 0;
    uint32_t code = 0;
    std::string text;

    // Compares member by member, so a field added later takes part in the checks without further
    // work.
    bool operator==(const Event&) const = default;
};

// gtest finds this operator through the namespace of Event and prints a failed comparison as
// readable text instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Event& event) {
    return out << event.kind << "(" << event.fileName << ", " << event.id1 << ", " << event.id2 << ", " << event.code
               << ", \"" << event.text << "\")";
}

class RecordingSink : public TranslatorEventSink {
public:
    std::vector<Event> events;

    // The ids arrive unsigned, so a position of -1 is recorded as 4294967295.
    void TranslatorError(const std::string& fileName, uint32_t id1, uint32_t id2, uint32_t code,
                         const std::string& text) override {
        events.push_back({"Error", fileName, id1, id2, code, text});
    }
    void TranslatorErrorMessage(const std::string& text) override {
        events.push_back({"ErrorMessage", "", 0, 0, 0, text});
    }
    void TranslatorWarning(const std::string& fileName, uint32_t id1, uint32_t id2, uint32_t code,
                           const std::string& text) override {
        events.push_back({"Warning", fileName, id1, id2, code, text});
    }
    void TranslatorWarningMessage(const std::string& text) override {
        events.push_back({"WarningMessage", "", 0, 0, 0, text});
    }
};

class MessageTest : public ::testing::Test {
protected:
    // The body runs after the members are built, so the scope is already in force. Records carry
    // no file name; positioned events take this one from the context.
    MessageTest() { context.SetCurrentFileName("/проект/Модуль.lg"); }

    // The order of these three members matters: the context keeps a pointer to the sink and the
    // scope refers to the context. Destruction runs in reverse, so the scope ends before what it
    // relies on.
    RecordingSink sink;
    TranslationContext context{&sink};
    TranslationContext::Scope scope{context};
};

// Ids are written as numbers to pin the numeric values along with the texts. Ids 0, 103, 999 and
// 1008 give an empty string, even when arguments come with them as for 103, while 1000 gives a
// single space.
TEST(MessageTableTest, FormatsTheTextsOfTheTable) {
    struct Case {
        int id;
        MessageArguments arguments;
        std::string expected;
    } cases[] = {
        {1, {}, "Неизвестная ошибка."},
        {2, {"Главная"}, "Имя программы 'Главная' не является уникальным."},
        {35, {}, "Синтаксическая ошибка."},
        {60, {"ВА", 12LL}, "Переменная 'ВА12' отсутствует в базе данных контроллера."},
        {62, {"ВД", 7LL}, "Переменные 'ВД' не содержат атрибута с номером 7."},
        {68, {"C:/p/a.fbp"}, "Ошибка формата файла проекта 'C:/p/a.fbp'"},
        {71,
         {},
         "Для выбранной версии ядра VELMORа не поддерживается  индексация локальных массивов переменной "
         "оператора последовательности."},
        {75,
         {"ПВ", 5000LL, 1LL, 4096LL},
         "Значение номера внутренней переменной VELMORа 'ПВ5000' выходит за допустимые пределы 1...4096 ."},
        {76,
         {"i", "ПЦ", 0LL, 255LL},
         "Значение индекса 'i' при обращении к внутренним переменным VELMORа 'ПЦ' выходит за допустимые пределы "
         "0...255 ."},
        {81, {}, "Константное значение выходит за допустимые пределы."},
        {85, {"/tmp/нет.lg"}, "Не удается открыть файл /tmp/нет.lg"},
        {100,
         {"Макс"},
         "Не удается выбрать функцию, подходящую для перегрузки функции 'Макс'. Нет соответствия по количеству и "
         "типу данных параметров."},
        {1000, {}, " "},
        {1005, {-3LL}, "Повторное использование номера алгоблока -3."},
        {1006, {}, "Номер алгоблока не является константой или переменной оператора последовательности."},
        {0, {}, ""},
        {101, {16777216LL}, "Размер данных программы превышает максимально допустимое значение 16777216 слов."},
        {102,
         {"Таблица", 65535LL},
         "Количество элементов массива 'Таблица' превышает максимально допустимое значение 65535."},
        {103, {"x"}, ""},
        {999, {}, ""},
        {1007,
         {"не удается получить список модулей анализа."},
         "Проверка вызовов функций модулями анализа не выполнена: не удается получить список модулей анализа."},
        {1008, {}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MessageTable::Format(static_cast<MessageId>(c.id), c.arguments), c.expected) << "id " << c.id;
    }
}

TEST(MessageTableTest, HasEveryIdAndOnlyThose) {
    // The range reaches past both blocks of ids: -1 and 0 below, the gap from 103 to 999, and 1008
    // to 1010 above. Id 1000 counts as listed because its text is a space and not empty.
    for (int id = -1; id <= 1010; ++id) {
        const bool listed = (id >= 1 && id <= 102) || (id >= 1000 && id <= 1007);
        EXPECT_EQ(!MessageTable::Text(static_cast<MessageId>(id)).empty(), listed) << "id " << id;
    }
    // Two pairs of ids share their texts and stay distinct ids.
    EXPECT_EQ(MessageTable::Text(MessageId::VariableTypeInvalid),
              MessageTable::Text(MessageId::VariableTypeSyntaxError));
    EXPECT_EQ(MessageTable::Text(MessageId::ConstantTypeInvalid),
              MessageTable::Text(MessageId::ConstantTypeSyntaxError));
}

// A plain %d keeps 32 bits, so 4294967295 prints as -1, while %lld keeps the whole value. A
// conversion without an argument prints nothing, and one of the wrong type prints the argument in
// its own form. %n takes no argument, and unknown conversions stay as written. String widths and
// precisions count letters, not bytes: %.2s of a three-letter Cyrillic word gives two letters. A
// huge width is held to 100000, hence 99999 spaces and the digit.
TEST(MessageFormatTest, FormatsConversionsSafely) {
    struct Case {
        std::string format;
        MessageArguments arguments;
        std::string expected;
    } cases[] = {
        {"100%%", {}, "100%"},
        {"[%5d|%-5d|%05d|%+d|%x|%X|%#x|%o|%u]",
         {42LL, 42LL, -42LL, 7LL, 255LL, 255LL, 255LL, 8LL, -1LL},
         "[   42|42   |-0042|+7|ff|FF|0xff|10|4294967295]"},
        {"%d", {4294967295LL}, "-1"},
        {"%lld", {4294967296LL}, "4294967296"},
        {"%.3d|%.0d|%c", {5LL, 0LL, 65LL}, "005||A"},
        {"[%6s|%-6s|%.2s|%5s]", {"ab", "ab", "Вещ", "Вещ"}, "[    ab|ab    |Ве|  Вещ]"},
        {"%f|%.2f|%e|%g|%G", {1.5, 2.0, 1250.0, 0.0001, 1e-10}, "1.500000|2.00|1.250000e+03|0.0001|1E-10"},
        {"%d and %s", {}, " and "},
        {"%d", {"текст"}, "текст"},
        {"%s|%s", {12LL, 0.5}, "12|0.5"},
        {"%*d|%.*f", {4LL, 7LL, 1LL, 2.25}, "   7|2.2"},
        {"%n%s", {"x"}, "x"},
        {"%q %", {}, "%q %"},
        {"%999999999d", {1LL}, std::string(99999, ' ') + "1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatMessageText(c.format, c.arguments), c.expected) << c.format;
    }
}

// The limit on field widths must not touch argument text: the result here is 100000 characters
// plus the words before them.
TEST(MessageFormatTest, LongArgumentsAreNeverCut) {
    const std::string path(100000, 'x');
    EXPECT_EQ(MessageTable::Format(MessageId::CannotOpenFile, {path}), "Не удается открыть файл " + path);
}

TEST_F(MessageTest, ConstructorsFormatAndCount) {
    const Error positioned(MessageId::MissingInControllerDb, 3, 7, "ВА", 12);
    EXPECT_EQ(positioned.id, MessageId::MissingInControllerDb);
    EXPECT_EQ(positioned.pos1, 3);
    EXPECT_EQ(positioned.pos2, 7);
    EXPECT_EQ(positioned.text, "Переменная 'ВА12' отсутствует в базе данных контроллера.");

    // Without positions both stay at -1, the mark of a record that belongs to no place in the
    // source.
    const Error unpositioned(MessageId::AttributeMissing, "ВД", 5);
    EXPECT_EQ(unpositioned.pos1, -1);
    EXPECT_EQ(unpositioned.pos2, -1);
    EXPECT_EQ(unpositioned.text, "Переменные 'ВД' не содержат атрибута с номером 5.");

    // Ready text bypasses the formatter, so its percent sign survives, and the record gets a
    // general id.
    const Error ready(std::string("Текст модуля 100% готов"), 4, 0);
    EXPECT_EQ(ready.id, MessageId::UnknownError);
    EXPECT_EQ(ready.text, "Текст модуля 100% готов");

    const Error forwarded(MessageId::CannotOpenFile, -1, -1, MessageArguments{"a.lg"});
    EXPECT_EQ(forwarded.text, "Не удается открыть файл a.lg");
    // Four errors were built and none reported, which shows that construction alone does the
    // counting.
    EXPECT_EQ(context.ErrorCount(), 4u);

    // Positions may be of any mix of integer types, here unsigned and long.
    const Warning warning(MessageId::AlgoblockNumberReused, 9u, 0L, 17);
    EXPECT_EQ(warning.text, "Повторное использование номера алгоблока 17.");
    EXPECT_EQ(warning.pos1, 9);
    const Warning readyWarning("готово", 1, 2);
    EXPECT_EQ(readyWarning.id, MessageId::ReadyTextWarning);
    EXPECT_EQ(readyWarning.text, "готово");
    EXPECT_EQ(context.WarningCount(), 2);
    EXPECT_EQ(context.ErrorCount(), 4u);
}

TEST_F(MessageTest, CopiesDoNotCountButDroppedRecordsDo) {
    {
        // Only the first line counts. The copy, the move and the assignment leave the total at 1,
        // though the record is dropped without being reported.
        Error error(MessageId::SyntaxError, 1, 0);
        Error copy = error;
        Error moved = std::move(copy);
        copy = moved;
    }
    try {
        // Catching by value may copy the thrown object, and that must not add to the count, which
        // ends at 2.
        throw Error(MessageId::ConditionSyntaxError, 2, 0);
    } catch (Error caught) {
        EXPECT_EQ(caught.id, MessageId::ConditionSyntaxError);
    }
    EXPECT_EQ(context.ErrorCount(), 2u);
    // A new translation clears both counters and also the file name that the fixture had set.
    context.StartTranslation();
    EXPECT_EQ(context.ErrorCount(), 0u);
    EXPECT_EQ(context.WarningCount(), 0);
    EXPECT_EQ(context.CurrentFileName(), "");
}

TEST_F(MessageTest, RoutesRecordsToTheFourEvents) {
    ReportError(Error(MessageId::CannotOpenFile, "/tmp/нет.lg"));
    ReportError(Error(MessageId::MissingInControllerDb, 3, 7, "ВА", 12));
    // One position other than -1 is enough for a positioned event; only when both are -1 does the
    // bare message go out.
    ReportError(Error(MessageId::SyntaxError, -1, 5));
    ReportWarning(Warning(MessageId::ConstantCondition, 8, 0));
    ReportWarning(Warning("без места", -1, -1));
    // Progress has no event of its own and travels as an error message, without adding to the
    // error count.
    ReportProgress("Синтаксический анализ...");
    const std::vector<Event> expected = {
        {"ErrorMessage", "", 0, 0, 0, "Не удается открыть файл /tmp/нет.lg"},
        {"Error", "/проект/Модуль.lg", 3, 7, 60, "Переменная 'ВА12' отсутствует в базе данных контроллера."},
        {"Error", "/проект/Модуль.lg", 4294967295u, 5, 35, "Синтаксическая ошибка."},
        {"Warning", "/проект/Модуль.lg", 8, 0, 1001, "Константное условие в условном операторе."},
        {"WarningMessage", "", 0, 0, 0, "без места"},
        {"ErrorMessage", "", 0, 0, 0, "Синтаксический анализ..."},
    };
    EXPECT_EQ(sink.events, expected);
}

TEST_F(MessageTest, DisabledReportingStillCountsAndProgressStillGoes) {
    context.SetReportingEnabled(false);
    ReportError(Error(MessageId::SyntaxError, 1, 0));
    ReportWarning(Warning(MessageId::EmptyIfBranch, 1, 0));
    ReportProgress("Оптимизация...");
    EXPECT_EQ(context.ErrorCount(), 1u);
    EXPECT_EQ(context.WarningCount(), 1);
    // Must stop the test on failure, since the next line reads the first element.
    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(sink.events[0].text, "Оптимизация...");

    context.SetReportingEnabled(true);
    // With no translator even progress is dropped, so the sink keeps its single event while the
    // error count still rises to 2.
    context.SetCurrentTranslator(nullptr);
    ReportError(Error(MessageId::SyntaxError, 1, 0));
    ReportProgress("Оптимизация...");
    EXPECT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(context.ErrorCount(), 2u);
}

TEST(TranslationContextTest, ScopesNestAndKeepContextsApart) {
    RecordingSink firstSink;
    RecordingSink secondSink;
    TranslationContext first(&firstSink);
    TranslationContext second(&secondSink);
    // No context is active yet, so this error is counted nowhere and reporting it reaches neither
    // sink.
    Error outside(MessageId::SyntaxError, 1, 0);
    ReportError(outside);
    {
        TranslationContext::Scope firstScope(first);
        // A temporary that is never reported still adds one to the first context.
        Error(MessageId::SyntaxError, 1, 0);
        {
            TranslationContext::Scope secondScope(second);
            EXPECT_EQ(TranslationContext::Active(), &second);
            ReportError(Error(MessageId::ProgramSyntaxError, 2, 0));
        }
        // Leaving the inner scope brings back the context that was active before it, not null.
        EXPECT_EQ(TranslationContext::Active(), &first);
        ReportError(Error(MessageId::ProcedureSyntaxError, 3, 0));
    }
    EXPECT_EQ(TranslationContext::Active(), nullptr);
    // The two are the unreported temporary and the procedure error; only the latter became an
    // event.
    EXPECT_EQ(first.ErrorCount(), 2u);
    EXPECT_EQ(second.ErrorCount(), 1u);
    ASSERT_EQ(firstSink.events.size(), 1u);
    EXPECT_EQ(firstSink.events[0].code, 37u);
    ASSERT_EQ(secondSink.events.size(), 1u);
    EXPECT_EQ(secondSink.events[0].code, 36u);
}

} // namespace
} // namespace frontend
