// The example projects' diagram programs through the whole translation, for a target of each code generator. The
// translations run in a home with the default data folder, whose system library answers the message elements.

#include "compiler/driver/TranslationDriver.h"
#include "compiler/frontend/tests/SourceFolder.h"
#include "compiler/frontend/tests/TranscriptSink.h"
#include "platform/com/tests/DefaultDataFolder.h"
#include "platform/win/CodePage.h"
#include "testing/RunCommand.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace driver {

using namespace frontend;
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class FbdTranslationTest : public ::testing::Test {
protected:
    void SetUp() override {
        com::testing::InstallDefaultDataFolder(home_.Path());
        const char* bin = std::getenv("VELMOR_BIN");
        ASSERT_NE(bin, nullptr) << "VELMOR_BIN is not set";
        ASSERT_EQ(testing_peers::RunCommand("'" + std::string(bin) + "/velmorreg' '" + bin + "/VLShelf.so'").first, 0);
    }

    // A copy of the example project whose target has the run-time-system code.
    std::string CopyExample(const std::string& example, const std::string& projectFile, int runtimeSystemCode) {
        for (const auto& file : fs::directory_iterator(fs::path(EXAMPLES_DIR) / example))
            fs::copy(file.path(), fs::path(folder_.Path()) / file.path().filename(), fs::copy_options::recursive);
        const std::string project = folder_.File(projectFile);
        std::string content = ReadFile(project);
        const std::size_t at = content.find("target_rts=") + 11;
        content.replace(at, 1, std::to_string(runtimeSystemCode));
        std::ofstream(project, std::ios::binary | std::ios::trunc) << content;
        return project;
    }

    // Translates the program and expects the files of the generator beside it.
    void ExpectTranslated(const std::string& project, const std::string& program,
                          std::initializer_list<const char*> extensions) {
        frontend::testing::TranscriptSink sink(folder_.Path());
        EXPECT_TRUE(TranslationDriver(sink, project).TranslateProgram(program)) << program;
        ASSERT_FALSE(sink.lines.empty());
        EXPECT_EQ(sink.lines.back(), "message: \\nОК. Трансляция прошла успешно.\\n") << program;
        for (const char* extension : extensions)
            EXPECT_TRUE(fs::exists(folder_.File(program + extension))) << program << extension;
    }

    // The regenerated source of a program, in UTF-8.
    std::string RegeneratedSource(const std::string& program) const {
        return win::AnsiToUtf8(ReadFile(folder_.File(program + ".out.lg")));
    }

    testing_peers::TemporaryHome home_;
    frontend::testing::SourceFolder folder_;
};

TEST_F(FbdTranslationTest, DiagramProgramsGiveCodeAndDebugFilesForTheNewGenerator) {
    const std::string project = CopyExample("demo", "demo.fbp", 4);
    for (const char* program : {"Накопление", "Сигнализация", "Оповещение"})
        ExpectTranslated(project, program, {".out", ".deb"});
    // The comparison feeds two consumers through its line's variable.
    EXPECT_NE(RegeneratedSource("Сигнализация").find("Лог _#FBD_LINE#_Сигнализация_table325_id1_out1_#FBD_LINE#_"),
              std::string::npos);
    EXPECT_NE(RegeneratedSource("Оповещение").find("message(\"Давление %.1f выше предела\", ва2)"),
              std::string::npos);
}

TEST_F(FbdTranslationTest, EachMessageElementCallsItsFunctionOfTheSystemLibrary) {
    const std::string project = CopyExample("messages", "server.fbp", 4);
    ExpectTranslated(project, "Оповещение", {".out", ".deb"});
    // Each message element calls its function once its input turns true: the format string, the dictionary event
    // of a system variable (kind and number of ва1) and the one of a variable named by its text.
    const std::string messages = RegeneratedSource("Оповещение");
    for (const char* call : {"message(\"Давление %f выше предела\", Давление)", "message2(1, 5, 1, 1, Насос)",
                             "message3(1, 7, \"Давление\", Минуты)"})
        EXPECT_NE(messages.find(call), std::string::npos) << call << "\n" << messages;
}

TEST_F(FbdTranslationTest, AControllerDiagramGivesCodeAndDebugFiles) {
    const std::string project = CopyExample("controller", "controller.fbp", 3);
    ExpectTranslated(project, "Защита", {".out", ".deb"});
    EXPECT_NE(RegeneratedSource("Защита").find("дв2 = _#FBD_LINE#_Защита_table325_id1_out1_#FBD_LINE#_"),
              std::string::npos);
}

TEST_F(FbdTranslationTest, ADiagramProgramGoesThroughTheOldGeneratorWithItsLinkVariablesMoved) {
    const std::string project = CopyExample("demo", "demo.fbp", 2);
    ExpectTranslated(project, "Сигнализация", {".out", ".lab"});
    // The line's variable became a free internal variable of the controller.
    const std::string source = RegeneratedSource("Сигнализация");
    EXPECT_NE(source.find("пл1 = (Давление > 10.0000)"), std::string::npos) << source;
    EXPECT_NE(source.find("Если пл1"), std::string::npos) << source;
    EXPECT_EQ(source.find("_#FBD_LINE#_"), std::string::npos) << source;
}

TEST_F(FbdTranslationTest, TheOldTargetExampleCallsTheMessageFunctionByItsNumber) {
    const std::string project = CopyExample("oldtarget", "oldtarget.fbp", 1);
    ExpectTranslated(project, "Дренаж", {".out", ".lab"});
    const fs::path golden = fs::path(EXAMPLES_DIR).parent_path() / "compiler/frontend/tests/data/fbd/Дренаж.lab";
    EXPECT_EQ(ReadFile(folder_.File("Дренаж.lab")), ReadFile(golden));
}

} // namespace
} // namespace driver
