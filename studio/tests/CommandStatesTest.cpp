// The menus' and toolbars' command states follow what the user does at once: a project opened or closed, a
// program window opened, edited, given a selection and closed. Nothing here asks the frame to update them.

#include "studio/shell/CommandIds.h"
#include "studio/tests/IdeFrameFixture.h"
#include "studio/text_editor/CSTEditorDoc.h"
#include "studio/text_editor/CSTEditorView.h"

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

    // As the toolbar button shows the command.
    bool ButtonEnabled(std::uint32_t id) const { return frame_->GetCommand(id)->isEnabled(); }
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

} // namespace

} // namespace studio
