// Pass 3 over small sources after passes 1 and 2, with the recording plug-in registered in the test's own registry:
// what each plug-in is told about each call, and what the translation makes of its answers.

#include "compiler/analysis/FunctionCallAnalyzer.h"

#include "compiler/analysis/tests/AnalysedSource.h"
#include "interfaces/IVelmorFunctionCallAnalyzer.h"
#include "platform/com/ComponentCategories.h"
#include "testing/RecordingCallAnalyzer.h"
#include "testing/TemporaryFolder.h"

#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace analysis {
namespace {

using Lines = std::vector<std::string>;

// Functions to call: inputs of the kinds the plug-ins tell apart (strings, which the project's own functions do not
// take, are left to the translation test), and one without inputs.
const std::string Functions = "Функция F\nВходные_Переменные\nНачало\nЦел32 l\nЛог b\nЦел32 w\nЦел i\nВещ x\n"
                              "Конец\nВыходные_Переменные\nНачало\nЦел r\nКонец\nНачало\nr = 1\nКонец\n"
                              "Функция G\nВыходные_Переменные\nНачало\nЦел r\nКонец\nНачало\nr = 2\nКонец\n"
                              "Функция H\nВходные_Переменные\nНачало\nЦел a\nКонец\nВыходные_Переменные\nНачало\n"
                              "Цел r\nКонец\nНачало\nr = a\nКонец\n";

std::string Program(const std::string& statements) {
    return "Программа P\nНачало\nПеременные\nНачало\nЦел32 big\nЛог flag\nЦел n\nКонец\n" + statements + "Конец\n" +
           Functions;
}

// Each test registers the plug-ins it needs, analyses a source and then reads what the plug-ins
// wrote to a transcript file in the source's folder. Plug-in behaviour is steered through an
// answers file in the same folder.
class FunctionCallAnalyzerTest : public ::testing::Test {
protected:
    // Registers the first `count` recording plug-ins in the category; the others stay registered as classes only.
    void RegisterPlugins(int count) {
        void* module = dlopen(RECORDING_CALL_ANALYZER_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(module, nullptr) << dlerror();
        const auto registerServer = reinterpret_cast<HRESULT (*)()>(dlsym(module, "DllRegisterServer"));
        ASSERT_NE(registerServer, nullptr);
        // The module registers all its classes in the category at once, so the loop below takes
        // the surplus ones out again. With a count of 2, plug-ins 3 and up lose the category.
        ASSERT_EQ(registerServer(), S_OK);
        dlclose(module);
        for (int number = count + 1; number <= testing_peers::RecordingCallAnalyzerCount; ++number)
            ASSERT_EQ(com::UnregisterClassImplCategory(testing_peers::RecordingCallAnalyzerClass(number),
                                                       CATID_VelmorFunctionCallAnalyzers),
                      S_OK);
    }

    // Passes 1 and 2. The previous translation leaves first: its context must not outlive the next one's.
    void Analyse(const std::string& text) {
        // Assignment alone would construct the new source while the old one is still alive, so the
        // old one is destroyed explicitly first.
        source.reset();
        source = std::make_unique<testing::AnalysedSource>(1, text);
    }

    // Passes 1 and 2, then pass 3; the messages of pass 3.
    Lines Check(const std::string& text, const std::string& answers = "") {
        Analyse(text);
        // The answers must be in place before the analyzer runs. An answer line starts with the
        // plug-in number, followed by a function name or by # and a call number: "1 #1 fail Reset"
        // makes plug-in 1 fail Reset on its first call.
        source->folder.WriteBytes(std::string(testing_peers::RecordingCallAnswersName), answers);
        FunctionCallAnalyzer analyzer(source->settings);
        source->factory.GetProject().Accept(analyzer);
        return source->Messages();
    }

    // The transcript lines of one plug-in, without its number.
    Lines Transcript(int plugin = 1) const {
        Lines lines;
        // If no plug-in wrote anything the file does not open, the loop reads nothing and the
        // result is empty.
        std::ifstream file(source->folder.Path() + std::string(testing_peers::RecordingCallTranscriptName));
        // The trailing space keeps plug-in 1 from also matching the lines of plug-ins 10 to 19.
        const std::string prefix = std::to_string(plugin) + " ";
        for (std::string line; std::getline(file, line);) {
            if (line.starts_with(prefix))
                lines.push_back(line.substr(prefix.size()));
        }
        return lines;
    }

    // The transcript lines of one plug-in from the description of call number `call` (from 1) on, up to the next.
    Lines CallTranscript(int call, int plugin = 1) const {
        Lines lines;
        int calls = 0;
        for (const std::string& line : Transcript(plugin)) {
            // Every call description opens with Reset, even a failing one, which is logged as
            // "Reset() -> E_FAIL"; hence the prefix test. The settings lines before the first
            // Reset are counted as call 0 and so left out of every real call.
            if (line.starts_with("Reset()"))
                ++calls;
            if (calls == call)
                lines.push_back(line);
        }
        return lines;
    }

    // Holds the registry the plug-ins are registered in, so a test starts with none. Declared
    // before source, it is destroyed after it.
    testing_peers::TemporaryHome home;
    std::unique_ptr<testing::AnalysedSource> source;
};

TEST_F(FunctionCallAnalyzerTest, DescribesEachArgumentByTypeAndConstantValue) {
    RegisterPlugins(1);
    EXPECT_EQ(Check(Program("n = F(big, flag, 70000, 1, 2.5)\n")), Lines{});
    // Variables get the constant flag 0 and no value, while constants get flag 1 followed by the
    // value. The integer constants 70000 and 1 have different data types, 0 and 2, yet both are
    // passed as VT_I4; 2.5 goes as VT_R4.
    EXPECT_EQ(CallTranscript(1), (Lines{
                                     "Reset()",
                                     "SetPlatformCode(4)",
                                     "SetFunctionName(\"F\")",
                                     "SetInputDataType(1, 0)",
                                     "SetConstantInputFlag(1, 0)",
                                     "SetInputDataType(2, 1)",
                                     "SetConstantInputFlag(2, 0)",
                                     "SetInputDataType(3, 0)",
                                     "SetConstantInputFlag(3, 1)",
                                     "SetConstantInputValue(3, VT_I4 70000)",
                                     "SetInputDataType(4, 2)",
                                     "SetConstantInputFlag(4, 1)",
                                     "SetConstantInputValue(4, VT_I4 1)",
                                     "SetInputDataType(5, 3)",
                                     "SetConstantInputFlag(5, 1)",
                                     "SetConstantInputValue(5, VT_R4 2.5)",
                                     "CheckFunctionCall()",
                                     "GetErrorsCount()",
                                     "GetWarningsCount()",
                                 }));
}

TEST_F(FunctionCallAnalyzerTest, ChecksNestedCallsFirstAndCallsWithoutArguments) {
    RegisterPlugins(1);
    EXPECT_EQ(Check(Program("n = H(G())\n")), Lines{});
    // The inner call is checked to its end before the outer one is reset, so two descriptions
    // never interleave. Without arguments, the function name is followed directly by the check.
    EXPECT_EQ(CallTranscript(1), (Lines{"Reset()", "SetPlatformCode(4)", "SetFunctionName(\"G\")",
                                        "CheckFunctionCall()", "GetErrorsCount()", "GetWarningsCount()"}));
    EXPECT_EQ(CallTranscript(2),
              (Lines{"Reset()", "SetPlatformCode(4)", "SetFunctionName(\"H\")", "SetInputDataType(1, 2)",
                     "SetConstantInputFlag(1, 0)", "CheckFunctionCall()", "GetErrorsCount()", "GetWarningsCount()"}));
    // Three settings lines, six lines for G and eight for H, whose one argument adds a type and a
    // flag.
    EXPECT_EQ(Transcript().size(), 3 + 6 + 8u);
}

TEST_F(FunctionCallAnalyzerTest, GivesEveryPluginTheSettingsOnceBeforeTheCalls) {
    RegisterPlugins(2);
    const std::string text = Program("n = G()\nn = G()\n");
    Analyse(text);
    // The settings belong to the source that Analyse creates, so they can be read only after it.
    ASSERT_TRUE(source->settings.Read(source->folder.WriteAnsi(
        "project.fbp", "[PROJECT]\nversion=7\ntarget_rts=3\ntarget_os=1\ntarget_ver=1\nfiles=0\n"
                       "path=C:\\База\\Контроллер\nvariablecontrol=1\n")));
    FunctionCallAnalyzer analyzer(source->settings);
    source->factory.GetProject().Accept(analyzer);
    for (int plugin : {1, 2}) {
        const Lines lines = Transcript(plugin);
        // Three settings lines and two calls of six lines each. The assertion also guarantees the
        // four lines copied below exist.
        ASSERT_EQ(lines.size(), 3 + 2 * 6u) << plugin;
        EXPECT_EQ(Lines(lines.begin(), lines.begin() + 4),
                  (Lines{"SetProjectPath(\"" + source->folder.Path() + "\")",
                         "SetControllerDbPath(\"C:/База/Контроллер\")", "SetCheckUsedSysVarsFlag(1)", "Reset()"}));
    }
}

TEST_F(FunctionCallAnalyzerTest, PassesThePluginPlatformCodeOfTheTarget) {
    RegisterPlugins(1);
    Analyse(Program("n = G()\n"));
    // Pairs of target_rts and the code expected by the plug-in. The two numberings differ, and
    // 0x0104 gives the same code as 4, so the higher byte does not affect the result.
    const std::pair<int, int> codes[] = {{1, 2}, {2, 1}, {3, 4}, {4, 3}, {5, 0}, {0x0104, 3}};
    for (const auto& [runtimeSystem, platform] : codes) {
        // All rounds share one source folder. Removing the transcript makes call 1 the call of
        // this round and not one left by an earlier round.
        std::filesystem::remove(source->folder.Path() + std::string(testing_peers::RecordingCallTranscriptName));
        frontend::ProjectSettings settings;
        ASSERT_TRUE(settings.Read(
            source->folder.WriteAnsi("other.fbp", "[PROJECT]\nversion=7\ntarget_rts=" + std::to_string(runtimeSystem) +
                                                      "\ntarget_os=1\ntarget_ver=1\nfiles=0\n")));
        FunctionCallAnalyzer analyzer(settings);
        source->factory.GetProject().Accept(analyzer);
        EXPECT_EQ(CallTranscript(1).at(1), "SetPlatformCode(" + std::to_string(platform) + ")") << runtimeSystem;
    }
}

TEST_F(FunctionCallAnalyzerTest, UsesTheFirstTwentyPluginsOfTheCategory) {
    RegisterPlugins(25);
    EXPECT_EQ(Check(Program("n = G()\n")), Lines{});
    // Plug-ins past the twentieth are not even given the settings, so they leave no line at all.
    // The split by number relies on the category listing the classes in number order.
    for (int plugin = 1; plugin <= 25; ++plugin)
        EXPECT_EQ(Transcript(plugin).size(), plugin <= 20 ? 3 + 6u : 0u) << plugin;
}

TEST_F(FunctionCallAnalyzerTest, APluginThatFailsResetSitsOutThatCallOnly) {
    RegisterPlugins(2);
    EXPECT_EQ(Check(Program("n = G()\nn = H(1)\n"), "1 #1 fail Reset\n2 G error ошибка второго\n"),
              Lines{"(9,0) 1: ошибка второго"});
    // The failed Reset is the only line of that call; plug-in 1 is then asked about the second
    // call in full. Nine lines are the six common ones plus type, flag and value of the constant.
    // Plug-in 2 has seven for G because its error text is fetched too.
    EXPECT_EQ(CallTranscript(1, 1), Lines{"Reset() -> E_FAIL"});
    EXPECT_EQ(CallTranscript(2, 1).size(), 9u);
    EXPECT_EQ(CallTranscript(1, 2).size(), 7u);
    EXPECT_EQ(CallTranscript(2, 2).size(), 9u);
}

TEST_F(FunctionCallAnalyzerTest, AFailingStepEndsThatPluginsTurnAsDescribed) {
    RegisterPlugins(1);
    // The messages are what the translation reports; the tail is how the transcript of the call
    // must end, which shows that nothing was asked after the failing step.
    struct Case {
        const char* failing;
        Lines messages;
        Lines tail;
    };
    const Case cases[] = {
        {"SetPlatformCode", {}, {"SetPlatformCode(4) -> E_FAIL"}},
        {"SetFunctionName", {}, {"SetFunctionName(\"H\") -> E_FAIL"}},
        {"SetConstantInputFlag", {}, {"SetConstantInputFlag(1, 1) -> E_FAIL"}},
        {"SetConstantInputValue", {}, {"SetConstantInputValue(1, VT_I4 7) -> E_FAIL"}},
        {"CheckFunctionCall", {}, {"CheckFunctionCall() -> E_FAIL"}},
        {"GetErrorsCount", {}, {"GetErrorsCount() -> E_FAIL"}},
        // The warnings are still read after a failing error text.
        {"GetErrorMessage",
         {"(9,0) 1000: предупреждение"},
         {"GetErrorMessage(0) -> E_FAIL", "GetWarningsCount()", "GetWarningMessage(0)"}},
        {"GetWarningMessage", {"(9,0) 1: ошибка"}, {"GetWarningsCount()", "GetWarningMessage(0) -> E_FAIL"}},
    };
    for (const Case& failing : cases) {
        const Lines messages = Check(Program("n = H(7)\n"), "1 H error ошибка\n1 H warning предупреждение\n1 #1 fail " +
                                                                std::string(failing.failing) + "\n");
        EXPECT_EQ(messages, failing.messages) << failing.failing;
        const Lines call = CallTranscript(1);
        // The smaller of the two sizes keeps the start iterator inside the list when the
        // transcript is shorter than the expected tail; the comparison then fails normally.
        EXPECT_EQ(
            Lines(call.end() - static_cast<std::ptrdiff_t>(std::min(call.size(), failing.tail.size())), call.end()),
            failing.tail)
            << failing.failing;
    }
}

TEST_F(FunctionCallAnalyzerTest, ReportsPluginErrorsAndWarningsAtTheCall) {
    RegisterPlugins(1);
    EXPECT_EQ(Check(Program("n = H(1)\n\nn = G()\n"),
                    "1 G error первая ошибка\n1 G warning предупреждение\n1 G error вторая ошибка\n"),
              (Lines{"(11,0) 1: первая ошибка", "(11,0) 1: вторая ошибка", "(11,0) 1000: предупреждение"}));
    EXPECT_EQ(source->context.ErrorCount(), 2u);
    EXPECT_EQ(source->context.WarningCount(), 1);
}

TEST_F(FunctionCallAnalyzerTest, NoRegisteredPluginChecksNothingAndSaysNothing) {
    // RegisterPlugins is not called, so the category has no members; that counts as a normal state
    // and gives no message.
    EXPECT_EQ(Check(Program("n = G()\n")), Lines{});
    EXPECT_FALSE(
        std::filesystem::exists(source->folder.Path() + std::string(testing_peers::RecordingCallTranscriptName)));
}

TEST_F(FunctionCallAnalyzerTest, AnUnreadableCategorySaysTheCallsWereNotChecked) {
    Analyse(Program("n = G()\n"));
    // No plug-in was registered, so the folder may not exist yet, and a file stream does not
    // create it.
    std::filesystem::create_directories(home.Path() / "registry");
    // The temporary stream closes at the end of the statement, so the broken registry file is
    // complete before the analyzer runs.
    std::ofstream(home.Path() / "registry/HKEY_LOCAL_MACHINE.reg") << "not a hive";
    FunctionCallAnalyzer analyzer(source->settings);
    source->factory.GetProject().Accept(analyzer);
    // Unlike an empty category, a failed read is announced, but as a warning without a position,
    // and the error count stays at zero.
    EXPECT_EQ(source->sink.lines, Lines{"warning message: Проверка вызовов функций модулями анализа не выполнена: не "
                                        "удается получить список зарегистрированных модулей анализа."});
    EXPECT_EQ(source->context.ErrorCount(), 0u);
}

} // namespace
} // namespace analysis
