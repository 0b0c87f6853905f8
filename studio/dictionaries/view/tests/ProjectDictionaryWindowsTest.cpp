/*
 * Opens the project's dictionary windows in a real tabbed area and judges them by their effects:
 * the number of tabs, the project's tables and modified mark, the lines of output and whether the
 * project file exists. The tables are filled directly through the project, then read and edited
 * through the windows. The workbook and the tables must be ready before the first Open, which
 * SetUp sees to.
 */
#include "studio/dictionaries/view/ProjectDictionaryWindows.h"

#include "platform/ui/MessageService.h"
#include "studio/dictionaries/view/CDictionaryView.h"
#include "studio/project/CProjectManager.h"
#include "studio/project/tests/RecordingOutput.h"
#include "studio/shell/CKeyWordsStore.h"
#include "studio/shell/documents/CChildFrame.h"
#include "studio/shell/documents/DocumentWindow.h"
#include "testing/TemporaryFolder.h"

#include <QApplication>
#include <QMdiArea>
#include <filesystem>
#include <gtest/gtest.h>

namespace studio {
namespace {

constexpr std::int32_t VariablesWindow = FrameState::ProjectVariables;
constexpr std::int32_t ConstantsWindow = FrameState::ProjectConstants;

// The project's dictionary windows in a tabbed area of their own, over a project with empty tables.
class ProjectDictionaryWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        project.GetDictionaries().Create();
        words.Rebuild(14);
        DocumentWindow::SetWorkbook(&workbook);
        ui::SetMessageService(&messages);
        workbook.resize(900, 500);
        workbook.show();
    }
    // Both pointers are global and lead to members of this fixture, so they are cleared before the
    // members go.
    void TearDown() override {
        ui::SetMessageService(nullptr);
        DocumentWindow::SetWorkbook(nullptr);
    }

    // Writes straight to the project's table and returns the record's id; this does not mark the
    // project as modified.
    std::int32_t AddVariable(const std::string& name, const std::string& value) {
        return project.GetDictionaries().AddVariable({0, name, "Цел16", value, 0, ""});
    }
    CDictionaryView* ViewOf(std::int32_t category) {
        CDictionaryDoc* window = windows.Find(category);
        return window ? window->GetView() : nullptr;
    }

    // The windows are declared last and so destroyed first, while the project, output and words
    // they refer to still exist.
    QMdiArea workbook;
    CProjectManager project{ProjectEnvironment{}};
    RecordingOutput output;
    CKeyWordsStore words;
    ui::ScriptedMessageService messages;
    ProjectDictionaryWindows windows{project, output, words};
};

TEST_F(ProjectDictionaryWindowsTest, OpensOneWindowPerDictionaryAtTheRecordAsked) {
    AddVariable("б", "1");
    const std::int32_t first = AddVariable("а", "2");
    windows.Open(VariablesWindow, std::nullopt);
    // The second call finds the window open and selects the record in it. "а" was added last but
    // sorts first, so the focus lands in row 1.
    windows.Open(VariablesWindow, first);
    ASSERT_EQ(workbook.subWindowList().size(), 1);
    CDictionaryView* view = ViewOf(VariablesWindow);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Dictionary().GetItemText(1, 1), "а");
    EXPECT_EQ(view->Dictionary().GetFocusCell(), ui::CCellID(1, 1));
    windows.Open(ConstantsWindow, std::nullopt);
    // A program's dictionary is its document's to show.
    windows.Open(1024, std::nullopt);
    EXPECT_EQ(workbook.subWindowList().size(), 2);
    EXPECT_EQ(ViewOf(ConstantsWindow)->Dictionary().GetCategory(), DictionaryCategory::GlobalConstants);
}

TEST_F(ProjectDictionaryWindowsTest, AnEditMarksTheProjectModified) {
    AddVariable("а", "1");
    windows.Open(VariablesWindow, std::nullopt);
    // Opening a window is no change, so the mark checked below comes from the edit.
    ASSERT_FALSE(project.IsModified());
    ViewOf(VariablesWindow)->Dictionary().SetItemText(1, 3, "5", true, true);
    EXPECT_TRUE(project.IsModified());
    EXPECT_EQ(project.GetDictionaries().ReadVariableRow(1)->value, "5");
}

TEST_F(ProjectDictionaryWindowsTest, TheChecksOfOpenWindowsWriteTheirLinesUnderTheProject) {
    EXPECT_TRUE(windows.Checks().empty());
    AddVariable("1а", "1");
    windows.Open(VariablesWindow, std::nullopt);
    const std::vector<std::function<bool()>> checks = windows.Checks();
    // One window is open, hence one check; nothing is written until it is called.
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_FALSE(checks[0]());
    ASSERT_EQ(output.lines.size(), 1u);
    EXPECT_EQ(output.lines[0].text.rfind("Словарь проекта", 0), 0u) << output.lines[0].text;
    // The line carries the table it came from.
    EXPECT_EQ(output.lines[0].first, ProjectDictionaries::VariablesTable);
}

// A row the translator cannot read keeps the project file from being written: with a non-zero flag through the
// translate commands' check, else through the windows' own; with no window open nothing is checked.
TEST_F(ProjectDictionaryWindowsTest, TheProjectFileIsNotWrittenOverAFaultyWindow) {
    const testing_peers::TemporaryFolder folder;
    const std::string path = folder.File("p.fbp");
    ASSERT_TRUE(project.SetProjectFilePath(path));
    int translationChecks = 0;
    windows.SetTranslationCheck([&translationChecks] {
        ++translationChecks;
        return false;
    });
    project.SetDictionaryCheck([this](int flag) { return windows.CheckBeforeWrite(flag); });
    // The empty name is the fault. With no window open the file is written all the same.
    AddVariable("", "");
    EXPECT_TRUE(project.WriteProjectFile(0));
    // Removed so that the file's absence later proves that a write was refused.
    std::filesystem::remove(path);

    windows.Open(VariablesWindow, std::nullopt);
    // Flag 0 runs the windows' own check, which writes its line and leaves the translation counter
    // at 0.
    EXPECT_FALSE(project.WriteProjectFile(0));
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_FALSE(output.lines.empty());
    EXPECT_NE(output.lines.back().text.find("Имя переменной не должно быть пустым."), std::string::npos)
        << output.lines.back().text;
    EXPECT_EQ(translationChecks, 0);
    // Flag 1 takes the translation check instead, whose false is enough to stop the write.
    EXPECT_FALSE(project.WriteProjectFile(1));
    EXPECT_EQ(translationChecks, 1);
    EXPECT_FALSE(std::filesystem::exists(path));

    // Name and value are mended through the grid, after which the windows' own check passes and
    // the file appears.
    ViewOf(VariablesWindow)->Dictionary().SetItemText(1, 1, "а", true, true);
    ViewOf(VariablesWindow)->Dictionary().SetItemText(1, 3, "1", true, true);
    EXPECT_TRUE(project.WriteProjectFile(0));
    EXPECT_TRUE(std::filesystem::exists(path));
    // The check refers to the windows, which are destroyed before the project, so it is taken away
    // first.
    project.SetDictionaryCheck({});
}

TEST_F(ProjectDictionaryWindowsTest, AFaultyWindowStaysOnCancelAndClosesWithoutItsFaultyRowsOnOk) {
    AddVariable("1а", "1");
    AddVariable("б", "2");
    windows.Open(VariablesWindow, std::nullopt);
    messages.answers = {ui::MessageAnswer::Cancel};
    // Cancel in the closing question keeps the window, its tab and the faulty record 1.
    EXPECT_FALSE(windows.CloseAll());
    EXPECT_NE(windows.Find(VariablesWindow), nullptr);
    EXPECT_EQ(workbook.subWindowList().size(), 1);
    EXPECT_TRUE(project.GetDictionaries().ReadVariableRow(1).has_value());

    messages.answers = {ui::MessageAnswer::Ok};
    EXPECT_TRUE(windows.CloseAll());
    EXPECT_EQ(windows.Find(VariablesWindow), nullptr);
    // The tab may leave the area only when pending events are processed.
    QApplication::processEvents();
    EXPECT_TRUE(workbook.subWindowList().empty());
    // Closing with Ok deleted the faulty record from the project's table and left record 2 alone.
    EXPECT_FALSE(project.GetDictionaries().ReadVariableRow(1).has_value());
    EXPECT_TRUE(project.GetDictionaries().ReadVariableRow(2).has_value());
}

} // namespace
} // namespace studio
