// Passes 1 and 2 end to end: the registered translator run through velmorc over a project with one of the message
// fixtures, with a library of the library core in the test's data folder.

#include "compiler/analysis/tests/MessageFixtures.h"
#include "compiler/frontend/tests/SourceFolder.h"
#include "platform/com/tests/DefaultDataFolder.h"
#include "testing/RunCommand.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace analysis {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class TranslationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(library.Prepare());
        com::testing::InstallAttributeDatabases(library.home.Path());
        ASSERT_EQ(testing_peers::RunCommand("VELMOR_HOME='" + library.home.Path().string() + "' '" +
                                            testing::BinaryPath("velmorreg") + "' '" +
                                            testing::BinaryPath("VLCompiler.so") + "' >/dev/null 2>&1")
                      .first,
                  0);
        library.SaveLibrary("test.kli", "Тестовая", testing::SampleLibrary());
    }

    // Translates a project of one source, the program given or the whole project; velmorc's exit status and output,
    // the project folder written as $DIR/.
    std::pair<int, std::string> Translate(const std::string& source, const std::string& program = "") {
        folder.WriteBytes("main.lg", source);
        const std::string project =
            folder.WriteAnsi("project.fbp", "[PROJECT]\nversion=7\ntarget_rts=260\ntarget_os=514\ntarget_ver=8\n"
                                            "files=1\n[FILE1]\nname=main.lg\ntype=program\n" +
                                                testing::Globals);
        auto [status, output] = testing_peers::RunCommand("VELMOR_HOME='" + library.home.Path().string() + "' '" +
                                                          testing::BinaryPath("velmorc") + "' '" + project + "'" +
                                                          (program.empty() ? std::string() : " '" + program + "'"));
        for (std::size_t at = output.find(folder.Path()); at != std::string::npos; at = output.find(folder.Path())) {
            output.replace(at, folder.Path().size(), "$DIR/");
        }
        return {status, output};
    }

    testing::LibraryFolder library;
    frontend::testing::SourceFolder folder;
};

// The messages of every fixture, as velmorc prints them: "$DIR/main.lg(LINE,0): error ID: TEXT".
TEST_F(TranslationTest, ReportsEveryMessageOfTheAnalysisThroughTheTranslator) {
    for (const auto& [fixture, messages] : testing::MessageFixtures()) {
        const auto [status, output] = Translate(ReadFile(std::string(FIXTURES) + "/" + fixture + ".lg"));
        EXPECT_EQ(status, 1) << fixture;
        std::vector<std::string> printed;
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with("$DIR/main.lg(")) {
                const std::size_t close = line.find("): error ");
                printed.push_back(line.substr(12, close - 11) + " " + line.substr(close + 9));
            }
        }
        EXPECT_EQ(printed, messages) << fixture << "\n" << output;
    }
}

TEST_F(TranslationTest, PrintsTheProgressAndTheSummary) {
    const std::string undeclared = ReadFile(std::string(FIXTURES) + "/undeclared.lg");
    EXPECT_EQ(Translate(undeclared, "P"),
              std::pair(1, std::string("Трансляция программы P ...\nСинтаксический анализ...\nmain.lg\n"
                                       "Семантический анализ...\n"
                                       "$DIR/main.lg(3,0): error 18: Необъявленный идентификатор 'x'.\n"
                                       "\nТрансляция прошла неудачно. Количество ошибок - 1\n\n")));
    // The folding's error stops the translation before the analysis.
    EXPECT_EQ(Translate(ReadFile(std::string(FIXTURES) + "/division-by-zero.lg")),
              std::pair(1, std::string("Трансляция проекта...\nСинтаксический анализ...\nmain.lg\n"
                                       "$DIR/main.lg(7,0): error 20: Деление на ноль в арифметическом выражении.\n"
                                       "\nТрансляция прошла неудачно. Количество ошибок - 1.\n\n")));
}

// The project's target runs version 6.5, which lacks Вещ64 and converts no argument: the calls pass operands of the
// declared types.
TEST_F(TranslationTest, ASoundProgramPassesTheAnalysis) {
    const auto [status, output] = Translate(win::Utf8ToAnsi("Программа P\nНачало\nПеременные\nНачало\nВещ x\nЦел n\n"
                                                            "Конец\nx = Корень(x + 1)\nn = Сумма(n, 1, 2)\nКонец\n"));
    EXPECT_EQ(status, 0) << output;
    EXPECT_TRUE(output.ends_with("Генерация кода...\n\nОК. Трансляция прошла успешно.\n\n")) << output;
}

} // namespace
} // namespace analysis
