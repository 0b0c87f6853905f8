// The project behind the diagram documents. Apart from the document's tests: the project's headers and the
// diagram document's both define a few names of their own.
#include "platform/com/tests/DefaultDataFolder.h"
#include "platform/tablestore/ServedDatabase.h"
#include "platform/ui/ApplicationProfile.h"
#include "platform/ui/MessageService.h"
#include "studio/element_dialogs/ProjectFbdDocumentHost.h"
#include "studio/project/CProjectManager.h"
#include "studio/shell/CKeyWordsStore.h"
#include "studio/shell/CMainFrame.h"
#include "studio/shell/ShellServices.h"
#include "testing/TemporaryFolder.h"
#include "testing/WaitUntil.h"

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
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

// Elements snap to the project's grid, with its steps, only while the project says so.
TEST(ProjectFbdDocumentHost, GivesTheDocumentTheProjectsGrid) {
    CProjectManager project{ProjectEnvironment{}};
    CKeyWordsStore words;
    ProjectFbdDocumentHost host(project, words, {});
    project.SetAttachToGrid(0);
    EXPECT_FALSE(host.GetAttachToGrid());
    project.SetAttachToGrid(1);
    project.SetHorisontalGridStep(20);
    project.SetVerticalGridStep(15);
    EXPECT_TRUE(host.GetAttachToGrid());
    EXPECT_EQ(host.GetHorisontalGridStep(), 20);
    EXPECT_EQ(host.GetVerticalGridStep(), 15);
}

// A session that the test runs and stops.
class SteppedSession : public ShellProjectManager {
public:
    bool IsDebugging() const override { return true; }
    bool IsDebugSessionActive() const override { return running; }
    bool running = false;
};

TEST(ProjectFbdDocumentHost, TheProgramRunsWhileTheSessionRunsItNotWhileItStands) {
    testing_peers::TemporaryHome home;
    auto session = std::make_unique<SteppedSession>();
    SteppedSession& state = *session;
    ui::ApplicationProfile profile{"Tamo\\Velmor\\FBD\\v2.0"};
    CMainFrame frame(profile, std::move(session));
    SetMainFrame(&frame);
    CProjectManager project{ProjectEnvironment{}};
    CKeyWordsStore words;
    ProjectFbdDocumentHost host(project, words, {});
    state.running = true;
    EXPECT_FALSE(host.IsDebugRunning()) << "no session of this project";
    project.SetDebugging(true);
    EXPECT_TRUE(host.IsDebugRunning());
    state.running = false;
    EXPECT_FALSE(host.IsDebugRunning()) << "paused, after a step or at a breakpoint";
    SetMainFrame(nullptr);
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

// The pickers list the project's variables with their types spelt as the language spells them, as they look them up.
TEST(ProjectFbdDocumentHost, GivesThePickersTheProjectsVariables) {
    CProjectManager project{ProjectEnvironment{}};
    project.GetDictionaries().Create();
    project.GetDictionaries().AddVariable({0, "Уровень", "REAL32", "0.0", 0, ""});
    project.GetDictionaries().AddVariable({0, "Уставки", "INT16", "", 4, ""});
    CKeyWordsStore words;
    words.Rebuild(HostPlatform);
    ProjectFbdDocumentHost host(project, words, {});
    EXPECT_EQ(host.CollectProjectVariables(),
              (std::vector<VariableDeclaration>{{"Уровень", "Вещ32", "0.0", 0, 0}, {"Уставки", "Цел16", "", 4, 0}}));
}

// A copy of an example project in a home of its own.
class ExampleProjectHost : public ::testing::Test {
protected:
    // The project file of the copy of the example, opened for the target of its run-time kind.
    void OpenExample(const std::string& example, const std::string& projectFile, std::uint32_t target) {
        const std::filesystem::path copy = home_.Path() / example;
        std::filesystem::copy(std::filesystem::u8path(std::string(VELMOR_EXAMPLES "/") + example), copy,
                              std::filesystem::copy_options::recursive);
        ASSERT_TRUE(project_.SetProjectFilePath((copy / projectFile).string()));
        project_.SetTargetCode(target, HostPlatform);
    }
    // The SCADA server serving the fixture, until the test ends.
    void StartServer(const std::filesystem::path& fixture) {
        const std::string program = std::string(std::getenv("VELMOR_BIN")) + "/scada-peer";
        server_ = fork();
        ASSERT_GE(server_, 0);
        if (server_ == 0) {
            execl(program.c_str(), "scada-peer", fixture.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        ASSERT_TRUE(testing_peers::WaitUntil([] { return !tablestore::FindServedDatabase("ZOZ").empty(); }))
            << "the server keeps its database where the table store looks";
    }
    void TearDown() override {
        ui::SetMessageService(nullptr);
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
        }
    }

    testing_peers::TemporaryHome home_;
    CProjectManager project_{ProjectEnvironment{}};
    CKeyWordsStore words_;
    ProjectFbdDocumentHost host_{project_, words_, {}};
    ui::ScriptedMessageService messages_;
    pid_t server_ = -1;
};

// A workstation's page lists the attributes of the database that the SCADA server serves: every field of a table,
// by its field id.
TEST_F(ExampleProjectHost, AWorkstationPageReadsTheAttributesOfTheServersDatabase) {
    OpenExample("messages", "server.fbp", 0x01010004);
    StartServer(home_.Path() / "messages/zoz.txt");
    ui::SetMessageService(&messages_);
    const DbPageSettings settings = host_.GetDatabasePageSettings();
    ASSERT_TRUE(settings.readAttributes) << "the page reads the attributes through the host";
    settings.readAttributes();
    const std::vector<debugging::AttrEntry>& analogInputs = settings.registry.serverAttributes[0];
    const auto has = [&](const debugging::AttrEntry& wanted) {
        return std::any_of(analogInputs.begin(), analogInputs.end(), [&](const debugging::AttrEntry& entry) {
            return entry.typeLetter == wanted.typeLetter && entry.number == wanted.number && entry.name == wanted.name;
        });
    };
    EXPECT_TRUE(has({"В", "65", "Значение"}));
    EXPECT_TRUE(has({"С", "5", "Имя"}));
    EXPECT_TRUE(has({"С", "67", "Длинное имя"}));
    const std::vector<debugging::AttrEntry>& discreteInputs = settings.registry.serverAttributes[2];
    EXPECT_TRUE(std::any_of(discreteInputs.begin(), discreteInputs.end(), [](const debugging::AttrEntry& entry) {
        return entry.typeLetter == "Л" && entry.number == "45" && entry.name == "Значение";
    }));
    EXPECT_TRUE(messages_.shown.empty());
}

// Without the server the lists stay as they were, and the engineer is told why.
TEST_F(ExampleProjectHost, AWorkstationPageWithoutTheServerKeepsItsAttributes) {
    OpenExample("messages", "server.fbp", 0x01010004);
    debugging::CVariableList& registry = host_.GetDatabasePageSettings().registry;
    registry.serverAttributes[0] = {{"В", "7", "Прежний"}};
    bool told = false;
    // The server's dialog is modal: the test closes it once it shows.
    QTimer::singleShot(0, [&told] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            told = true;
            dialog->close();
        }
    });
    host_.GetDatabasePageSettings().readAttributes();
    EXPECT_TRUE(told);
    EXPECT_EQ(registry.serverAttributes[0].size(), 1u);
}

// A workstation's diagram shows beside its database variables the positions the server's database gives them:
// the server's lists are loaded once for the session, and the check that loads them reports quietly.
TEST_F(ExampleProjectHost, AWorkstationDiagramTakesItsPositionsFromTheServersLists) {
    OpenExample("messages", "server.fbp", 0x01010004);
    StartServer(home_.Path() / "messages/zoz.txt");
    ui::SetMessageService(&messages_);
    host_.LoadDbPositions();
    const debugging::CVariableList& registry = host_.GetDatabasePageSettings().registry;
    ASSERT_EQ(registry.serverVariables[0].size(), 3u);
    EXPECT_EQ(registry.serverVariables[0][2],
              (debugging::DbVariable{3, "Давление в коллекторе", "Котельная", "PT-201"}));
    EXPECT_EQ(host_.FindDbPosition(1, 1), "LT-101");
    EXPECT_EQ(host_.FindDbPosition(1, 4), std::nullopt);
    EXPECT_EQ(host_.FindDbPosition(6, 1), std::nullopt);

    // Loaded: a server gone since is not asked again, and the lists stay.
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
    server_ = -1;
    host_.LoadDbPositions();
    EXPECT_EQ(host_.FindDbPosition(1, 3), "PT-201");
    EXPECT_TRUE(messages_.shown.empty());
}

// Without the server the diagram's check says so in a message box, every time it looks, and from then on the
// database page does too, instead of its dialog.
TEST_F(ExampleProjectHost, AWorkstationDiagramWithoutTheServerSaysSoQuietly) {
    OpenExample("messages", "server.fbp", 0x01010004);
    ui::SetMessageService(&messages_);
    host_.LoadDbPositions();
    EXPECT_EQ(host_.FindDbPosition(1, 1), std::nullopt);
    host_.LoadDbPositions();
    host_.GetDatabasePageSettings().readAttributes();
    ASSERT_EQ(messages_.shown.size(), 3u);
    for (const auto& shown : messages_.shown) {
        EXPECT_EQ(shown.text, "Не загружен сервер БД.");
        EXPECT_EQ(shown.icon, ui::MessageIcon::Exclamation);
    }
}

// A controller's diagram reads the positions anew from the project's controller-database folder.
TEST_F(ExampleProjectHost, AControllerDiagramTakesItsPositionsFromItsDatabaseFolder) {
    OpenExample("controller", "controller.fbp", 0x01010003);
    project_.SetDbPath("Котельная");
    host_.LoadDbPositions();
    const debugging::CVariableList& registry = host_.GetDatabasePageSettings().registry;
    ASSERT_FALSE(registry.controllerVariables[0].empty());
    const debugging::DbVariable& last = registry.controllerVariables[0].back();
    EXPECT_EQ(host_.FindDbPosition(1, last.number), last.position);
    EXPECT_TRUE(registry.serverVariables[0].empty()) << "a controller reads no server";
}

// A controller's page lists the attributes of the data folder's attribute database.
TEST_F(ExampleProjectHost, AControllerPageReadsTheDataFoldersAttributeDatabase) {
    OpenExample("controller", "controller.fbp", 0x01010003);
    com::testing::InstallAttributeDatabases(home_.Path());
    ui::SetMessageService(&messages_);
    const DbPageSettings settings = host_.GetDatabasePageSettings();
    ASSERT_TRUE(settings.readAttributes);
    settings.readAttributes();
    const std::vector<debugging::AttrEntry>& analogInputs = settings.registry.controllerAttributes[0];
    ASSERT_GE(analogInputs.size(), 13u);
    EXPECT_EQ(analogInputs[0].number, "1");
    EXPECT_EQ(analogInputs[0].name, "Позиция");
    EXPECT_EQ(analogInputs[0].typeLetter, "С");
    EXPECT_EQ(analogInputs[6].name, "Нижняя граница шкалы");
    EXPECT_EQ(analogInputs[6].typeLetter, "В");
    EXPECT_TRUE(settings.registry.serverAttributes[0].empty()) << "a controller reads no server";
    EXPECT_TRUE(messages_.shown.empty());

    // A data folder without it: the message, and the lists as they were.
    std::filesystem::remove(home_.Path() / "SPC TAMO/Tamoplex/atrs.mdb");
    settings.readAttributes();
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, "Не найден файл atrs.mdb");
    EXPECT_EQ(settings.registry.controllerAttributes[0].size(), analogInputs.size());
}

} // namespace

} // namespace studio
