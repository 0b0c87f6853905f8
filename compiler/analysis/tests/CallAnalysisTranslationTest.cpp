// Pass 3 in the translation: the registered translator run through velmorc, with or without the recording plug-in
// in the test's registry, over a project that calls a library function with a string argument.

#include "compiler/analysis/tests/LibraryFolder.h"
#include "compiler/analysis/tests/MessageFixtures.h"
#include "compiler/frontend/tests/SourceFolder.h"
#include "platform/com/tests/DefaultDataFolder.h"
#include "platform/win/CodePage.h"
#include "testing/RecordingCallAnalyzer.h"
#include "testing/RunCommand.h"

#include <fstream>
#include <sstream>

namespace analysis {
namespace {

// Runs the real command-line programs against a home folder of the test's own. Each run leaves its
// output and the plug-in's transcript for the test to compare.
class CallAnalysisTranslationTest : public ::testing::Test {
protected:
    // The library folder has to be prepared first, since the databases, the registration and the
    // saved library all go into it.
    void SetUp() override {
        ASSERT_TRUE(library.Prepare());
        com::testing::InstallAttributeDatabases(library.home.Path());
        Register(testing::BinaryPath("VLCompiler.so"));
        library.SaveLibrary("test.kli", "Тестовая", testing::SampleLibrary());
    }

    // VELMOR_HOME points the registration at the test's home folder, the same one that Translate
    // gives to velmorc, so a module registered here is found there.
    void Register(const std::string& module) {
        ASSERT_EQ(testing_peers::RunCommand("VELMOR_HOME='" + library.home.Path().string() + "' '" +
                                            testing::BinaryPath("velmorreg") + "' '" + module + "' >/dev/null 2>&1")
                      .first,
                  0);
    }

    // Translates the whole project of one source; velmorc's exit status and output, the project folder written as
    // $DIR/.
    std::pair<int, std::string> Translate(const std::string& source, const std::string& answers = "") {
        // The answers lie in the project folder, where Transcript later looks for the recorded
        // calls. Each answer line holds a plug-in number, a function name, a severity and the
        // message text.
        folder.WriteBytes(std::string(testing_peers::RecordingCallAnswersName), answers);
        folder.WriteBytes("main.lg", win::Utf8ToAnsi(source));
        const std::string project =
            folder.WriteAnsi("project.fbp", "[PROJECT]\nversion=7\ntarget_rts=260\ntarget_os=514\ntarget_ver=8\n"
                                            "files=1\n[FILE1]\nname=main.lg\ntype=program\n");
        auto [status, output] = testing_peers::RunCommand("VELMOR_HOME='" + library.home.Path().string() + "' '" +
                                                          testing::BinaryPath("velmorc") + "' '" + project + "'");
        // The folder's path differs between runs, so it is replaced to keep the output comparable.
        // The search can start from the beginning each time because a replaced place no longer
        // matches.
        for (std::size_t at = output.find(folder.Path()); at != std::string::npos; at = output.find(folder.Path()))
            output.replace(at, folder.Path().size(), "$DIR/");
        return {status, output};
    }

    // The transcript lines of the plug-ins whose lines start with `prefix`.
    std::vector<std::string> Transcript(const std::string& prefix) const {
        // If no transcript was written, the stream fails on the first read and the list stays
        // empty.
        std::vector<std::string> lines;
        std::ifstream file(folder.Path() + std::string(testing_peers::RecordingCallTranscriptName));
        for (std::string line; std::getline(file, line);) {
            // An empty prefix matches every line and so gives the transcript of all plug-ins
            // together.
            if (line.starts_with(prefix))
                lines.push_back(line);
        }
        return lines;
    }

    testing::LibraryFolder library;
    frontend::testing::SourceFolder folder;
};

const std::string Source = "Программа P\nНачало\nСообщениеОператору(\"уровень высок\")\nКонец\n";

TEST_F(CallAnalysisTranslationTest, WithoutPluginsTheTranslationGoesOn) {
    // Only the compiler module from SetUp is registered here, so nothing records or answers the
    // call.
    const auto [status, output] = Translate(Source);
    EXPECT_EQ(status, 0) << output;
    EXPECT_TRUE(output.ends_with("ОК. Трансляция прошла успешно.\n\n")) << output;
}

// The answers are given as error, warning, error, but the output shows both errors before the
// warning, the errors in their given order. The two errors also turn the exit status to 1.
TEST_F(CallAnalysisTranslationTest, APluginLearnsAStringArgumentAndItsAnswersFailTheTranslation) {
    Register(RECORDING_CALL_ANALYZER_PATH);
    const auto [status, output] =
        Translate(Source, "1 СообщениеОператору error первая ошибка\n1 СообщениеОператору warning предупреждение\n"
                          "1 СообщениеОператору error вторая ошибка\n");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(output, "Трансляция проекта...\nСинтаксический анализ...\nmain.lg\nСемантический анализ...\n"
                      "$DIR/main.lg(3,0): error 1: первая ошибка\n"
                      "$DIR/main.lg(3,0): error 1: вторая ошибка\n"
                      "$DIR/main.lg(3,0): warning 1000: предупреждение\n"
                      "\nТрансляция прошла неудачно. Количество ошибок - 2. Количество предупреждений - 1.\n\n");
    const std::vector<std::string> transcript = Transcript("1 ");
    // The slice below reaches up to the ninth line, so a shorter transcript must stop the test
    // here.
    ASSERT_GE(transcript.size(), 9u);
    // The three lines before the slice are left out of the comparison. The slice shows the order
    // in which a call is described: reset, platform, function name, then the type, constant flag
    // and value of argument 1.
    EXPECT_EQ(std::vector<std::string>(transcript.begin() + 3, transcript.begin() + 9),
              (std::vector<std::string>{
                  "1 Reset()",
                  "1 SetPlatformCode(3)",
                  "1 SetFunctionName(\"СообщениеОператору\")",
                  "1 SetInputDataType(1, 4)",
                  "1 SetConstantInputFlag(1, 1)",
                  "1 SetConstantInputValue(1, VT_BSTR \"уровень высок\")",
              }));
    // Every plug-in of the module took part, the others without answers.
    const std::vector<std::string> all = Transcript("");
    // The lines start with the plug-in's number, so the count compares their ends. The source
    // holds a single call, which makes this the number of checks made for that one call.
    EXPECT_EQ(std::count_if(all.begin(), all.end(),
                            [](const std::string& line) { return line.ends_with(" CheckFunctionCall()"); }),
              20);
}

} // namespace
} // namespace analysis
