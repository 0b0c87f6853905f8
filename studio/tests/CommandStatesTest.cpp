// The menus' and toolbars' command states follow what the user does at once: a project opened or closed, a
// program window opened, edited, given a selection and closed. Nothing here asks the frame to update them.

#include "studio/project/dialogs/IdeProjectCommands.h"
#include "studio/shell/CommandIds.h"
#include "studio/tests/IdeFrameFixture.h"
#include "studio/text_editor/CSTEditorDoc.h"
#include "studio/text_editor/CSTEditorView.h"

#include <QActionGroup>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>

namespace studio {

namespace {

class CommandStatesTest : public IdeFrameFixture {
protected:
    void SetUp() override {
        IdeFrameFixture::SetUp();
        UseTextEditor();
    }
    void TearDown() override {
        debugCommands_.reset();
        commands_.reset();
        IdeFrameFixture::TearDown();
    }

    // As the menu shows the command.
    bool MenuEnabled(std::uint32_t id) const {
        for (const QAction* action : frame_->menuBar()->findChildren<QAction*>()) {
            if (action->data().isValid() && action->data().toUInt() == id) {
                return action->isEnabled();
            }
        }
        ADD_FAILURE() << "no menu command " << id;
        return false;
    }

    // The menu's item of the command.
    QAction* MenuItem(std::uint32_t id) const {
        for (QAction* action : frame_->menuBar()->findChildren<QAction*>()) {
            if (action->data().isValid() && action->data().toUInt() == id) {
                return action;
            }
        }
        ADD_FAILURE() << "no menu command " << id;
        return nullptr;
    }

    // The marks the menu shows, one per item: "" for none, "v" for a check mark, "o" for the radio mark of an
    // item of an exclusive group; upper case when checked.
    std::string Marks(std::initializer_list<std::uint32_t> ids) const {
        std::string marks;
        for (const std::uint32_t id : ids) {
            const QAction* item = MenuItem(id);
            if (item == nullptr || !item->isCheckable()) {
                marks += "-";
                continue;
            }
            const bool radio = item->actionGroup() != nullptr && item->actionGroup()->isExclusive();
            const char mark = radio ? 'o' : 'v';
            marks += item->isChecked() ? static_cast<char>(std::toupper(mark)) : mark;
        }
        return marks;
    }

    // As the toolbar button shows the command.
    bool ButtonEnabled(std::uint32_t id) const { return frame_->GetCommand(id)->isEnabled(); }

    std::unique_ptr<ProjectCommands> commands_;
    std::unique_ptr<ProjectDebugCommands> debugCommands_;
};

TEST_F(CommandStatesTest, FollowTheProjectAndTheProgramWindowAtOnce) {
    ASSERT_FALSE(MenuEnabled(CommandId::SaveProject));
    ASSERT_TRUE(ide_->OpenProject(MakeProject({{"T.lg", "program"}})));
    EXPECT_TRUE(MenuEnabled(CommandId::SaveProject));
    EXPECT_TRUE(ButtonEnabled(CommandId::ProjectProperties));
    EXPECT_FALSE(ButtonEnabled(CommandId::FileSave));

    auto* text =
        dynamic_cast<CSTEditorDoc*>(ide_->OpenDocument("T.lg", ide_->GetModel().GetFileFrameState("T.lg"), true));
    ASSERT_NE(text, nullptr);
    CSTEditorView* view = text->GetView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(ButtonEnabled(CommandId::FileSave));
    EXPECT_TRUE(MenuEnabled(CommandId::FileSave));
    EXPECT_TRUE(MenuEnabled(CommandId::FileClose));
    EXPECT_FALSE(ButtonEnabled(CommandId::EditUndo));
    EXPECT_FALSE(ButtonEnabled(CommandId::EditCopy));

    view->setFocus();
    QTest::keyClicks(view, "x");
    EXPECT_TRUE(ButtonEnabled(CommandId::EditUndo));
    EXPECT_FALSE(ButtonEnabled(CommandId::EditCopy));
    view->Model().SelectAll();
    EXPECT_TRUE(ButtonEnabled(CommandId::EditCopy));
    EXPECT_TRUE(ButtonEnabled(CommandId::EditCut));

    messages_.answers = {ui::MessageAnswer::No};
    frame_->GetWorkbook()->activeSubWindow()->close();
    ASSERT_EQ(frame_->GetWorkbook()->activeSubWindow(), nullptr);
    EXPECT_FALSE(ButtonEnabled(CommandId::FileSave));
    EXPECT_FALSE(MenuEnabled(CommandId::FileClose));
    EXPECT_FALSE(ButtonEnabled(CommandId::EditUndo));

    ASSERT_TRUE(ide_->CloseProject());
    EXPECT_FALSE(MenuEnabled(CommandId::SaveProject));
    EXPECT_FALSE(ButtonEnabled(CommandId::ProjectProperties));
}

// "Выполнить" starts a session on the diagram program in the active window only; a text program runs with the
// project.
TEST_F(CommandStatesTest, RunIsOfferedOnADiagramProgramOnly) {
    commands_ = InstallProjectCommands(*ide_, *frame_);
    debugCommands_ = InstallDebugCommands(*ide_, *frame_, *commands_);
    ASSERT_TRUE(ide_->OpenProject(MakeProject({{"T.lg", "program"}, {"M.dfb", "program"}})));
    frame_->UpdateCommands();
    EXPECT_FALSE(MenuEnabled(CommandId::Run));
    EXPECT_TRUE(MenuEnabled(CommandId::RunProject));
    ASSERT_NE(ide_->OpenDocument("T.lg", ide_->GetModel().GetFileFrameState("T.lg"), true), nullptr);
    frame_->UpdateCommands();
    EXPECT_FALSE(MenuEnabled(CommandId::Run));
    ASSERT_NE(ide_->OpenDocument("M.dfb", ide_->GetModel().GetFileFrameState("M.dfb"), true), nullptr);
    frame_->UpdateCommands();
    EXPECT_TRUE(MenuEnabled(CommandId::Run));
}

// The debug mode, the debug type and the cursor option of the menu "Отладка" show which is chosen, as radio marks
// within their groups and a check mark, and follow the choice made.
TEST_F(CommandStatesTest, TheDebugMenusChoicesShowTheirMarks) {
    commands_ = InstallProjectCommands(*ide_, *frame_);
    debugCommands_ = InstallDebugCommands(*ide_, *frame_, *commands_);
    ASSERT_TRUE(ide_->OpenProject(MakeProject({{"T.lg", "program"}})));
    ide_->GetProject().ChooseHandMode(2);
    ide_->GetProject().ChooseStepMode(1);
    frame_->UpdateCommands();
    const auto shown = [this] {
        return Marks({CommandId::ManualMode, CommandId::AutomaticMode, CommandId::RealTimeMode, CommandId::StepMode,
                      CommandId::CyclicMode, CommandId::StopAtCursor, CommandId::Run, CommandId::Pause,
                      CommandId::RunProject, CommandId::StepOver});
    };
    EXPECT_EQ(shown(), "oOoOovvvv-");

    MenuItem(CommandId::CyclicMode)->trigger();
    EXPECT_EQ(shown(), "oOooOvvvv-");
    // The checked choice picked again turns the pair over, as both items toggle the one flag.
    MenuItem(CommandId::CyclicMode)->trigger();
    EXPECT_EQ(shown(), "oOoOovvvv-");
    MenuItem(CommandId::ManualMode)->trigger();
    MenuItem(CommandId::StopAtCursor)->trigger();
    EXPECT_EQ(shown(), "OooOoVvvv-");
    EXPECT_EQ(ide_->GetProject().Values().handMode, 1);
    // The toolbar's buttons show the same.
    EXPECT_TRUE(frame_->GetCommand(CommandId::ManualMode) == nullptr ||
                frame_->GetCommand(CommandId::ManualMode)->isChecked());
}

} // namespace

} // namespace studio
