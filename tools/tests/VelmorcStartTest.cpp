// The README's first command on a fresh machine, and velmorc telling why it cannot start: each run gets an empty
// home of its own, given only what scripts/setup and the build give a user's home.

#include "testing/PrivateHome.h"
#include "testing/RunCommand.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

fs::path Bin() {
    const char* bin = std::getenv("VELMOR_BIN");
    return bin ? bin : "";
}

class VelmorcStartTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(folder_); }

    // What a fresh home holds after `scripts/setup`: the default data folder and the build's registrations.
    void InstallAsSetupDoes() {
        const fs::path build = Bin().parent_path();
        const auto [installed, installOutput] =
            Run(Quoted(fs::path(SOURCE_DIR) / "scripts/install-data-folder") + " " + Quoted(build));
        ASSERT_EQ(installed, 0) << installOutput;
        std::ifstream list(build / "registered-modules.txt");
        std::string modules;
        for (std::string module; std::getline(list, module);)
            modules += " " + Quoted(module);
        ASSERT_FALSE(modules.empty());
        const auto [registered, registerOutput] = Run(Quoted(Bin() / "velmorreg") + modules);
        ASSERT_EQ(registered, 0) << registerOutput;
    }

    // Registers a copy of the build's module from a folder that is thrown away afterwards, as a deleted clone of
    // the repository leaves its registrations behind; returns the registered path, now gone.
    fs::path RegisterFromAFolderThenDeleteIt(const std::string& module) {
        const fs::path gone = fs::path(home_.Path()) / "old-build";
        fs::create_directories(gone);
        fs::copy_file(Bin() / module, gone / module);
        EXPECT_EQ(Run(Quoted(Bin() / "velmorreg") + " " + Quoted(gone / module)).first, 0);
        fs::remove_all(gone);
        std::ofstream(folder_ / "p.fbp") << "[PROJECT]\r\nversion=7\r\n";
        return gone / module;
    }

    // The line velmorc gives for a module gone since it was registered.
    static std::string GoneLine(const fs::path& gone, const std::string& progId) {
        return "velmorc: the module " + gone.string() + " registered for " + progId +
               " no longer exists; register it again with: " + (Bin() / "velmorreg").string() + " " +
               (Bin() / gone.filename()).string() + "\n";
    }

    // A command run in the test's folder with the test's home; its status and its standard output and error.
    std::pair<int, std::string> Run(const std::string& command) const {
        return RunCommand("cd " + Quoted(folder_) + " && VELMOR_HOME=" + Quoted(home_.Path()) + " " + command +
                          " 2>&1");
    }

    PrivateHome home_;
    fs::path folder_ = fs::path(home_.Path()) / "work";
};

TEST_F(VelmorcStartTest, TheReadmeTranslationSucceedsInAFreshHomeWithNoServerRunning) {
    InstallAsSetupDoes();
    // The same command from a folder laid out as the repository: build/bin beside examples/demo.
    fs::create_directories(folder_ / "build");
    fs::create_directory_symlink(Bin(), folder_ / "build/bin");
    fs::create_directories(folder_ / "examples");
    fs::copy(fs::path(SOURCE_DIR) / "examples/demo", folder_ / "examples/demo", fs::copy_options::recursive);

    const auto [status, output] = Run("build/bin/velmorc examples/demo/demo.fbp");
    EXPECT_EQ(status, 0) << output;
    EXPECT_TRUE(output.ends_with("ОК. Трансляция прошла успешно.\n\n")) << output;
    EXPECT_EQ(output.find("error"), std::string::npos) << output;
    for (const char* program : {"Насосная", "Освещение", "Накопление", "Сигнализация", "Оповещение"})
        EXPECT_TRUE(fs::exists(folder_ / "examples/demo" / (std::string(program) + ".out"))) << program;
}

TEST_F(VelmorcStartTest, AProjectFileThatCannotBeTranslatedIsNamedWithTheReason) {
    InstallAsSetupDoes();
    fs::create_directories(folder_ / "folder.fbp");
    std::ofstream(folder_ / "notes.fbp") << "[NOTES]\r\ntext=nothing\r\n";
    struct Case {
        const char* argument;
        const char* line;
    };
    for (const Case& test : {Case{"missing.fbp", "velmorc: missing.fbp: no such file\n"},
                             Case{"folder.fbp", "velmorc: folder.fbp: is a folder\n"},
                             Case{"notes.fbp", "velmorc: notes.fbp: is not a project file (no [PROJECT] section with "
                                               "a version)\n"}}) {
        const auto [status, output] = Run(Quoted(Bin() / "velmorc") + " " + test.argument);
        EXPECT_EQ(status, 1) << output;
        EXPECT_TRUE(output.starts_with(test.line)) << output;
        // The translator's own transcript follows unchanged.
        EXPECT_NE(output.find("Трансляция прошла неудачно."), std::string::npos) << output;
    }
}

TEST_F(VelmorcStartTest, AModuleDeletedSinceItWasRegisteredIsNamedWithTheCommandThatRegistersItAgain) {
    InstallAsSetupDoes();
    const fs::path gone = RegisterFromAFolderThenDeleteIt("VLCompiler.so");
    const auto [status, output] = Run(Quoted(Bin() / "velmorc") + " p.fbp");
    EXPECT_EQ(status, 2) << output;
    EXPECT_EQ(output, GoneLine(gone, "Tamo.VelmorTranslator"));
}

TEST_F(VelmorcStartTest, ALibraryCatalogueDeletedSinceItWasRegisteredIsNamedBeforeTheTranslation) {
    InstallAsSetupDoes();
    const fs::path gone = RegisterFromAFolderThenDeleteIt("VLShelf.so");
    const auto [status, output] = Run(Quoted(Bin() / "velmorc") + " p.fbp");
    // The module is named once, before the translator's transcript.
    EXPECT_TRUE(output.starts_with(GoneLine(gone, "TAMO.VelmorLibrarian") + "Трансляция проекта...\n")) << output;
}

TEST_F(VelmorcStartTest, ATranslatorNeverRegisteredIsNamedWithTheCommandThatRegistersIt) {
    std::ofstream(folder_ / "p.fbp") << "[PROJECT]\r\nversion=7\r\n";
    const auto [status, output] = Run(Quoted(Bin() / "velmorc") + " p.fbp");
    EXPECT_EQ(status, 2) << output;
    EXPECT_EQ(output, "velmorc: Tamo.VelmorTranslator is not registered; register it with: " +
                          (Bin() / "velmorreg").string() + " " + (Bin() / "VLCompiler.so").string() + "\n");
}

} // namespace
