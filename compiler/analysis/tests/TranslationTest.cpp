// Passes 1 and 2 end to end: the registered translator run through velmorc over a project with one of the message
// fixtures, with a library of the library core in the test's data folder.

#include "compiler/analysis/tests/LibraryFolder.h"
#include "compiler/frontend/tests/TemporaryFolder.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace analysis {
namespace {

std::pair<int, std::string> RunCommand(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return {-1, output};
    }
    std::array<char, 4096> buffer;
    while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        output.append(buffer.data(), read);
    }
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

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
        ASSERT_EQ(RunCommand(Registration("VLCompiler.so")).first, 0);
        library.SaveLibrary(
            "test.kli", "Тестовая",
            {{"Корень", "Sqrt", 1, {{"x", VT_R4, std::nullopt}}, {VT_R4}},
             {"Смесь",
              "",
              7,
              {{"a", VT_I2, std::nullopt}, {"b", VT_I2, com::Variant(SHORT(5))}, {"c", VT_R8, std::nullopt}},
              {VT_I2}}});
    }

    std::string Registration(const char* module) const {
        return "VELMOR_HOME='" + library.home.Path().string() + "' '" + testing::BinaryPath("velmorreg") + "' '" +
               testing::BinaryPath(module) + "' >/dev/null 2>&1";
    }

    // Translates the project of one fixture; velmorc's exit status and output, the project folder written as $DIR/.
    std::pair<int, std::string> Translate(const std::string& fixture, const std::string& program) {
        folder.WriteBytes("main.lg", ReadFile(std::string(FIXTURES) + "/" + fixture + ".lg"));
        const std::string project = folder.WriteAnsi(
            "project.fbp", "[PROJECT]\nversion=7\ntarget_rts=260\ntarget_os=514\ntarget_ver=8\nfiles=1\n"
                           "[FILE1]\nname=main.lg\ntype=program\n");
        auto [status, output] =
            RunCommand("VELMOR_HOME='" + library.home.Path().string() + "' '" + testing::BinaryPath("velmorc") + "' '" +
                       project + "'" + (program.empty() ? std::string() : " '" + program + "'"));
        for (std::size_t at = output.find(folder.Path()); at != std::string::npos; at = output.find(folder.Path())) {
            output.replace(at, folder.Path().size(), "$DIR/");
        }
        return {status, output};
    }

    testing::LibraryFolder library;
    frontend::testing::TemporaryFolder folder;
};

TEST_F(TranslationTest, ReportsTheMessagesOfTheAnalysisThroughTheTranslator) {
    const struct {
        const char* fixture;
        const char* program;
        std::string expected;
    } cases[] = {
        {"undeclared", "P",
         "$DIR/main.lg(3,0): error 18: Необъявленный идентификатор 'x'.\n"
         "\nТрансляция прошла неудачно. Количество ошибок - 1\n"},
        {"calls", "",
         "$DIR/main.lg(9,0): error 25: Отсутствует функция с именем 'Нет'.\n"
         "$DIR/main.lg(10,0): error 26: Несоответствие количества параметров, передаваемых функции.\n"
         "$DIR/main.lg(11,0): error 27: Несоответствие типов данных при передаче параметров функции.\n"
         "$DIR/main.lg(12,0): error 28: Для отсутствующего параметра функции не задано значение по умолчанию.\n"
         "$DIR/main.lg(14,0): error 29: Отсутствует процедура с именем 'Нет'.\n"
         "\nТрансляция прошла неудачно. Количество ошибок - 5.\n"},
        // The folding's error stops the translation before the analysis.
        {"division-by-zero", "",
         "$DIR/main.lg(7,0): error 20: Деление на ноль в арифметическом выражении.\n"
         "\nТрансляция прошла неудачно. Количество ошибок - 1.\n"},
    };
    for (const auto& [fixture, program, expected] : cases) {
        const auto [status, output] = Translate(fixture, program);
        EXPECT_EQ(status, 1) << fixture;
        const std::size_t analysis = output.find("main.lg\n");
        ASSERT_NE(analysis, std::string::npos) << output;
        const std::string messages = output.substr(analysis + 8);
        const std::string progress = std::string(fixture) == "division-by-zero" ? "" : "Семантический анализ...\n";
        EXPECT_EQ(messages, progress + expected + "\n") << fixture;
    }
}

TEST_F(TranslationTest, ASoundProgramPassesTheAnalysis) {
    folder.WriteAnsi("main.lg", "Программа P\nНачало\nПеременные\nНачало\nВещ x\nЦел n\nКонец\n"
                                "x = Корень(n + 1)\nn = Смесь(1, , 3)\nКонец\n");
    const std::string project =
        folder.WriteAnsi("project.fbp", "[PROJECT]\nversion=7\ntarget_rts=260\ntarget_os=514\ntarget_ver=8\nfiles=1\n"
                                        "[FILE1]\nname=main.lg\ntype=program\n");
    const auto [status, output] = RunCommand("VELMOR_HOME='" + library.home.Path().string() + "' '" +
                                             testing::BinaryPath("velmorc") + "' '" + project + "'");
    EXPECT_EQ(status, 0) << output;
    EXPECT_TRUE(output.ends_with("Семантический анализ...\n\nОК. Трансляция прошла успешно.\n\n")) << output;
}

} // namespace
} // namespace analysis
