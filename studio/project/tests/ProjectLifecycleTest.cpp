/*
 * Follows a project through opening, closing, saving and creation, with the user's answers to
 * message boxes scripted in advance. Most tests store a minimal file made by VersionFile, queue
 * the answers the manager will ask for, call it, and then check its state, the boxes shown and the
 * bytes on disk. Several of them turn on what happens to the project already open when another one
 * is refused, fails or is cancelled. The last test runs real example projects through repeated
 * opening and writing.
 */
#include "ProjectFixture.h"

#include "platform/win/CodePage.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>

namespace studio {

namespace {

// The %d is a mark that VersionFile replaces, not a printf format. The text is plain ASCII with CR
// LF already in it, so WriteFile stores it unchanged and ReadFile can be compared directly with
// VersionFile.
const std::string Head = "[PROJECT]\r\nversion=%d\r\ntarget_rts=4\r\ntarget_os=257\r\ntarget_ver=13\r\nfiles=0\r\n";

std::string VersionFile(int version) {
    std::string text = Head;
    text.replace(text.find("%d"), 2, std::to_string(version));
    return text;
}

using ui::MessageAnswer;

class ProjectLifecycleTest : public ProjectFixture {};

TEST_F(ProjectLifecycleTest, RefusesAVersionEightFileBeforeReadingIt) {
    WriteFile("p.fbp", VersionFile(8));
    EXPECT_FALSE(manager_->OpenProject(Path("p.fbp")));
    EXPECT_FALSE(manager_->IsProjectOpen());
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, "Проект создан более поздней версией ИСР VELMOR.\nОткрыть проект невозможно");
    EXPECT_EQ(messages_.shown[0].caption, "ИСР VELMOR 2.2");
    // The refused file must not stay behind as the manager's current path.
    EXPECT_EQ(manager_->GetProjectFilePath(), "");
}

TEST_F(ProjectLifecycleTest, AsksOnceForVersionSixAndRewritesItAsSeven) {
    WriteFile("p.fbp", VersionFile(6));
    messages_.answers = {MessageAnswer::Yes};
    ASSERT_TRUE(manager_->OpenProject(Path("p.fbp")));
    const std::string question = "Формат проекта\n" + Path("p.fbp") +
                                 "\n не соответствует текущему.\nДанный проект версии 6 (ИСР 2.0).\n"
                                 "Преобразовать в новый формат версии 7 (ИСР VELMOR 2.2) ?";
    ASSERT_FALSE(messages_.shown.empty());
    EXPECT_EQ(messages_.shown[0].text, question);
    const std::vector<std::string> shown = ShownTexts();
    // Other boxes may appear while the project opens, so the question is counted among all of them
    // instead of limiting their number.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), question), 1);
    EXPECT_EQ(manager_->GetFileVersion(), 7);
    // The file is converted during the open itself; no separate save is called here.
    EXPECT_NE(ReadFile("p.fbp").find("version=7\r\n"), std::string::npos);
}

TEST_F(ProjectLifecycleTest, DecliningVersionSixLeavesTheFileAndNoProject) {
    WriteFile("p.fbp", VersionFile(6));
    messages_.answers = {MessageAnswer::No};
    EXPECT_FALSE(manager_->OpenProject(Path("p.fbp")));
    EXPECT_FALSE(manager_->IsProjectOpen());
    EXPECT_EQ(ReadFile("p.fbp"), VersionFile(6));
}

TEST_F(ProjectLifecycleTest, OldVersionsWithoutQuestionAreReadDirectly) {
    // Unlike version 6, these keep their number after opening: the manager reports 0 or 3 and not
    // 7.
    for (int version : {0, 3}) {
        WriteFile("p.fbp", VersionFile(version));
        messages_.shown.clear();
        ASSERT_TRUE(manager_->OpenProject(Path("p.fbp"))) << version;
        EXPECT_EQ(manager_->GetFileVersion(), version);
        ASSERT_TRUE(manager_->CloseProject());
    }
}

TEST_F(ProjectLifecycleTest, CancelledCloseKeepsTheOldProjectOpen) {
    WriteFile("a.fbp", VersionFile(7));
    WriteFile("b.fbp", VersionFile(7));
    ASSERT_TRUE(manager_->OpenProject(Path("a.fbp")));
    // The unsaved change is what makes the manager ask before it closes a.fbp; the Cancel queued
    // below answers that question.
    manager_->SetDbIp("10.1.1.1");
    ASSERT_TRUE(manager_->IsModified());
    messages_.shown.clear();
    messages_.answers = {MessageAnswer::Cancel};
    // The result is true although b.fbp was not opened: a cancelled close does not count as a
    // failure. A caller that needs to know which project is open has to look at the path.
    EXPECT_TRUE(manager_->OpenProject(Path("b.fbp")));
    EXPECT_EQ(manager_->GetProjectFilePath(), Path("a.fbp"));
    EXPECT_TRUE(manager_->IsProjectOpen());
    EXPECT_TRUE(manager_->IsModified());
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, "Файл проекта был изменен. Сохранить?");
    EXPECT_EQ(ReadFile("a.fbp"), VersionFile(7));
}

TEST_F(ProjectLifecycleTest, AFileWithoutAProjectSectionIsRefusedBeforeTheOpenProjectCloses) {
    std::string randomBytes(65536, '\0');
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(44);
    std::generate(randomBytes.begin(), randomBytes.end(), [&] { return static_cast<char>(random()); });
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"random bytes", randomBytes},
        {"an empty file", ""},
        {"text without sections", "version=7\r\nfiles=0\r\n"},
        {"other sections only", "[FILE1]\r\nname=a.lg\r\n[PROGRAMS]\r\ncount=0\r\n"},
    };
    WriteFile("a.fbp", VersionFile(7));
    ASSERT_TRUE(manager_->OpenProject(Path("a.fbp")));
    // Leaves a.fbp with unsaved changes, so an attempt to close it would bring up the save
    // question. The single box expected in each case below shows that the refusal comes before
    // that.
    manager_->SetDbIp("10.1.1.1");
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // Stored without conversion, because the random bytes are not UTF-8 text and the file is
        // later compared with them.
        WriteFile("x.fbp", bytes, false);
        messages_.shown.clear();
        EXPECT_FALSE(manager_->OpenProject(Path("x.fbp")));
        ASSERT_EQ(messages_.shown.size(), 1u);
        EXPECT_EQ(messages_.shown[0].text, "Ошибка формата файла проекта '" + Path("x.fbp") + "'");
        EXPECT_EQ(messages_.shown[0].icon, ui::MessageIcon::Error);
        EXPECT_EQ(ReadFile("x.fbp"), bytes);
        EXPECT_FALSE(std::filesystem::exists(Path("x.kpf")));
        EXPECT_TRUE(manager_->IsProjectOpen());
        EXPECT_EQ(manager_->GetProjectFilePath(), Path("a.fbp"));
        EXPECT_TRUE(manager_->IsModified());
    }
}

// A project file cut short names a section it lacks: the open fails after the old project was closed, and the old
// project opens again.
TEST_F(ProjectLifecycleTest, AProjectThatFailsToOpenGivesWayToTheOneThatWasOpen) {
    WriteFile("a.fbp", VersionFile(7) + "[VARIABLES]\r\ncount=1\r\nvar1_name=Уровень\r\nvar1_type=Вещ32\r\n");
    // Has a [PROJECT] section and so gets past the check that stops the files of the previous
    // test; it fails later, where files=2 asks for a FILE2 section.
    WriteFile("cut.fbp", "[PROJECT]\r\nversion=7\r\ntarget_rts=4\r\ntarget_os=257\r\ntarget_ver=13\r\nfiles=2\r\n"
                         "[FILE1]\r\nname=a.lg\r\n");
    WriteFile("a.kpf", "[WINDOWS]\r\ncount=0\r\n");
    ASSERT_TRUE(manager_->OpenProject(Path("a.fbp")));
    messages_.shown.clear();
    EXPECT_FALSE(manager_->OpenProject(Path("cut.fbp")));
    // The failure is the only box: the old project comes back without a message of its own.
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Не задано имя файла для файла\"FILE2\"."});
    ASSERT_TRUE(manager_->IsProjectOpen());
    EXPECT_EQ(manager_->GetProjectFilePath(), Path("a.fbp"));
    EXPECT_FALSE(manager_->IsModified());
    // The variable exists only in a.fbp, so finding it shows that the dictionaries were loaded
    // again and not just the path put back.
    ASSERT_NE(manager_->GetDictionaries().ReadVariableRow(1), std::nullopt);
    EXPECT_EQ(manager_->GetDictionaries().ReadVariableRow(1)->name, "Уровень");
}

TEST_F(ProjectLifecycleTest, QuerySaveAnswers) {
    WriteFile("a.fbp", VersionFile(7));
    // Without an open project the answer is false; with one that has no changes it is true at
    // once.
    EXPECT_FALSE(manager_->QuerySaveProject(0));
    ASSERT_TRUE(manager_->OpenProject(Path("a.fbp")));
    EXPECT_TRUE(manager_->QuerySaveProject(0));
    manager_->SetDbPort(4001);
    messages_.answers = {MessageAnswer::No};
    // No also lets the caller go on, so true does not mean that the file was saved.
    EXPECT_TRUE(manager_->QuerySaveProject(0));
    EXPECT_EQ(ReadFile("a.fbp"), VersionFile(7));
    // No new change is made before this: the project stayed modified after No, and the same port
    // 4001 is now written.
    messages_.answers = {MessageAnswer::Yes};
    EXPECT_TRUE(manager_->QuerySaveProject(0));
    EXPECT_NE(ReadFile("a.fbp").find("port=4001\r\n"), std::string::npos);
    EXPECT_FALSE(manager_->IsModified());
}

TEST_F(ProjectLifecycleTest, SettersMarkModifiedOnlyOnChange) {
    WriteFile("a.fbp", VersionFile(7));
    ASSERT_TRUE(manager_->OpenProject(Path("a.fbp")));
    // The file has no keys for these settings, so 1000 and 1 are the values the project opened
    // with. Setting them again, like the empty address below, changes nothing.
    manager_->SetCycleCount(1000);
    manager_->SetShowGrid(1);
    EXPECT_FALSE(manager_->IsModified());
    manager_->SetControllerIp("");
    EXPECT_FALSE(manager_->IsModified());
    manager_->SetCycleCount(5);
    EXPECT_TRUE(manager_->IsModified());
}

TEST_F(ProjectLifecycleTest, NewProjectWritesTheFileAndCountsProjects) {
    ProjectEnvironment environment = BaseEnvironment();
    // Stands in for the settings dialog: it fills in the path and a target of the fixture's
    // catalogue, and true stands for a confirmed dialog.
    environment.askNewProjectSettings = [this](ProjectSettings& settings) {
        settings.path = Path("new.fbp");
        settings.targetRts = 3;
        settings.targetOs = 1;
        settings.targetVersion = 1;
        return true;
    };
    CProjectManager manager(environment);
    EXPECT_EQ(manager.GetDefaultProjectName(), "Проект_VELMOR_1");
    ASSERT_TRUE(manager.NewProject());
    EXPECT_TRUE(manager.IsProjectOpen());
    EXPECT_FALSE(manager.IsModified());
    // The number in the suggested name goes from 1 to 2 once a project has been created.
    EXPECT_EQ(manager.GetDefaultProjectName(), "Проект_VELMOR_2");
    EXPECT_EQ(manager.GetMainFrameTitle(), "ИСР VELMOR - " + Path("new.fbp"));
    // The file is in code page 1251, so it is converted before the search for a UTF-8 text. The
    // target 3, 1, 1 is written with its name, put together from the run-time system, version and
    // operating system in the catalogue.
    EXPECT_NE(win::AnsiToUtf8(ReadFile("new.fbp")).find("target_name=Тамо-РВ 7.01 Windows\r\n"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(Path("new.kpf")));
    ASSERT_TRUE(manager.CloseProject());
    EXPECT_EQ(manager.GetMainFrameTitle(), "ИСР VELMOR");
}

TEST_F(ProjectLifecycleTest, MissingFileIsReportedAndResets) {
    EXPECT_FALSE(manager_->OpenProject(Path("none.fbp")));
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, "Файл проекта \"" + Path("none.fbp") + "\" не найден.");
    EXPECT_EQ(manager_->GetProjectFilePath(), "");
    // A name without a folder is refused too.
    EXPECT_FALSE(manager_->OpenProject("bare.fbp"));
}

TEST_F(ProjectLifecycleTest, UnknownPlatformAnsweredNoTakesTheFirstCataloguePlatform) {
    // The target 2, 9, 77 is not in the fixture's catalogue, so its name in the message can come
    // only from target_name.
    WriteFile("p.fbp", "[PROJECT]\r\nversion=7\r\ntarget_rts=2\r\ntarget_os=9\r\ntarget_ver=77\r\n"
                       "target_name=Старая\r\nfiles=0\r\n");
    messages_.answers = {MessageAnswer::No};
    ASSERT_TRUE(manager_->OpenProject(Path("p.fbp")));
    EXPECT_EQ(messages_.shown[0].text, "Проект был создан для несуществующей целевой платформы\nСтарая\n"
                                       "Будет установлена целевая платформа по умолчанию.\nТамо-РВ 7.01 Windows\n"
                                       "Желаете изменить настройки проекта?");
    // No declines to change the settings, and the project takes 3, 1, 1, the first target listed
    // in the fixture's catalogue.
    EXPECT_EQ(manager_->GetTargetCode().m_rts, 3);
    EXPECT_EQ(manager_->GetTargetCode().m_ver, 1u);
}

// Every example project opens; closing it untouched leaves its file as it was, and writing it keeps all it
// held, so a second write gives the same bytes.
TEST_F(ProjectLifecycleTest, ExampleProjectsOpenAndSaveBackUnchanged) {
    std::set<std::string> visited;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(VELMOR_EXAMPLES)) {
        if (entry.path().extension() != ".fbp") {
            continue;
        }
        SCOPED_TRACE(entry.path().string());
        visited.insert(std::filesystem::relative(entry.path(), VELMOR_EXAMPLES).generic_string());
        // The whole folder is copied, since a project refers to files beside it. One folder can
        // hold several projects, as "messages" does; skip_existing then leaves the copy from the
        // earlier pass as it is.
        const std::filesystem::path copy = folder_ / entry.path().parent_path().filename();
        std::filesystem::copy(entry.path().parent_path(), copy,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
        const std::string path = (copy / entry.path().filename()).string();
        // ReadFile expects a name relative to the fixture's folder, so the full path is cut down
        // to that.
        const std::string original = ReadFile(std::filesystem::relative(path, folder_.Path()).string());
        ASSERT_TRUE(manager_->OpenProject(path));
        const int files = manager_->GetModel().GetFileCount();
        const int programs = manager_->GetModel().CountPrograms();
        const auto variables = manager_->GetDictionaries().GetVariableTable()->GetRowIds().size();
        ASSERT_TRUE(manager_->CloseProject());
        EXPECT_EQ(ReadFile(std::filesystem::relative(path, folder_.Path()).string()), original);

        ASSERT_TRUE(manager_->OpenProject(path));
        ASSERT_TRUE(manager_->WriteProjectFile(0));
        // The first write may differ from the original, so it is this text that the second write
        // is compared with. The counts taken before guard against content that both writes would
        // lose alike.
        const std::string written = ReadFile(std::filesystem::relative(path, folder_.Path()).string());
        ASSERT_TRUE(manager_->CloseProject());
        ASSERT_TRUE(manager_->OpenProject(path));
        EXPECT_EQ(manager_->GetModel().GetFileCount(), files);
        EXPECT_EQ(manager_->GetModel().CountPrograms(), programs);
        EXPECT_EQ(manager_->GetDictionaries().GetVariableTable()->GetRowIds().size(), variables);
        ASSERT_TRUE(manager_->WriteProjectFile(0));
        ASSERT_TRUE(manager_->CloseProject());
        EXPECT_EQ(ReadFile(std::filesystem::relative(path, folder_.Path()).string()), written);
        if (original.find("[DEBUG_VARIABLES]") != std::string::npos) {
            EXPECT_NE(written.find("[DEBUG_VARIABLES]\r\nwindow_count=1\r\n"), std::string::npos);
        }
    }
    // Without this check the loop would pass even if it found no project at all. The names use
    // forward slashes because generic_string stores them that way.
    for (const char* example : {"demo/demo.fbp", "controller/controller.fbp", "messages/server.fbp",
                                "messages/controller.fbp", "oldtarget/oldtarget.fbp"}) {
        EXPECT_TRUE(visited.contains(example)) << example;
    }
}

} // namespace

} // namespace studio
