// The frame's keys pressed where the user's focus is: the project tree, the empty document area and a text view.
// The commands run wherever the focus is, the user's own table included; a key the focused text view takes for
// itself does what the view does, once.

#include "platform/ui/widgets/HotKeyState.h"
#include "studio/project/views/CProjectViewStructure.h"
#include "studio/shell/CommandIds.h"
#include "studio/shell/FrameShortcuts.h"
#include "studio/shell/MainFrameToolbars.h"
#include "studio/tests/IdeFrameFixture.h"
#include "studio/text_editor/CSTEditorDoc.h"
#include "studio/text_editor/CSTEditorView.h"

#include <QMdiArea>
#include <QTest>
#include <QToolBar>

namespace studio {

namespace {

// Stands for the project's commands the project manager passes on: it records those it runs.
class RecordingCommands : public ui::CommandTarget {
public:
    bool OnCommand(std::uint32_t id) override {
        if (!Handles(id)) {
            return false;
        }
        executed.push_back(id);
        return true;
    }
    bool OnUpdateCommand(std::uint32_t id, ui::CommandState& state) override {
        state.enabled = true;
        return Handles(id);
    }

    std::vector<std::uint32_t> executed;

private:
    static bool Handles(std::uint32_t id) {
        return id == CommandId::TranslateProject || id == CommandId::TranslateFile;
    }
};

class FrameKeysTest : public IdeFrameFixture {
protected:
    void SetUp() override {
        IdeFrameFixture::SetUp();
        ide_->AddCommandHandler(&commands_);
        UseTextEditor();
        messages_.answers = {ui::MessageAnswer::No};
        ASSERT_TRUE(ide_->OpenProject(MakeProject({{"T.lg", "program"}})));
        frame_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame_.get()));
    }

    // The key pressed on the widget the user focused; the menus' states first, as the idle update keeps them.
    void Press(QWidget* focused, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        focused->setFocus();
        ASSERT_TRUE(focused->hasFocus());
        frame_->UpdateCommands();
        QTest::keyClick(focused, key, modifiers);
    }

    // The user's table of the keyboard dialog: the menus' keys and one more key for the command.
    void AssignKey(int modifiers, Qt::Key key, std::uint32_t command) {
        ShortcutTable table = CurrentShortcuts(*frame_);
        table.Assign(modifiers, key, command);
        ApplyShortcuts(*frame_, table);
    }

    // The text program in its window, as the tree opens it, with the focus in its view; null when it did not open.
    CSTEditorDoc* OpenText() {
        auto* text =
            dynamic_cast<CSTEditorDoc*>(ide_->OpenDocument("T.lg", ide_->GetModel().GetFileFrameState("T.lg"), true));
        if (text == nullptr || text->GetView() == nullptr) {
            return nullptr;
        }
        text->GetView()->setFocus();
        return text;
    }

    RecordingCommands commands_;
};

TEST_F(FrameKeysTest, TheMenusKeysRunTheirCommandsFromTheTreeAndTheEmptyDocumentArea) {
    int fileDialogs = 0;
    ide_->GetDialogs().chooseFilesToAdd = [&fileDialogs](const std::string&) -> std::optional<ChosenFiles> {
        ++fileDialogs;
        return std::nullopt;
    };
    Press(ide_->GetStructureTree(), Qt::Key_F7, Qt::ControlModifier);
    EXPECT_EQ(commands_.executed, std::vector<std::uint32_t>{CommandId::TranslateProject});
    Press(ide_->GetStructureTree(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(fileDialogs, 1);

    ASSERT_TRUE(frame_->GetWorkbook()->subWindowList().isEmpty());
    Press(frame_->GetWorkbook(), Qt::Key_F7, Qt::ControlModifier);
    Press(frame_->GetWorkbook(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(commands_.executed,
              (std::vector<std::uint32_t>{CommandId::TranslateProject, CommandId::TranslateProject}));
    EXPECT_EQ(fileDialogs, 2);

    // A key of the user's own table works as the menus' do.
    AssignKey(ui::HotKeyState::Ctrl | ui::HotKeyState::Alt, Qt::Key_T, CommandId::TranslateProject);
    Press(ide_->GetStructureTree(), Qt::Key_T, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(commands_.executed.size(), 3u);
}

TEST_F(FrameKeysTest, AKeyTheTextViewTakesForItselfRunsThereOnceAndOthersReachTheFrame) {
    CSTEditorDoc* text = OpenText();
    ASSERT_NE(text, nullptr);
    CSTEditorView* view = text->GetView();
    // Two undo steps: the letter, then the blank.
    QTest::keyClicks(view, "x ");
    ASSERT_EQ(text->GetText(), "x ");

    // The user gave the view's undo key and the view's typed letter to frame commands as well.
    AssignKey(ui::HotKeyState::Ctrl, Qt::Key_Z, CommandId::TranslateProject);
    AssignKey(0, Qt::Key_Q, CommandId::TranslateFile);
    Press(view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text->GetText(), "x") << "one step undone";
    Press(view, Qt::Key_Q, Qt::NoModifier);
    EXPECT_EQ(text->GetText(), "xq");
    EXPECT_TRUE(commands_.executed.empty());

    // A frame key the view has no use for runs the frame's command from the view.
    Press(view, Qt::Key_F7, Qt::ControlModifier);
    EXPECT_EQ(commands_.executed, std::vector<std::uint32_t>{CommandId::TranslateProject});
}

// The keyboard dialog gives keys to the commands only a toolbar offers as well: the key runs the command with its
// toolbar hidden.
TEST_F(FrameKeysTest, AKeyGivenToACommandNoMenuOffersRunsItWithItsToolbarHidden) {
    CSTEditorDoc* text = OpenText();
    ASSERT_NE(text, nullptr);
    CSTEditorView* view = text->GetView();
    QTest::keyClicks(view, "x ");
    Press(view, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(text->GetText(), "x");

    frame_->GetToolbar(FrameToolbars::Main)->hide();
    AssignKey(ui::HotKeyState::Ctrl | ui::HotKeyState::Alt, Qt::Key_R, CommandId::EditRedo);
    const ShortcutTable inForce = CurrentShortcuts(*frame_);
    EXPECT_EQ(inForce.IndexesOf(CommandId::EditRedo).size(), 1u);
    Press(ide_->GetStructureTree(), Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(text->GetText(), "x ") << "the step redone";
}

} // namespace

} // namespace studio
