// The checks of the message functions, case by case, on both platforms that have dictionaries: the SCADA server
// (3) and the controller (4), whose sources hold the same dictionaries and variables (MessageSources.h).

#include "callscope/CMsg2Msg3KvitAnalyzer.h"
#include "callscope/tests/CallDescription.h"
#include "callscope/tests/MessageSources.h"
#include "platform/win/CodePage.h"
#include "testing/ControllerFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace callscope::testing {
namespace {

// One row of the table: a call and the texts it must produce. Rows are independent, because Check
// resets the analyser before it describes each call.
struct Case {
    const char* what;
    // Letter case is varied on purpose. The texts repeat a Message name as the call spelled it,
    // while "Квит" appears in them in small letters however it was written.
    std::string name;
    // The position gives the input number, counted from 1. Message2 takes dictionary, event,
    // variable kind and variable number, so its format arguments start at input 5. Message3 takes
    // dictionary, event and a string, so they start at input 4. Квит takes only kind and number.
    std::vector<Argument> arguments;
    // Errors come first, then warnings: {{"a"}} is one error and {{}, {"a"}} one warning. The
    // order within each list counts, but the order in which an error and a warning arose is not
    // compared.
    Texts expected;
};

// Fixed arguments that pass their own checks: dictionary 1, event 5 or 6, no variable.
const Argument D1 = Int(1);
// Used for kind and number together it means that no variable is named. A number of 0 beside a
// kind of 1 is an error instead.
const Argument None = Int(0);

// The table is built once, on the first call, and shared by both platforms. Argument counts in the
// expected texts leave out the fixed inputs: Message2 with five inputs has 5 - 4 = 1, and Message3
// with only two has 2 - 3 = -1, which is reported as it is. Large numbers guard against 16-bit
// cuts: 65537 would become 1, an existing dictionary, and the missing one would pass unnoticed;
// 70005 would become 4469 and show up in the text.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        // Calls that deserve nothing.
        {"other function", "Сообщение", {Str("текст")}, {}},
        {"integer for %d", "Message2", {D1, Int(5), None, None, Var(2)}, {}},
        {"logical for %d", "Message2", {D1, Int(5), None, None, Var(1)}, {}},
        {"real and string", "Message2", {D1, Int(6), None, None, Real(2.5f), Str("авто")}, {}},
        {"16-bit constants", "Message2", {Short(1), Short(6), Short(0), Short(0), Var(3), Var(4)}, {}},
        {"argument of no type", "Message2", {D1, Int(5), None, None, Var(0)}, {}},
        {"event without arguments", "Message2", {D1, Int(8), None, None}, {}},
        {"Message3 from input 4", "Message3", {D1, Int(6), Str("НАСОС"), Var(3), Var(4)}, {}},
        {"%% is a literal", "Message2", {D1, Int(7), None, None, Var(2)}, {}},
        {"existing variable", "Message2", {D1, Int(8), Int(1), Int(3)}, {}},
        {"every kind", "Квит", {Int(8), Int(1)}, {}},
        {"every kind", "Квит", {Int(2), Int(2)}, {}},
        {"every kind", "Квит", {Int(3), Int(2)}, {}},
        {"every kind", "Квит", {Int(6), Int(4)}, {}},
        {"no variable", "Квит", {None, None}, {}},
        {"event above 32767", "Message2", {D1, Int(70000), None, None, Var(2)}, {}},
        {"dictionary above 32767", "Сообщение3", {Int(40000), Int(40001), Str("К"), Var(3)}, {}},
        {"real dictionary constant", "Message2", {Real(1.0f), Int(5), None, None}, {}},

        // Dictionary and event.
        {"missing dictionary",
         "Message2",
         {Int(99), Int(5), None, None},
         {{}, {"Message2 - Словарь 99 не существует."}}},
        {"missing event",
         "Message2",
         {D1, Int(77), None, None},
         {{"Message2 - Событие 77 в словаре 1 не существует."}}},
        {"event above 32767 is not cut to 16 bits",
         "Message2",
         {D1, Int(70005), None, None},
         {{"Message2 - Событие 70005 в словаре 1 не существует."}}},
        {"dictionary above 65535 is not cut to 16 bits",
         "Message2",
         {Int(65537), Int(5), None, None},
         {{}, {"Message2 - Словарь 65537 не существует."}}},
        {"negative dictionary",
         "Message3",
         {Int(-1), Int(5), Str("x")},
         {{}, {"Message3 - Словарь -1 не существует."}}},
        {"dictionary not constant",
         "Message2",
         {Var(2), Int(5), Int(1), Int(0)},
         {{"Message2 - Недопустимое задание номера переменной нулевым значением."},
          {"Message2 - Невозможно проверить номер словаря."}}},
        {"event not constant",
         "Message3",
         {D1, Var(2), Str("x")},
         {{}, {"Message3 - Невозможно проверить номер события."}}},
        {"no arguments",
         "Message2",
         {},
         {{"Message2 - Не задан номер словаря.", "Message2 - Не задан тип переменной.",
           "Message2 - Не задан номер переменной."}}},
        {"no event", "Message3", {D1}, {{"Message3 - Не задан номер события."}}},

        // Format arguments.
        {"string for %d",
         "Message2",
         {D1, Int(5), None, None, Var(4)},
         {{"Message2 - Аргумент 5 должен иметь целочисленный тип вместо строкового."}}},
        {"real for %d",
         "Message2",
         {D1, Int(5), None, None, Real(1.0f)},
         {{"Message2 - Аргумент 5 должен иметь целочисленный тип вместо вещественного."}}},
        {"each mismatch its own error",
         "Message3",
         {D1, Int(6), Str("x"), Var(1), Var(2)},
         {{"Message3 - Аргумент 4 должен иметь вещественный тип вместо логического.",
           "Message3 - Аргумент 5 должен иметь строковый тип вместо целочисленного."}}},
        {"too few",
         "Message2",
         {D1, Int(6), None, None, Var(3)},
         {{"Message2 - Событие 6 словаря 1 требует 2 аргументов вместо 1."}}},
        {"too many",
         "Message2",
         {D1, Int(8), None, None, Var(2)},
         {{"Message2 - Событие 8 словаря 1 требует 0 аргументов вместо 1."}}},
        {"fewer than the fixed ones",
         "Message3",
         {D1, Int(6)},
         {{"Message3 - Событие 6 словаря 1 требует 2 аргументов вместо -1."}}},
        {"%% takes no argument",
         "Message3",
         {D1, Int(7), Str("x"), Var(2), Var(2)},
         {{"Message3 - Событие 7 словаря 1 требует 1 аргументов вместо 2."}}},

        // System variable.
        {"zero number",
         "Message2",
         {D1, Int(8), Int(1), Int(0)},
         {{"Message2 - Недопустимое задание номера переменной нулевым значением."}}},
        {"kind not constant and zero number",
         "Message2",
         {D1, Int(8), Var(2), Int(0)},
         {{"Message2 - Недопустимое задание номера переменной нулевым значением."},
          {"Message2 - Невозможно проверить тип переменной."}}},
        {"negative number",
         "Квит",
         {None, Int(-3)},
         {{"квит - Недопустимое задание номера переменной отрицательным значением."}}},
        {"negative number whatever the kind",
         "Квит",
         {Int(5), Int(-3)},
         {{"квит - Задан неверный тип переменной 5.",
           "квит - Недопустимое задание номера переменной отрицательным значением."}}},
        {"wrong kind", "Квит", {Int(5), Int(0)}, {{"квит - Задан неверный тип переменной 5."}}},
        {"missing variable",
         "Message2",
         {D1, Int(8), Int(1), Int(15)},
         {{"Message2 - Задана несуществующая переменная ва15."}}},
        {"missing variable of each kind", "Квит", {Int(8), Int(2)}, {{"квит - Задана несуществующая переменная ав2."}}},
        {"number above 32767", "Квит", {Int(2), Int(65537)}, {{"квит - Задана несуществующая переменная вд65537."}}},
        {"number not constant", "Квит", {Int(1), Var(2)}, {{}, {"квит - Невозможно проверить номер переменной."}}},
        {"no number", "Квит", {Int(1)}, {{"квит - Не задан номер переменной."}}},
        {"kind and number not constant",
         "Квит",
         {Var(2), Var(2)},
         {{}, {"квит - Невозможно проверить тип переменной.", "квит - Невозможно проверить номер переменной."}}},
        {"real kind constant goes unchecked", "Квит", {Real(1.0f), Int(15)}, {}},

        // Names.
        {"capitals keep their name in the prefix",
         "MESSAGE2",
         {D1, Int(8), Int(1), Int(15)},
         {{"MESSAGE2 - Задана несуществующая переменная ва15."}}},
        {"Russian name",
         "сообщение2",
         {D1, Int(77), None, None},
         {{"сообщение2 - Событие 77 в словаре 1 не существует."}}},
        {"Квит in capitals", "КВИТ", {Int(1), Int(15)}, {{"квит - Задана несуществующая переменная ва15."}}},
    };
    return cases;
}

// The parameter is the platform code. The same rows and the same expected texts serve both
// platforms, so a difference between the server's sources and the controller's shows up as a
// failure on one side only.
class MessageCallChecksTest : public ::testing::TestWithParam<LONG> {
protected:
    // The server has to run before the first check, because a source that fails to open once stays
    // unavailable for this analyser. The controller folder is set on both platforms, which spares
    // a second branch.
    void SetUp() override {
        if (GetParam() == CMsg2Msg3KvitAnalyzer::ServerPlatform) {
            sources_.StartServer();
        }
        analyzer_->SetControllerDbPath(com::Bstr::FromUtf8(ControllerDbFolder()).Get());
        // Without the flag the rows about missing variables would produce no text and fail.
        analyzer_->SetCheckUsedSysVarsFlag(1);
    }

    MessageSources sources_;
    com::ComPtr<CMsg2Msg3KvitAnalyzer> analyzer_ = com::MakeObject<CMsg2Msg3KvitAnalyzer>();
};

// A single analyser goes through the whole table, so its sources are opened once and must keep
// answering correctly from row to row. An expectation, unlike an assertion, lets the remaining
// rows run after a mismatch.
TEST_P(MessageCallChecksTest, EachCallGetsTheTextsItDeserves) {
    for (const Case& c : Cases()) {
        EXPECT_EQ(Check(*analyzer_, GetParam(), c.name, c.arguments), c.expected) << c.what << ": " << c.name;
    }
}

// Without Reset the inputs described before stay too: the second description of inputs 1 and 2 is refused, so
// "Квит" checks the kind 1 and the number 77 of the first call.
TEST_P(MessageCallChecksTest, TextsOfOneCallFollowThoseOfThePreviousWithoutReset) {
    // The returned texts are dropped on purpose: the same error must still be in the list read
    // after the second call.
    Check(*analyzer_, GetParam(), "Message2", {D1, Int(77), None, None});
    const Texts texts = Check(*analyzer_, GetParam(), "Квит", {Int(1), Int(15)}, false);
    // The number 77 serves twice: input 2 is the event for Message2 and the variable number for
    // Квит, while input 1 is first the dictionary and then the kind, whose prefix is ва. Had the
    // new description been accepted, the second text would name ва15.
    EXPECT_EQ(texts.errors, (std::vector<std::string>{"Message2 - Событие 77 в словаре 1 не существует.",
                                                      "квит - Задана несуществующая переменная ва77."}));
}

TEST_P(MessageCallChecksTest, VariablesGoUncheckedWithoutTheFlag) {
    // This overrides the flag that SetUp switched on.
    analyzer_->SetCheckUsedSysVarsFlag(0);
    // Variable ва15 does not exist, but finding that out takes the database, which is not
    // consulted now.
    EXPECT_EQ(Check(*analyzer_, GetParam(), "Квит", {Int(1), Int(15)}), Texts{});
    // A number of 0 is wrong in itself and needs no lookup, so it is reported with or without the
    // flag.
    EXPECT_EQ(Check(*analyzer_, GetParam(), "Квит", {Int(1), Int(0)}),
              Texts{{"квит - Недопустимое задание номера переменной нулевым значением."}});
}

// Each test of the suite runs once per platform, with a fresh fixture each time.
INSTANTIATE_TEST_SUITE_P(BothPlatforms, MessageCallChecksTest,
                         ::testing::Values(CMsg2Msg3KvitAnalyzer::ServerPlatform,
                                           CMsg2Msg3KvitAnalyzer::ControllerPlatform),
                         [](const auto& info) {
                             // GoogleTest appends this name to the test's name, in place of a
                             // plain index, so a failure or a filter shows the platform. Such
                             // names may hold only letters and digits and must differ from each
                             // other.
                             return std::string(info.param == CMsg2Msg3KvitAnalyzer::ServerPlatform ? "Server"
                                                                                                    : "Controller");
                         });

// No server is started and no folder is set, so a check that went on to the sources would add
// texts about unavailable dictionaries or variables. The single expected error shows that the
// platform is judged first.
TEST(MessageCallPlatformTest, PlatformsWithoutDictionariesGetOneErrorPerCall) {
    const testing_peers::TemporaryHome home;
    const auto analyzer = com::MakeObject<CMsg2Msg3KvitAnalyzer>();
    analyzer->SetCheckUsedSysVarsFlag(1);
    // Codes on both sides of 3 and 4, the two platforms that have dictionaries.
    for (const LONG platform : {0, 1, 2, 5}) {
        SCOPED_TRACE(platform);
        EXPECT_EQ(Check(*analyzer, platform, "Message2", {D1, Int(5), None, None}),
                  Texts{{"Message2 - Вызов функции не поддерживается выбранной целевой платформой."}});
        EXPECT_EQ(Check(*analyzer, platform, "Сообщение3", {D1, Int(5), Str("x")}),
                  Texts{{"Сообщение3 - Вызов функции не поддерживается выбранной целевой платформой."}});
        EXPECT_EQ(Check(*analyzer, platform, "квит", {Int(1), Int(1)}),
                  Texts{{"квит - Вызов функции не поддерживается выбранной целевой платформой."}});
        // A function the analyser does not check gets no text, not even about the platform.
        EXPECT_EQ(Check(*analyzer, platform, "Сообщение", {Str("x")}), Texts{});
    }
}

// The example folder's dictionary files are what the tables above rely on, byte for byte, texts in the OEM code page;
// "msg.dic" also holds a dictionary 1, which would hide the right one were it read.
TEST(ExampleFolderTest, DictionaryFilesHoldTheDescribedEvents) {
    // Binary mode and a stream buffer iterator deliver every byte unchanged, where formatted
    // reading would skip whitespace. A file that cannot be opened gives an empty vector, so the
    // comparison fails instead of the test crashing.
    const auto file = [](const std::string& name) {
        std::ifstream in(ControllerDbFolder() + "/" + name, std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
    };
    // The literals here are UTF-8 and are converted before the comparison, since the files hold
    // single OEM bytes for the Russian letters.
    const auto oem = [](std::uint32_t number, const char* text) {
        return testing_peers::ControllerFolder::DictionaryEvent{number, win::Utf8ToOem(text)};
    };
    // These formats explain the table: event 5 takes one integer, event 6 a real and a string,
    // event 7 one integer because %% takes nothing, and event 8 no argument. Event 70000 lies
    // beyond 16 bits. Changing a conversion here means changing the rows that use the event.
    EXPECT_EQ(file("sys1.dic"), testing_peers::ControllerFolder::DictionaryBytes(
                                    1, {oem(5, "Насос %d включен"), oem(6, "Уровень %5.1f м, режим %s"),
                                        oem(7, "Бак заполнен на 100%% за %d мин"), oem(8, "Норма"),
                                        oem(70000, "Событие %d из дальнего диапазона")}));
    // Both numbers are above 32767, so reading either as a signed 16-bit value would make it
    // negative and the lookup would miss.
    EXPECT_EQ(file("user40000.dic"),
              testing_peers::ControllerFolder::DictionaryBytes(40000, {oem(40001, "Давление %g атм")}));
    // Its dictionary 1 holds only event 99, so if this file took the place of "sys1.dic", the
    // valid calls with events 5 to 8 would be reported as naming missing events.
    EXPECT_EQ(file("msg.dic"), testing_peers::ControllerFolder::DictionaryBytes(
                                   1, {oem(99, "Не словарь: имя не начинается с sys или user")}));
}

} // namespace
} // namespace callscope::testing
