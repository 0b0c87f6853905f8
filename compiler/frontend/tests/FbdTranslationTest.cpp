// The example project's diagram programs through the whole translation, for a target of each code generator.

#include "compiler/frontend/TranslationDriver.h"
#include "compiler/frontend/tests/TemporaryFolder.h"
#include "compiler/frontend/tests/TranscriptSink.h"
#include "platform/win/CodePage.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace frontend {
namespace {

namespace fs = std::filesystem;

class FbdTranslationTest : public ::testing::Test {
protected:
    // A copy of the example project whose target has the run-time-system code.
    std::string CopyExample(int runtimeSystemCode) {
        for (const auto& file : fs::directory_iterator(fs::path(EXAMPLES_DIR) / "demo"))
            fs::copy_file(file.path(), fs::path(folder_.Path()) / file.path().filename());
        const std::string project = folder_.File("demo.fbp");
        std::ifstream in(project, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string content = text.str();
        const std::size_t at = content.find("target_rts=4");
        content.replace(at, 12, "target_rts=" + std::to_string(runtimeSystemCode));
        std::ofstream(project, std::ios::binary | std::ios::trunc) << content;
        return project;
    }

    bool Exists(const std::string& name) const { return fs::exists(folder_.File(name)); }

    // The regenerated source of a program, in UTF-8.
    std::string RegeneratedSource(const std::string& program) const {
        std::ifstream in(folder_.File(program + ".out.lg"), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return win::AnsiToUtf8(text.str());
    }

    testing::TemporaryFolder folder_;
};

TEST_F(FbdTranslationTest, DiagramProgramsGiveCodeAndDebugFilesForTheNewGenerator) {
    const std::string project = CopyExample(4);
    for (const char* program : {"Накопление", "Сигнализация"}) {
        testing::TranscriptSink sink(folder_.Path());
        EXPECT_TRUE(TranslationDriver(sink, project).TranslateProgram(program)) << program;
        EXPECT_EQ(sink.lines.back(), "message: \\nОК. Трансляция прошла успешно.\\n") << program;
        EXPECT_TRUE(Exists(std::string(program) + ".out")) << program;
        EXPECT_TRUE(Exists(std::string(program) + ".deb")) << program;
    }
    // The comparison feeds two consumers through its line's variable.
    EXPECT_NE(RegeneratedSource("Сигнализация").find("Лог _#FBD_LINE#_Сигнализация_table325_id1_out1_#FBD_LINE#_"),
              std::string::npos);
}

TEST_F(FbdTranslationTest, ADiagramProgramGoesThroughTheOldGeneratorWithItsLinkVariablesMoved) {
    const std::string project = CopyExample(2);
    testing::TranscriptSink sink(folder_.Path());
    EXPECT_TRUE(TranslationDriver(sink, project).TranslateProgram("Сигнализация"));
    EXPECT_TRUE(Exists("Сигнализация.out"));
    EXPECT_TRUE(Exists("Сигнализация.lab"));
    // The line's variable became a free internal variable of the controller.
    const std::string source = RegeneratedSource("Сигнализация");
    EXPECT_NE(source.find("пл1 = (Давление > 10.0000)"), std::string::npos) << source;
    EXPECT_NE(source.find("Если пл1"), std::string::npos) << source;
    EXPECT_EQ(source.find("_#FBD_LINE#_"), std::string::npos) << source;
}

} // namespace
} // namespace frontend
