// A first start of an installed program in a fresh home: the layout of an installation in a temporary prefix, with
// a copy of the test server as its one module.

#include "common/Installation.h"

#include "platform/com/ClassRegistry.h"
#include "platform/win/Registry.h"
#include "testing/TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace common {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view TestServerProgId = "Tamo.ComTestServer";

// A file that cannot be opened reads as an empty string, so a comparison with expected text fails
// without a separate check.
std::string Read(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// Lays out an installation below the prefix: the module and its list in lib/velmor, the data files
// in share/velmor/Tamoplex. The home is a separate folder, and SetUp puts no data files in it, so
// whatever a test finds there came from PrepareHome or from the test itself.
class InstallationTest : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(programs_);
        fs::copy_file(COM_TEST_SERVER_PATH, programs_ / "ComTestServer.so");
        // The list holds one file name per line, relative to the programs folder. The temporary
        // stream closes at the end of the statement, so the file is complete before anything reads
        // it.
        std::ofstream(programs_ / Installation::ModuleListName) << "ComTestServer.so\n";
        fs::create_directories(prefix_ / "share/velmor/Tamoplex");
        std::ofstream(prefix_ / "share/velmor/Tamoplex/atrs.mdb") << "installed atrs";
        std::ofstream(prefix_ / "share/velmor/Tamoplex/librarian.dat") << "installed catalogue";
    }

    // Goes from the program id to the class id and from there to the module path; an unregistered
    // program id gives nullopt.
    std::optional<std::string> RegisteredModule() const {
        const std::optional<CLSID> clsid = com::ClassOfProgId(TestServerProgId);
        return clsid ? com::InprocServerOfClass(*clsid) : std::nullopt;
    }

    fs::path DataFolder() const { return home_.Path() / "SPC TAMO/Tamoplex"; }

    testing_peers::TemporaryFolder home_{testing_peers::TemporaryFolder::AsHome};
    testing_peers::TemporaryFolder prefixFolder_;
    // Members are initialized in the order of declaration, so prefixFolder_ must stay above
    // prefix_, and prefix_ above programs_.
    const fs::path prefix_ = prefixFolder_.Path();
    const fs::path programs_ = prefix_ / "lib/velmor";
};

TEST_F(InstallationTest, TheBuildAndAnInstallationAreToldApartAndFindTheirSharedFiles) {
    const Installation installed(programs_);
    EXPECT_TRUE(installed.IsInstalled());
    EXPECT_EQ(installed.SharedFolder(), prefix_ / "share/velmor");
    EXPECT_EQ(installed.HelpFolder(), prefix_ / "share/velmor/help");

    // This folder is never created, so the layout of the path has to be enough. The shared folder
    // follows from it too: build/bin leads to build/share/velmor, while lib/velmor leads to
    // share/velmor in the prefix.
    const Installation build(prefix_ / "build/bin");
    EXPECT_FALSE(build.IsInstalled());
    EXPECT_EQ(build.SharedFolder(), prefix_ / "build/share/velmor");
    // For a build, PrepareHome reports no failure and leaves both the home and the registry as
    // they were.
    EXPECT_TRUE(build.PrepareHome().empty());
    EXPECT_FALSE(fs::exists(DataFolder()));
    EXPECT_EQ(RegisteredModule(), std::nullopt);
}

TEST_F(InstallationTest, AFirstStartCopiesTheMissingDataFilesAndRegistersTheModulesFromTheInstallation) {
    // One of the two data files exists beforehand with other content, which shows that copying
    // fills gaps and does not overwrite.
    fs::create_directories(DataFolder());
    std::ofstream(DataFolder() / "atrs.mdb") << "the user's own";

    EXPECT_TRUE(Installation(programs_).PrepareHome().empty());
    EXPECT_EQ(Read(DataFolder() / "atrs.mdb"), "the user's own");
    EXPECT_EQ(Read(DataFolder() / "librarian.dat"), "installed catalogue");
    EXPECT_EQ(RegisteredModule(), (programs_ / "ComTestServer.so").string());
}

// Each case: what happened since the first start, and whether the next start registers the module again.
TEST_F(InstallationTest, ALaterStartRegistersAgainOnlyForAnotherOrARenewedInstallation) {
    // This first start is the one the cases refer to. They share its home and registry, so they
    // run in order on the state left by the one before.
    ASSERT_TRUE(Installation(programs_).PrepareHome().empty());
    const struct {
        const char* name;
        void (*change)(const fs::path& programs);
        bool registersAgain;
    } cases[] = {
        {"nothing", [](const fs::path&) {}, false},
        {"a reinstall",
         [](const fs::path& programs) {
             const fs::path list = programs / Installation::ModuleListName;
             // Moving the write time of the list by five seconds marks a renewed installation
             // without waiting and without touching its content.
             fs::last_write_time(list, fs::last_write_time(list) + std::chrono::seconds(5));
         },
         true},
    };
    for (const auto& c : cases) {
        // Another registration of the class since, as a build's velmorreg makes.
        win::RegistryKey::DeleteTree(win::RegistryHive::LocalMachine, "SOFTWARE\\Classes\\Tamo.ComTestServer");
        c.change(programs_);
        EXPECT_TRUE(Installation(programs_).PrepareHome().empty()) << c.name;
        // The program id was deleted above, so it resolves only if this start registered the
        // module anew.
        EXPECT_EQ(RegisteredModule().has_value(), c.registersAgain) << c.name;
    }
}

TEST_F(InstallationTest, AModuleThatCannotBeRegisteredIsNamedAndTriedAgainNextStart) {
    // The missing module stands first in the list, so the registration of the second shows that a
    // failure does not end the run.
    std::ofstream(programs_ / Installation::ModuleListName) << "Gone.so\nComTestServer.so\n";
    std::vector<std::string> failures = Installation(programs_).PrepareHome();
    ASSERT_EQ(failures.size(), 1u);
    // Only the beginning of the message is fixed: the words and the full path.
    EXPECT_TRUE(failures[0].starts_with("cannot load " + (programs_ / "Gone.so").string())) << failures[0];
    EXPECT_EQ(RegisteredModule(), (programs_ / "ComTestServer.so").string());

    // With the file in place and the list unchanged, the next start has no failure left to report.
    fs::copy_file(programs_ / "ComTestServer.so", programs_ / "Gone.so");
    EXPECT_TRUE(Installation(programs_).PrepareHome().empty());
}

} // namespace

} // namespace common
