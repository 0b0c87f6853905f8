// The README's first command on a fresh machine, and velmorc telling why it cannot start: each run gets an empty
// home of its own, given only what scripts/setup and the build give a user's home.

#include "tools/tests/FreshHomeTest.h"

#include <sys/stat.h>

namespace {

using namespace tools_test;

class VelmorcStartTest : public FreshHomeTest {
protected:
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
};

TEST_F(VelmorcStartTest, TheReadmeTranslationSucceedsInAFreshHomeWithNoServerRunning) {
    InstallAsSetupDoes();
    LayOutAsTheRepository("demo");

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

// A reader that waited on the FIFO or read /dev/zero without end would outlive the timeout and fail the case.
TEST_F(VelmorcStartTest, AProjectFileThatIsNotARegularFileIsRefusedAtOnce) {
    InstallAsSetupDoes();
    ASSERT_EQ(mkfifo((folder_ / "fifo.fbp").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", folder_ / "zero.fbp");
    for (const char* argument : {"/dev/zero", "fifo.fbp", "zero.fbp"}) {
        const auto [status, output] = Run("timeout 60 " + Quoted(Bin() / "velmorc") + " " + argument);
        EXPECT_EQ(status, 1) << argument << ": " << output;
        EXPECT_TRUE(output.starts_with("velmorc: " + std::string(argument) + ": is not a regular file\n")) << output;
        EXPECT_NE(output.find("Трансляция прошла неудачно."), std::string::npos) << output;
    }
}

TEST_F(VelmorcStartTest, AProgramFileOfTheProjectThatIsNotARegularFileCannotBeOpened) {
    InstallAsSetupDoes();
    LayOutAsTheRepository("demo");
    const fs::path demo = folder_ / "examples/demo";
    for (const char* name : {"Насосная.lg", "Сигнализация.dfb"}) {
        const fs::path file = demo / name;
        fs::rename(file, demo / "kept");
        for (const bool fifo : {true, false}) {
            if (fifo)
                ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
            else
                fs::create_symlink("/dev/zero", file);
            const auto [status, output] = Run("timeout 60 build/bin/velmorc examples/demo/demo.fbp");
            EXPECT_EQ(status, 1) << output;
            EXPECT_NE(output.find("Не удается открыть файл " + file.string() + "\n"), std::string::npos) << output;
            EXPECT_NE(output.find("Трансляция прошла неудачно."), std::string::npos) << output;
            fs::remove(file);
        }
        fs::rename(demo / "kept", file);
    }
}

// Read as the Windows-1251 file a project file is, a UTF-8 file with a byte-order mark shows no [PROJECT] section;
// both velmorc and the translator say what the file is instead.
TEST_F(VelmorcStartTest, AProjectFileStoredInUtf8IsRefusedWithTheReason) {
    InstallAsSetupDoes();
    std::ofstream(folder_ / "utf8.fbp")
        << "\xEF\xBB\xBF[PROJECT]\r\nversion=7\r\nfiles=1\r\n[FILE1]\r\nname=Насосная.lg\r\n";
    const auto [status, output] = Run(Quoted(Bin() / "velmorc") + " utf8.fbp");
    EXPECT_EQ(status, 1) << output;
    EXPECT_TRUE(output.starts_with("velmorc: utf8.fbp: is stored in UTF-8, not in the Windows-1251 code page of "
                                   "project files\n"))
        << output;
    EXPECT_NE(output.find("utf8.fbp' сохранён в кодировке UTF-8, а не в кодировке Windows-1251 файлов проекта."),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("Трансляция прошла неудачно."), std::string::npos) << output;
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
