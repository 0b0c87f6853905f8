/*
 * These tests run the replace and find dialogs against a text view model, without a document or a
 * window around it. The fixture loads text into a buffer and attaches the view; a test then sets
 * the dialog's public fields, calls ShowFields and invokes the button handlers directly. Results
 * are read back from the buffer, the dialog's positions and the recorded messages. ShowFields has
 * to follow a change of the fields, before the handler that relies on them.
 */
#include "platform/ui/ApplicationProfile.h"
#include "platform/ui/MessageService.h"
#include "studio/shell/dialogs/CDlgFind.h"
#include "studio/shell/dialogs/SearchProfile.h"
#include "studio/text_editor/CEditReplaceDlg.h"
#include "studio/text_editor/TextEditActions.h"
#include "studio/text_editor/TextViewModel.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace studio {

namespace {

class FindReplaceTest : public testing::Test {
protected:
    FindReplaceTest() {
        ui::SetMessageService(&messages);
        // A cell of 8 by 16 in an area of 400 by 320 gives 50 columns and 20 rows, so the short
        // test texts fit.
        view.SetCharMetrics(8, 16);
        view.SetClientSize(400, 320);
    }
    ~FindReplaceTest() override { ui::SetMessageService(nullptr); }

    void Load(std::string_view text) {
        buffer.InitNew();
        // InsertText reports where the inserted text ends through these two; the tests have no use
        // for them, but the call needs them.
        int endLine = 0;
        int endChar = 0;
        buffer.InsertText(nullptr, 0, 0, text, endLine, endChar, ActionPaste);
        view.AttachToBuffer(&buffer);
    }

    std::string Text() const {
        // The range ends at the length of the last line, so the result is the whole text, with
        // CRLF between the lines and none added at the end.
        const int last = buffer.GetLineCount() - 1;
        return buffer.GetText(0, 0, last, buffer.GetLineLength(last));
    }

    // The buffer is declared before the view and so is destroyed after it; the view is attached to
    // it by pointer and must not outlive it.
    CSTTextBuffer buffer;
    TextViewModel view;
    ui::ScriptedMessageService messages;
    ui::ApplicationProfile profile{"Tamo\\Velmor\\TextEditorTest"};
};

TEST_F(FindReplaceTest, ReplaceAllInTheWholeFileStartsAtTheTopAndEndsWithTheMessage) {
    Load("cat dog\r\ncat cat");
    // The cursor starts inside the second line, past two of the three matches. All three must
    // still be replaced, which shows that the whole file scope ignores the cursor.
    view.LandAt({5, 1});
    CEditReplaceDlg dialog(view);
    dialog.searchText = "cat";
    dialog.replaceText = "lion";
    dialog.scope = CEditReplaceDlg::WholeFile;
    dialog.enableScopeSelection = false;
    dialog.currentPosition = dialog.restartPosition = view.GetCursorPos();
    dialog.ShowFields();
    dialog.OnEditReplaceAll();
    EXPECT_EQ(Text(), "lion dog\r\nlion lion");
    // The run ends when the search finds nothing more, so the "not found" message is shown once
    // even after successful replacements.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.front().text, "Не найдена строка\"cat\"");
}

TEST_F(FindReplaceTest, ReplacingInASelectionKeepsTheBlockEndInStep) {
    Load("a a a\r\na");
    view.SetSelection({0, 0}, {5, 0});
    CEditReplaceDlg dialog(view);
    dialog.searchText = "a";
    dialog.replaceText = "bbb";
    dialog.scope = CEditReplaceDlg::InSelection;
    view.GetSelection(dialog.blockBegin, dialog.blockEnd);
    dialog.currentPosition = dialog.restartPosition = dialog.blockBegin;
    dialog.ShowFields();
    dialog.OnEditReplaceAll();
    // The match at the end of the block is still found; the line after it is not in the block.
    EXPECT_EQ(Text(), "bbb bbb bbb\r\na");
    // Each replacement makes the first line two characters longer, so the end of the block moves
    // from 5 to 5 + 3 * 2 = 11. If it stayed at 5, the later matches would fall outside the block.
    EXPECT_EQ(dialog.blockEnd, (TextPosition{11, 0}));
}

TEST_F(FindReplaceTest, TheSelectionComesBackMovedByTheReplacements) {
    Load("a x a\r\nkeep a z");
    view.SetSelection({0, 1}, {8, 1});
    // The selection is saved before the replacements so that its ends can be shifted along with
    // the text.
    view.SaveSelectionForReplace();
    CEditReplaceDlg dialog(view);
    dialog.searchText = "a";
    dialog.replaceText = "bb";
    dialog.scope = CEditReplaceDlg::WholeFile;
    dialog.enableScopeSelection = false;
    dialog.ShowFields();
    dialog.OnEditReplaceAll();
    EXPECT_EQ(Text(), "bb x bb\r\nkeep bb z");
    ASSERT_TRUE(view.RestoreSelectionAfterReplace());
    TextPosition start;
    TextPosition end;
    view.GetSelection(start, end);
    EXPECT_EQ(start, (TextPosition{0, 1}));
    // One "a" before the end of the selection on its line became "bb", so column 8 moves to 9. The
    // replacements on the line above don't affect these columns.
    EXPECT_EQ(end, (TextPosition{9, 1}));
    // A saved selection can be restored once; a second call has nothing left to restore.
    EXPECT_FALSE(view.RestoreSelectionAfterReplace());
}

// A replacement takes its match out and its text in as one undo step, and a replace all of many matches is one
// step as well: one undo brings the whole text back, one redo replaces them all again.
TEST_F(FindReplaceTest, AReplacementAndAReplaceAllAreOneUndoStepEach) {
    const std::string original = "Avg(level, level)\r\nlevel";
    Load(original);
    const auto dialogFor = [](CEditReplaceDlg& dialog) {
        dialog.searchText = "level";
        dialog.replaceText = "depth";
        dialog.scope = CEditReplaceDlg::WholeFile;
        dialog.enableScopeSelection = false;
        dialog.ShowFields();
    };
    CEditReplaceDlg all(view);
    dialogFor(all);
    all.OnEditReplaceAll();
    const std::string replaced = "Avg(depth, depth)\r\ndepth";
    EXPECT_EQ(Text(), replaced);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.front().text, "Не найдена строка\"level\"");
    view.OnEditUndo();
    EXPECT_EQ(Text(), original);
    view.OnEditRedo();
    EXPECT_EQ(Text(), replaced);
    view.OnEditUndo();
    // This is an ASSERT because the single replacement below needs the original text to start
    // from.
    ASSERT_EQ(Text(), original);

    CEditReplaceDlg one(view);
    dialogFor(one);
    // The first skip finds the first match, and Replace then acts on that match alone, leaving the
    // other two.
    one.OnEditSkip();
    one.OnEditReplace();
    EXPECT_EQ(Text(), "Avg(depth, level)\r\nlevel");
    view.OnEditUndo();
    EXPECT_EQ(Text(), original);
}

TEST_F(FindReplaceTest, ReplacingATextByItselfIsRefusedAsTheCaseRuleSays) {
    Load("Word word");
    CEditReplaceDlg dialog(view);
    dialog.searchText = "word";
    dialog.replaceText = "WORD";
    dialog.scope = CEditReplaceDlg::WholeFile;
    dialog.ShowFields();
    dialog.OnEditReplaceAll();
    EXPECT_EQ(Text(), "Word word");
    ASSERT_EQ(messages.shown.size(), 1u);
    // Case is ignored by default, so "word" and "WORD" count as the same text and nothing is
    // replaced.
    EXPECT_EQ(messages.shown.front().text, "Нельзя заменить текст сам на себя");
    EXPECT_EQ(messages.shown.front().caption, "ИСР VELMOR");
    // With case respected the two texts differ and the replacement is allowed. It then also
    // matches by case, so "Word" with its capital stays.
    dialog.matchCase = true;
    dialog.ShowFields();
    dialog.OnEditReplaceAll();
    EXPECT_EQ(Text(), "Word WORD");
}

TEST_F(FindReplaceTest, FindNextAndReplaceStepThroughTheMatches) {
    Load("x1 x2 x3");
    CEditReplaceDlg dialog(view);
    dialog.searchText = "x";
    dialog.replaceText = "y";
    dialog.scope = CEditReplaceDlg::WholeFile;
    dialog.ShowFields();
    // The first search may match at the starting position itself, so it stops at column 0; the
    // next one goes on to column 3.
    dialog.OnEditSkip();
    EXPECT_EQ(dialog.currentPosition, (TextPosition{0, 0}));
    dialog.OnEditSkip();
    EXPECT_EQ(dialog.currentPosition, (TextPosition{3, 0}));
    dialog.OnEditReplace();
    EXPECT_EQ(Text(), "x1 y2 x3");
    // After replacing the match at column 3 the dialog is already on the next one, at column 6.
    EXPECT_EQ(dialog.currentPosition, (TextPosition{6, 0}));
}

TEST_F(FindReplaceTest, TheFindDialogSearchesTheViewAndKeepsItsOptions) {
    Load("alpha beta\r\nbeta");
    TextPosition position{0, 0};
    CDlgFind dialog(profile,
                    [&](const std::string& text, int flags) { return view.FindAndHighlight(text, position, flags); });
    dialog.inFile = true;
    dialog.searchText = "   ";
    dialog.ShowFields();
    dialog.show();
    // Blanks alone don't count as something to search for, so the button stays disabled.
    dialog.GetTextEdit()->setText(QStringLiteral("   "));
    EXPECT_FALSE(dialog.GetFindButton()->isEnabled());
    dialog.GetTextEdit()->setText(QStringLiteral("beta"));
    EXPECT_TRUE(dialog.GetFindButton()->isEnabled());
    dialog.OnOK();
    // The cursor lands after the match: "beta" covers columns 6 to 10 of the first line.
    EXPECT_EQ(view.GetCursorPos(), (TextPosition{10, 0}));
    EXPECT_EQ(profile.GetProfileString(SearchProfile::FindSection, SearchProfile::FindWhat, ""), "beta");
    // The fallback of -1 tells a stored option from one that was never written.
    EXPECT_EQ(profile.GetProfileInt(SearchProfile::FindSection, SearchProfile::DirectionUp, -1), 1);

    dialog.GetTextEdit()->setText(QStringLiteral("gamma"));
    dialog.OnOK();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.front().text, "Не найдена строка\"gamma\"");
    EXPECT_EQ(position, (TextPosition{0, 0}));
    dialog.OnCancel();
    // With "x" as the fallback, an empty result means that the entry exists and was emptied on
    // cancel, not that it is absent.
    EXPECT_EQ(profile.GetProfileString(SearchProfile::FindSection, SearchProfile::FindWhat, "x"), "");
}

} // namespace

} // namespace studio
