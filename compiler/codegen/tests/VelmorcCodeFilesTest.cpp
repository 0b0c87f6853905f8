// The command-line translator over the example projects for targets of run-time-system codes 3 and 4: every
// program gets its code file and its debug-information file, which the disassembler reads back.

#include "compiler/codegen/CodeFileDisassembler.h"
#include "platform/com/tests/DefaultDataFolder.h"
#include "testing/RunCommand.h"
#include "testing/SourceProject.h"
#include "testing/TemporaryFolder.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

namespace codegen {
namespace {

// Binary mode keeps the CR characters that CopyExample searches for. A file that cannot be opened
// reads as an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Runs the real command-line tools as separate processes, with a home folder and project copies
// that belong to the test's own temporary folder.
class VelmorcCodeFilesTest : public ::testing::Test {
protected:
    // The order matters: the home folder must exist before the tools register anything in it, and
    // bin_ must be set before Run builds a command from it. The null check comes before the
    // assignment because a string cannot be made from a null pointer.
    void SetUp() override {
        com::testing::InstallDefaultDataFolder(folder_ / "home");
        const char* bin = std::getenv("VELMOR_BIN");
        ASSERT_NE(bin, nullptr) << "VELMOR_BIN is not set";
        bin_ = bin;
        ASSERT_EQ(Run("velmorreg", "'" + bin_ + "/VLCompiler.so'").first, 0);
        // The library core answers the calls of the example's message functions.
        ASSERT_EQ(Run("velmorreg", "'" + bin_ + "/VLShelf.so'").first, 0);
    }

    // Returns the exit status and the output, with the error stream merged in. The arguments go to
    // the shell as they are, so callers quote paths themselves and can pass several arguments in
    // one string.
    std::pair<int, std::string> Run(const std::string& tool, const std::string& arguments) const {
        return testing_peers::RunCommand("VELMOR_HOME='" + (folder_ / "home").string() + "' '" + bin_ + "/" + tool +
                                         "' " + arguments + " 2>&1");
    }

    // A copy of the example with the run-time-system code of its target replaced.
    std::filesystem::path CopyExample(const std::string& example, const std::string& projectFile, int rts) const {
        const std::filesystem::path copy = folder_ / example;
        std::filesystem::copy(std::filesystem::path(EXAMPLES_DIR) / example, copy,
                              std::filesystem::copy_options::recursive);
        std::string project = ReadFile(copy / projectFile);
        // "target_rts=" has 11 characters, so at is the start of the value, which runs up to the
        // CR. With code 4, "target_rts=3" followed by CR becomes "target_rts=4" and the rest of
        // the project stays untouched. The project file therefore needs this key and CR LF line
        // ends.
        const std::size_t at = project.find("target_rts=") + 11;
        project.replace(at, project.find('\r', at) - at, std::to_string(rts));
        // The temporary stream is closed at the end of this statement, so the whole file is on
        // disk before a tool reads it.
        std::ofstream(copy / projectFile, std::ios::binary | std::ios::trunc) << project;
        return copy;
    }

    // A failed ASSERT leaves only this method; the calling test goes on with its next step.
    void ExpectCodeFiles(const std::filesystem::path& folder, const std::vector<std::string>& programs, int rts) {
        for (const std::string& program : programs) {
            const std::filesystem::path out = folder / (program + ".out");
            ASSERT_TRUE(std::filesystem::exists(out)) << program;
            const std::string listing = CodeFileDisassembler::DisassembleFile(out.string());
            // The comma after the number keeps a longer code that begins with the same digit from
            // matching.
            EXPECT_NE(listing.find("run-time system " + std::to_string(rts) + ","), std::string::npos) << listing;
            EXPECT_NE(listing.find("0: JMP 1\n"), std::string::npos) << listing;
            EXPECT_NE(listing.find(": END\n"), std::string::npos) << listing;
            const std::string deb = ReadFile(folder / (program + ".deb"));
            // A missing debug file reads as empty and fails here. The first byte is expected to be
            // 4 for both run-time-system codes, so it does not follow rts.
            ASSERT_GE(deb.size(), 472u) << program;
            EXPECT_EQ(deb[0], 4) << program;
        }
    }

    testing_peers::TemporaryFolder folder_;
    std::string bin_;
};

TEST_F(VelmorcCodeFilesTest, ControllerProjectForBothCodes) {
    for (const int rts : {3, 4}) {
        const std::filesystem::path copy = CopyExample("controller", "controller.fbp", rts);
        const auto [status, output] = Run("velmorc", "'" + (copy / "controller.fbp").string() + "'");
        EXPECT_EQ(status, 0) << output;
        // The driver's summary puts a warning count between this sentence and the line end, so the
        // exact ending also shows that the translation gave no warnings.
        EXPECT_TRUE(output.ends_with("ОК. Трансляция прошла успешно.\n\n")) << output;
        ExpectCodeFiles(copy, {"Котельная", "Защита"}, rts);
        // The procedure is generated into the program's file; it has none of its own.
        EXPECT_FALSE(std::filesystem::exists(copy / "ВключитьГорелку.out"));
        // The next round copies to the same path, and a plain recursive copy fails on files that
        // already exist.
        std::filesystem::remove_all(copy);
    }
}

// Unlike the controller test, this one does not check the closing message, so warnings would not
// fail it.
TEST_F(VelmorcCodeFilesTest, DemoProjectForBothCodes) {
    for (const int rts : {3, 4}) {
        const std::filesystem::path copy = CopyExample("demo", "demo.fbp", rts);
        const auto [status, output] = Run("velmorc", "'" + (copy / "demo.fbp").string() + "'");
        EXPECT_EQ(status, 0) << output;
        ExpectCodeFiles(copy, {"Насосная", "Освещение", "Оповещение"}, rts);
        std::filesystem::remove_all(copy);
    }
}

// The name is typed in capitals, but the file is expected under the spelling the program is
// declared with.
TEST_F(VelmorcCodeFilesTest, OneProgramAskedForInAnotherCase) {
    const std::filesystem::path copy = CopyExample("controller", "controller.fbp", 3);
    const auto [status, output] = Run("velmorc", "'" + (copy / "controller.fbp").string() + "' КОТЕЛЬНАЯ");
    EXPECT_EQ(status, 0) << output;
    ExpectCodeFiles(copy, {"Котельная"}, 3);
}

// One program is translated alone with the functions it calls, which have to be found by their headers; those
// declare parameters of every type word of the language.
TEST_F(VelmorcCodeFilesTest, OneProgramCallsFunctionsWithParametersOfEveryType) {
    const std::filesystem::path folder = folder_ / "types";
    // Translation of Расчет starts from its own file; the calls in it make Факт and Смесь needed,
    // and both are declared in Функции.lg, which is then parsed too. Nothing needs Другая.lg.
    testing_project::WriteSourceProject(
        folder, "types.fbp", 4,
        {{"Расчет.lg", "program",
          "Программа Расчет\nНачало\n    Переменные\n    Начало\n        Цел32 n\n        Вещ64 x\n    Конец\n"
          "    n = Факт(5)\n    x = Смесь(1, 2, 3, 4.0, 5.0)\nКонец\n"},
         {"Другая.lg", "program", "Программа Другая\nНачало\n    ПЦ1 = 1\nКонец\n"},
         {"Функции.lg", "function",
          "Функция Факт\nВходные_Переменные\nНачало\n    Цел32 n\nКонец\nВыходные_Переменные\nНачало\n"
          "    Цел32 r\nКонец\nНачало\n    r = n * 2\nКонец\n\n"
          "Функция Смесь\nВходные_Переменные\nНачало\n    Цел8 a\n    Цел16 b\n    Цел32 c\n    Вещ32 d\n"
          "    Вещ64 e\nКонец\nВыходные_Переменные\nНачало\n    Вещ64 r\nКонец\nНачало\n"
          "    r = a + b + c + d + e\nКонец\n"}});
    const auto [status, output] = Run("velmorc", "'" + (folder / "types.fbp").string() + "' Расчет");
    EXPECT_EQ(status, 0) << output;
    // The exit status alone would not show which step failed; this looks for the message about
    // something absent.
    EXPECT_EQ(output.find("Отсутствует"), std::string::npos) << output;
    ExpectCodeFiles(folder, {"Расчет"}, 4);
    // Shows that the program nobody asked for was not translated along with the requested one.
    EXPECT_FALSE(std::filesystem::exists(folder / "Другая.out"));
}

TEST_F(VelmorcCodeFilesTest, DisassemblerPrintsEveryFileItIsGiven) {
    const std::filesystem::path copy = CopyExample("controller", "controller.fbp", 4);
    // An ASSERT, since without the code file there is nothing to disassemble.
    ASSERT_EQ(Run("velmorc", "'" + (copy / "controller.fbp").string() + "'").first, 0);
    const auto [status, output] = Run("velmordis", "'" + (copy / "Котельная.out").string() + "'");
    EXPECT_EQ(status, 0);
    EXPECT_NE(output.find("global 1 \"Температура\" type 4 = 4:20\n"), std::string::npos) << output;
    // A file that does not exist has to show in the exit status, which is 1 instead of 0.
    EXPECT_EQ(Run("velmordis", "'" + (copy / "missing.out").string() + "'").first, 1);
}

} // namespace
} // namespace codegen
