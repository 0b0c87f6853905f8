// The project behind the diagram documents. Apart from the document's tests: the project's headers and the
// diagram document's both define a few names of their own.
#include "studio/fbd_view/ProjectFbdDocumentHost.h"
#include "studio/project/CProjectManager.h"
#include "studio/shell/CKeyWordsStore.h"
#include "testing/TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace studio {

namespace {

constexpr std::uint32_t HostPlatform = 14;

TEST(ProjectFbdDocumentHost, AnswersForTheProjectItStandsOn) {
    CProjectManager project{ProjectEnvironment{}};
    project.SetTargetCode(0x01010004, HostPlatform);
    project.SetModified(false);
    CKeyWordsStore words;
    std::vector<std::string> closed;
    ProjectFbdDocumentHost host(project, words, [&closed](const std::string& fileName) { closed.push_back(fileName); });
    EXPECT_EQ(host.GetPlatformVersionId(), HostPlatform);
    EXPECT_EQ(&host.GetKeyWords(), &words) << "the IDE's one store, not a copy";
    EXPECT_EQ(host.GetIdeMode(), IdeModeEdit);
    host.SetProjectModified();
    EXPECT_TRUE(project.IsModified());
    host.CloseProjectFile("Накопление.dfb");
    EXPECT_EQ(closed, std::vector<std::string>{"Накопление.dfb"});
}

// The pickers' database page reads the project's channel folder, taken from the project's folder, with the common
// database beside it; the long-name choice goes both ways between the page and the project file.
TEST(ProjectFbdDocumentHost, GivesThePickersTheProjectsDatabaseAndWritesTheirLongNameChoice) {
    testing_peers::TemporaryHome home;
    const std::filesystem::path scada = home.Path() / "scada";
    std::filesystem::create_directories(scada / "KANAL.4");
    std::ofstream(scada / "DB_COMMON.DAT") << "x";
    CProjectManager project{ProjectEnvironment{}};
    ASSERT_TRUE(project.SetProjectFilePath((home.Path() / "p.fbp").string()));
    project.SetTargetCode(0x01010003, HostPlatform);
    project.SetDbPath("scada/KANAL.4");
    project.SetDbCommonFlag("AnalogOutput", 1);
    CKeyWordsStore words;
    ProjectFbdDocumentHost host(project, words, {});

    DbPageSettings settings = host.GetDatabasePageSettings();
    EXPECT_EQ(settings.runTimeKind, 3);
    EXPECT_EQ(settings.controllerFolder, (scada / "KANAL.4").string());
    EXPECT_EQ(settings.commonDatabase.path, (scada / "DB_COMMON.DAT").string());
    EXPECT_TRUE(settings.commonDatabase.exists);
    EXPECT_EQ(settings.channel, 4);
    EXPECT_EQ(settings.longNameFlags, (std::array<bool, 5>{false, true, false, false, false}));

    settings.longNameFlags[1] = false;
    settings.longNameFlags[4] = true;
    settings.writeProject();
    std::stringstream written;
    written << std::ifstream(home.Path() / "p.fbp").rdbuf();
    for (const char* line : {"AnalogOutput=0", "HandInput=1", "AnalogInput=0"}) {
        EXPECT_NE(written.str().find(line), std::string::npos) << line;
    }
    EXPECT_EQ(host.GetDatabasePageSettings().longNameFlags, (std::array<bool, 5>{false, false, false, false, true}));

    // A project without a database folder names no common database.
    project.SetDbPath("");
    const DbPageSettings withoutFolder = host.GetDatabasePageSettings();
    EXPECT_EQ(withoutFolder.controllerFolder, "");
    EXPECT_EQ(withoutFolder.commonDatabase.path, "");
}

} // namespace

} // namespace studio
