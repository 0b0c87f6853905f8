// The project's command target in a window-less IDE: translation into the output window through a scripted and
// through the real translator server registered in the test's own home, the scheme search and the cross-reference
// window.

#include "studio/project/dialogs/ProjectCommands.h"

#include "../../tests/ProjectFixture.h"
#include "platform/com/tests/DefaultDataFolder.h"
#include "platform/ui/ApplicationProfile.h"
#include "studio/project/dialogs/CDlgProjectProperty.h"
#include "studio/project/dialogs/CDlgProjectTabCommon.h"
#include "studio/project/dialogs/OutputWindowAdapter.h"
#include "studio/shell/COutputComponent.h"
#include "studio/shell/CommandIds.h"
#include "testing/RunCommand.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <dlfcn.h>
#include <fstream>

namespace studio {

namespace {

using Lines = std::vector<std::string>;

// Each test builds its commands through Commands(), with just the services it needs, over an
// output window, a profile and an owner widget that belong to the fixture. No main frame is
// involved.
class ProjectCommandsTest : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        home_ = std::make_unique<testing_peers::TemporaryHome>();
    }
    // The commands refer to the base fixture's manager, so they are destroyed before the base is
    // torn down.
    void TearDown() override {
        commands_.reset();
        ProjectFixture::TearDown();
    }

    // A failed ASSERT leaves this helper but not the test that called it.
    void OpenProject(const std::string& path) { ASSERT_TRUE(manager_->OpenProject(path)); }

    // Lists two programs, a scheme A.dfb and a text T.lg, but writes the text alone to disk; the
    // tests that use the scheme supply its hits or its active state through services.
    void OpenSmallProject() {
        WriteFile("p.fbp", "[PROJECT]\r\nversion=7\r\ntarget_rts=4\r\ntarget_os=257\r\ntarget_ver=13\r\nfiles=2\r\n"
                           "[FILE1]\r\nname=A.dfb\r\ntype=program\r\n[FILE2]\r\nname=T.lg\r\ntype=program\r\n");
        WriteFile("T.lg", "Программа T\nНачало\nКонец\n");
        OpenProject(Path("p.fbp"));
        // Messages from opening the project are dropped, so a test can compare the shown texts
        // with exactly what its own commands caused.
        messages_.shown.clear();
    }

    // Replaces the commands of an earlier call, so a reference returned before becomes invalid.
    // Without an owner given, the fixture's owner_ takes the dialogs.
    ProjectCommands& Commands(ProjectCommandServices services = {}, QWidget* owner = nullptr) {
        commands_ = std::make_unique<ProjectCommands>(
            *manager_, ProjectCommandContext{adapter_, profile_, owner != nullptr ? owner : &owner_},
            std::move(services));
        return *commands_;
    }

    // Commands whose cross-reference windows are counted as they are made.
    ProjectCommands& CountingCrossReferences(int& created, QWidget* owner = nullptr) {
        ProjectCommandServices services;
        // The widget is returned bare, without parent or title, so whatever the tests find of
        // either was set by the commands. The counter is held by reference and must outlive the
        // calls.
        services.createCrossReferences = [&created](QWidget*) {
            ++created;
            return std::make_unique<QWidget>();
        };
        return Commands(std::move(services), owner);
    }

    // Asks for the item's state as a menu would, so commands_ must have been created first.
    bool CrossReferencesChecked() const {
        ui::CommandState state;
        commands_->OnUpdateCommand(CommandId::CrossReferences, state);
        return state.checked;
    }

    std::string TranslationText() const { return output_.GetTranslationView()->toPlainText().toStdString(); }

    // Runs the registration program in a separate process with VELMOR_HOME set to the test's
    // folder, so the entry lands there and not in the user's own home. The first value of the
    // result is compared with 0 as success; the program's output is discarded.
    void Register(const std::string& module) const {
        ASSERT_EQ(testing_peers::RunCommand("VELMOR_HOME='" + home_->Path().string() + "' '" + Bin() + "/velmorreg' '" +
                                            module + "' >/dev/null 2>&1")
                      .first,
                  0)
            << module;
    }

    // Returns an empty string when the variable is not set, since a std::string must not be built
    // from null.
    static std::string Bin() {
        const char* bin = std::getenv("VELMOR_BIN");
        return bin ? bin : "";
    }

    std::unique_ptr<testing_peers::TemporaryHome> home_;
    COutputComponent output_;
    // Built over output_, so it has to be declared after it.
    OutputWindowAdapter adapter_{output_};
    ui::ApplicationProfile profile_{"VelmorProjectCommandsTest"};
    // The main frame's part: the window that owns the dialogs and the cross-reference window.
    QWidget owner_;
    // Declared last and so destroyed first, while the output window, the profile and the owner it
    // refers to still exist.
    std::unique_ptr<ProjectCommands> commands_;
};

TEST_F(ProjectCommandsTest, TheScriptedTranslatorsErrorIsALineWithAJumpRecord) {
    OpenSmallProject();
    Register(FAKE_TRANSLATOR_PATH);
    // The fields are separated by tabs: file, 302, 7, error number 12 and text. They come back in
    // the output as "PROG.dfb(302, 7) : Ошибка 12: текст", with the full path in front of the file
    // name.
    std::ofstream(home_->Path() / "fake-translator.txt")
        << "error\tC:\\p\\PROG.dfb\t302\t7\t12\tтекст\nmessage\tИтог.\n";
    EXPECT_TRUE(Commands().OnCommand(CommandId::TranslateProject));
    EXPECT_EQ(TranslationText(), "C:\\p\\PROG.dfb(302, 7) : Ошибка 12: текст\nИтог.\n");
    const auto& entries = output_.GetTranslationView()->GetEntries();
    // Two lines were written but there is one entry, because the plain message has no place to
    // jump to.
    ASSERT_EQ(entries.size(), 1u);
    // The jump entry holds the bare file name, although the printed line keeps the whole path.
    EXPECT_EQ(entries[0].file, "PROG.dfb");
    EXPECT_EQ(entries[0].record->first, 302);
    EXPECT_EQ(entries[0].record->second, 7);
}

TEST_F(ProjectCommandsTest, WithoutATranslatorTheOutputSaysSo) {
    OpenSmallProject();
    // The command counts as handled even though nothing could be translated; the failure shows in
    // the output text alone.
    EXPECT_TRUE(Commands().OnCommand(CommandId::TranslateProject));
    EXPECT_EQ(TranslationText(), "Не установлен транслятор VELMORа.\n");
}

// Runs the real server instead of the scripted one. The data folder and both modules have to be in
// the test's home before the translation starts.
TEST_F(ProjectCommandsTest, TheDemoProjectTranslatesThroughTheRegisteredServer) {
    ASSERT_FALSE(Bin().empty()) << "VELMOR_BIN is not set";
    com::testing::InstallDefaultDataFolder(home_->Path());
    Register(Bin() + "/VLCompiler.so");
    Register(Bin() + "/VLShelf.so");
    // Translation writes its .out files beside the project, so it works on a copy and leaves the
    // example folder unchanged.
    const std::filesystem::path copy = folder_ / "demo";
    std::filesystem::copy(std::filesystem::path(VELMOR_EXAMPLES) / "demo", copy,
                          std::filesystem::copy_options::recursive);
    OpenProject((copy / "demo.fbp").string());
    ProjectCommands& commands = Commands();
    ui::CommandState state = {};
    EXPECT_TRUE(commands.OnUpdateCommand(CommandId::TranslateProject, state));
    EXPECT_TRUE(state.enabled);
    // The output text is attached to the assertion, so a failed run shows the translator's own
    // errors.
    EXPECT_TRUE(commands.TranslateProject(0)) << TranslationText();
    for (const char* program : {"Насосная", "Освещение", "Оповещение"})
        EXPECT_TRUE(std::filesystem::exists(copy / (std::string(program) + ".out"))) << program;
    const std::string text = TranslationText();
    EXPECT_TRUE(text.starts_with("Трансляция проекта...\n")) << text;
    EXPECT_NE(text.find("ОК. Трансляция прошла успешно."), std::string::npos) << text;
}

// A scheme's or a text's program translates from its window; a function or a procedure does not.
TEST_F(ProjectCommandsTest, TranslateProgramNeedsAnActiveProgram) {
    OpenSmallProject();
    std::optional<ActiveProgram> active;
    ProjectCommandServices services;
    // The variable is captured by reference, so each assignment below changes what the existing
    // commands see, without building them again.
    services.activeProgram = [&active] { return active; };
    ProjectCommands& commands = Commands(services);
    const auto enabled = [&commands] {
        ui::CommandState state;
        commands.OnUpdateCommand(CommandId::TranslateFile, state);
        return state.enabled;
    };
    EXPECT_FALSE(enabled());
    active = ActiveProgram{"T", "T.lg", {TextDocument, FrameState::Procedure, 0}};
    EXPECT_FALSE(enabled());
    // Refused before anything is started: the output stays empty, without even the line about the
    // absent translator.
    EXPECT_FALSE(commands.TranslateActiveProgram(0));
    EXPECT_EQ(TranslationText(), "");
    active = ActiveProgram{"T", "T.lg", {TextDocument, FrameState::Program, 0}};
    EXPECT_TRUE(enabled());
    active = ActiveProgram{"A", "A.dfb", {FbdDocument, FrameState::Function, 0}};
    EXPECT_FALSE(enabled());
    active = ActiveProgram{"A", "A.dfb", {FbdDocument, FrameState::Program, 0}};
    EXPECT_TRUE(enabled());
    // False for another reason than above: the program is accepted, and the attempt then ends at
    // the absent translator, as the output line shows.
    EXPECT_FALSE(commands.TranslateActiveProgram(0));
    EXPECT_EQ(TranslationText(), "Не установлен транслятор VELMORа.\n");
}

TEST_F(ProjectCommandsTest, FindNextShowsTheSchemesHitsInTurnAndWraps) {
    OpenSmallProject();
    std::vector<std::pair<std::string, FindHit>> shown;
    std::string searched;
    ProjectCommandServices services;
    services.activeProgram = [] { return ActiveProgram{"A", "A.dfb", {FbdDocument, FrameState::Program, 0}}; };
    // Hits are returned for one word alone, and in mixed order, so the order in which they are
    // shown cannot come from this list.
    services.collectDocumentHits = [&searched](const std::string&, const std::string& text, bool) {
        searched = text;
        return text == "насос" ? FindHitSet{{300, 302, 5}, {321, 7, 0}, {300, 302, 1}} : FindHitSet{};
    };
    services.showFindHit = [&shown](const std::string& file, const FindHit& hit) { shown.emplace_back(file, hit); };
    ProjectCommands& commands = Commands(services);

    // With an empty search text no hit is shown: the comparison of the four hits below would fail
    // if this call had added one.
    profile_.WriteProfileString(FindSettings::Section, "FindWhat", "");
    commands.OnCommand(CommandId::EditFindNext);
    EXPECT_TRUE(searched.empty());

    // "DirectionUp" holds 1 for the downward direction, as the text editor's find writes it.
    profile_.WriteProfileString(FindSettings::Section, "FindWhat", "насос");
    profile_.WriteProfileInt(FindSettings::Section, "DirectionUp", 1);
    // Four steps over three hits: the first three go through them in ascending order, from {300,
    // 302, 1} to {321, 7, 0}, and the fourth starts again at the first.
    for (int step = 0; step < 4; ++step)
        commands.OnCommand(CommandId::EditFindNext);
    std::vector<FindHit> hits;
    for (const auto& [file, hit] : shown) {
        EXPECT_EQ(file, "A.dfb");
        hits.push_back(hit);
    }
    EXPECT_EQ(hits, (std::vector<FindHit>{{300, 302, 1}, {300, 302, 5}, {321, 7, 0}, {300, 302, 1}}));
    // Upward from the first hit wraps to the last.
    profile_.WriteProfileInt(FindSettings::Section, "DirectionUp", 0);
    commands.OnCommand(CommandId::EditFindNext);
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown.back().second, (FindHit{321, 7, 0}));

    // A text without hits gives a message that names it and shows nothing, so the count stays at
    // five.
    profile_.WriteProfileString(FindSettings::Section, "FindWhat", "котёл");
    commands.OnCommand(CommandId::EditFindNext);
    EXPECT_EQ(ShownTexts(), Lines{"Не удалось найти 'котёл'."});
    EXPECT_EQ(shown.size(), 5u);
}

TEST_F(ProjectCommandsTest, FindKeepsTheDialogsChoiceAndSearchesTheProject) {
    OpenSmallProject();
    std::vector<std::pair<std::string, bool>> projectSearches;
    ProjectCommandServices services;
    // Stands in for the dialog: it changes the settings passed by reference, and true reports that
    // the search was confirmed.
    services.askFind = [](FindSettings& settings) {
        settings.findWhat = "уровень";
        settings.wholeWord = 1;
        settings.inProject = 1;
        return true;
    };
    services.findInProject = [&projectSearches](const std::string& text, bool wholeWord) {
        projectSearches.emplace_back(text, wholeWord);
    };
    Commands(services).OnCommand(CommandId::EditFind);
    // With inProject set, the search goes to the whole project and needs no active program; no
    // such service is given here.
    EXPECT_EQ(projectSearches, (std::vector<std::pair<std::string, bool>>{{"уровень", true}}));
    // Read back from the profile, which shows that the choice was stored and is available to a
    // later search.
    const FindSettings stored = FindSettings::Read(profile_);
    EXPECT_EQ(stored.findWhat, "уровень");
    EXPECT_EQ(stored.wholeWord, 1);
    EXPECT_EQ(stored.inProject, 1);
}

// The first command creates the window, the second minimises it and the third restores it, so the
// factory is called once.
TEST_F(ProjectCommandsTest, TheCrossReferenceCommandTogglesItsOwnWindow) {
    OpenSmallProject();
    int created = 0;
    ProjectCommands& commands = CountingCrossReferences(created);
    EXPECT_FALSE(CrossReferencesChecked());
    commands.OnCommand(CommandId::CrossReferences);
    ASSERT_NE(commands.GetCrossReferences(), nullptr);
    EXPECT_EQ(commands.GetCrossReferences()->windowTitle().toStdString(), "Перекрёстные ссылки");
    // The factory ignored the owner it was offered, so the parent found here was set by the
    // commands.
    EXPECT_EQ(commands.GetCrossReferences()->parentWidget(), &owner_);
    EXPECT_FALSE(commands.GetCrossReferences()->isMinimized());
    EXPECT_TRUE(CrossReferencesChecked());
    commands.OnCommand(CommandId::CrossReferences);
    EXPECT_TRUE(commands.GetCrossReferences()->isMinimized());
    commands.OnCommand(CommandId::CrossReferences);
    EXPECT_FALSE(commands.GetCrossReferences()->isMinimized());
    EXPECT_EQ(created, 1);
}

// Closed by its close box, the window goes; the command then opens a new one, shown normally, on the project as it
// is now.
TEST_F(ProjectCommandsTest, AWindowClosedByItsCloseBoxGoesAndTheCommandOpensANewOne) {
    OpenSmallProject();
    int created = 0;
    ProjectCommands& commands = CountingCrossReferences(created);
    commands.OnCommand(CommandId::CrossReferences);
    // A QPointer becomes null when the widget is deleted, so the test can observe the deletion
    // without touching a dangling pointer.
    const QPointer<QWidget> first = commands.GetCrossReferences();
    ASSERT_TRUE(first);
    first->close();
    // Checked straight after closing: the item must not wait for the deletion, which may come
    // later through the event loop that the next line runs.
    EXPECT_FALSE(CrossReferencesChecked());
    EXPECT_TRUE(QTest::qWaitFor([&first] { return first.isNull(); }));
    commands.OnCommand(CommandId::CrossReferences);
    EXPECT_EQ(created, 2);
    ASSERT_NE(commands.GetCrossReferences(), nullptr);
    EXPECT_TRUE(commands.GetCrossReferences()->isVisible());
    EXPECT_FALSE(commands.GetCrossReferences()->isMinimized());
    EXPECT_TRUE(CrossReferencesChecked());
}

// A change of platform closes the window: the item is no longer checked and the command opens a new window.
TEST_F(ProjectCommandsTest, APlatformChangeClosesTheWindowAndTheCommandOpensANewOne) {
    WriteFile("p.fbp", "[PROJECT]\r\nversion=7\r\ntarget_rts=3\r\ntarget_os=1\r\ntarget_ver=1\r\nfiles=0\r\n");
    OpenProject(Path("p.fbp"));
    int created = 0;
    ProjectCommands& commands = CountingCrossReferences(created);
    commands.OnCommand(CommandId::CrossReferences);
    const QPointer<QWidget> first = commands.GetCrossReferences();
    ASSERT_TRUE(first);
    // The property sheet is modal and blocks the call below, so the clicks are queued beforehand
    // and run inside the sheet's own event loop.
    QTimer::singleShot(0, [] {
        auto* sheet = qobject_cast<CDlgProjectProperty*>(QApplication::activeModalWidget());
        ASSERT_NE(sheet, nullptr);
        sheet->GetPage(0)->GetControl<QComboBox>(CDlgProjectTabCommon::PlatformList)->setCurrentIndex(1);
        QTest::mouseClick(sheet->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    ASSERT_TRUE(commands.ShowProjectProperties());
    // The version went from 1 in the project file to 13, so the platform really changed and the
    // closed window is a result of that.
    EXPECT_EQ(manager_->GetTargetCode().m_ver, 13u);
    EXPECT_FALSE(CrossReferencesChecked());
    EXPECT_TRUE(QTest::qWaitFor([&first] { return first.isNull(); }));
    commands.OnCommand(CommandId::CrossReferences);
    EXPECT_EQ(created, 2);
    EXPECT_TRUE(CrossReferencesChecked());
}

// At the program's end the main frame goes before the commands: the window goes with the frame, and the commands
// leave it alone.
TEST_F(ProjectCommandsTest, TheWindowGoesWithItsOwnerWhichMayGoBeforeTheCommands) {
    OpenSmallProject();
    int created = 0;
    auto frame = std::make_unique<QWidget>();
    // The window's owner is the local frame rather than the fixture's widget, so the test can
    // destroy it while the commands still exist.
    ProjectCommands& commands = CountingCrossReferences(created, frame.get());
    commands.OnCommand(CommandId::CrossReferences);
    // The second command minimises the window, so the frame goes while a minimised window still
    // exists.
    commands.OnCommand(CommandId::CrossReferences);
    ASSERT_NE(commands.GetCrossReferences(), nullptr);
    // Destroying a QWidget deletes its children, the cross-reference window among them, and the
    // commands' QPointer becomes null by itself.
    frame.reset();
    EXPECT_EQ(commands.GetCrossReferences(), nullptr);
    EXPECT_FALSE(CrossReferencesChecked());
    // Destroyed here explicitly, after the window has gone, so that a second deletion would show
    // up within this test.
    commands_.reset();
}

TEST_F(ProjectCommandsTest, TheOverloadChoiceIsKeptInTheProfile) {
    ProjectCommands& commands = Commands();
    EXPECT_EQ(commands.GetShowOverloadFunc(), 0);
    commands.SetShowOverloadFunc(1);
    // Read directly from the profile, so the value is known to be written at once and not just
    // remembered by the commands.
    EXPECT_EQ(profile_.GetProfileInt("OverloadFunc", "ShowOverloadFunc", 0), 1);
    EXPECT_EQ(commands.GetShowOverloadFunc(), 1);
}

} // namespace

} // namespace studio
