/*
 * These tests drive the text view model with characters, keys, clipboard commands and drag steps,
 * and compare the text, the cursor and the selection afterwards. A table of short scripts covers
 * typing, Enter, Backspace, Delete and Tab in insert and overtype mode. Separate tests cover how
 * edits are grouped into undo steps, what happens when the clipboard refuses or is empty, and how
 * a read-only view behaves. The shared fixture provides the view, a clipboard that can be made to
 * refuse and a counter of project changes.
 */
#include "studio/text_editor/tests/TextViewFixture.h"

#include <functional>

namespace studio {

namespace {

using TextEditingTest = TextViewFixture;

// An editing script: the text and a place (and a selection end, when one is wanted), the steps, then the text
// and the cursor.
struct EditCase {
    const char* name;
    std::string text;
    TextPosition start;
    // When set, the text from the start to this place is selected before the steps run, and the
    // cursor stands at this end.
    std::optional<TextPosition> selectTo;
    std::function<void(TextViewModel&)> steps;
    std::string result;
    TextPosition cursor;
};

void Keys(TextViewModel& view, std::string_view characters) {
    for (const char character : characters) {
        // The cast keeps bytes of 0x80 and above from turning negative where char is signed.
        view.OnChar(static_cast<unsigned char>(character));
    }
}

TEST_F(TextEditingTest, KeyScriptsChangeTheText) {
    using K = TextViewModel;
    // Positions are column, then line, counted from zero. Tab stops are four columns apart, so
    // overtype Tab goes from column 1 to 4 and Shift+Tab from 8 or 6 to 4. The cases switch
    // overtype on and never back, so the table relies on Load returning the view to insert mode.
    const std::vector<EditCase> cases = {
        {"typing inserts", "ac", {1, 0}, {}, [](K& v) { Keys(v, "b"); }, "abc", {2, 0}},
        {"typing over a selection replaces it",
         "hello",
         {0, 0},
         TextPosition{5, 0},
         [](K& v) { Keys(v, "x"); },
         "x",
         {1, 0}},
        {"overtype at a line end appends",
         "abcd",
         {4, 0},
         {},
         [](K& v) {
             // At the end of a line there is no byte to overwrite, so the character is appended
             // and the line grows.
             v.ToggleOvertype();
             Keys(v, "x");
         },
         "abcdx",
         {5, 0}},
        {"overtype in the middle replaces one byte",
         "abcd",
         {1, 0},
         {},
         [](K& v) {
             // The byte at the cursor is exchanged and the length stays the same: "b" at column 1
             // becomes "x".
             v.ToggleOvertype();
             Keys(v, "x");
         },
         "axcd",
         {2, 0}},
        {"overtype Enter moves to the next line",
         "ab\r\ncd",
         {1, 0},
         {},
         [](K& v) {
             // With a line below, Enter in overtype mode is a pure cursor movement to its start.
             v.ToggleOvertype();
             Keys(v, "\r");
         },
         "ab\r\ncd",
         {0, 1}},
        {"overtype Enter on the last line breaks it, without indent",
         "  ab",
         {4, 0},
         {},
         [](K& v) {
             // There is no next line to move to, so one is made. The cursor ends at column 0 even
             // though the line starts with two spaces, unlike Enter in insert mode.
             v.ToggleOvertype();
             Keys(v, "\r");
         },
         "  ab\r\n",
         {0, 1}},
        {"Enter copies the indent", "\t  if", {5, 0}, {}, [](K& v) { Keys(v, "\r"); }, "\t  if\r\n\t  ", {3, 1}},
        {"control characters insert nothing", "ab", {1, 0}, {}, [](K& v) { Keys(v, "\x01\x1f"); }, "ab", {1, 0}},
        {"Backspace at the start does nothing",
         "a",
         {0, 0},
         {},
         [](K& v) { v.OnKeyDown(K::KeyBackspace); },
         "a",
         {0, 0}},
        {"Backspace at a line start joins",
         "a\r\nb\r\nc",
         {0, 2},
         {},
         [](K& v) { v.OnKeyDown(K::KeyBackspace); },
         "a\r\nbc",
         {1, 1}},
        {"Backspace over a selection deletes it",
         "abcd",
         {1, 0},
         TextPosition{3, 0},
         [](K& v) { v.OnKeyDown(K::KeyBackspace); },
         "ad",
         {1, 0}},
        {"Delete at the very end does nothing",
         "a\r\nb",
         {1, 1},
         {},
         [](K& v) { v.OnKeyDown(K::KeyDelete); },
         "a\r\nb",
         {1, 1}},
        {"Delete at a line end joins", "a\r\nb", {1, 0}, {}, [](K& v) { v.OnKeyDown(K::KeyDelete); }, "ab", {1, 0}},
        {"Tab indents a block of whole lines",
         "l0\r\nline1\r\nl2\r\nl3\r\nl4\r\nl5",
         {2, 1},
         TextPosition{0, 4},
         [](K& v) { v.OnKeyDown(K::KeyTab); },
         "l0\r\n\tline1\r\n\tl2\r\n\tl3\r\nl4\r\nl5",
         {0, 4}},
        {"Tab on the last line of a block",
         "a\r\nb",
         {0, 0},
         TextPosition{1, 1},
         [](K& v) { v.OnKeyDown(K::KeyTab); },
         "\ta\r\n\tb",
         {2, 1}},
        {"Tab inserts a tab", "ab", {1, 0}, {}, [](K& v) { v.OnKeyDown(K::KeyTab); }, "a\tb", {2, 0}},
        {"overtype Tab moves to the tab stop",
         "abcdef",
         {1, 0},
         {},
         [](K& v) {
             v.ToggleOvertype();
             v.OnKeyDown(K::KeyTab);
         },
         "abcdef",
         {4, 0}},
        {"Shift+Tab takes a tab, four spaces, or spaces and a tab",
         "\ta\r\n      b\r\n  \tc",
         {0, 0},
         TextPosition{1, 2},
         [](K& v) { v.OnKeyDown(K::KeyTab, K::Shift); },
         "a\r\n  b\r\nc",
         {1, 2}},
        {"Shift+Tab without a block moves from column 8 to 4",
         "        x",
         {8, 0},
         {},
         [](K& v) { v.OnKeyDown(K::KeyTab, K::Shift); },
         "        x",
         {4, 0}},
        {"and from column 6 to 4",
         "        x",
         {6, 0},
         {},
         [](K& v) { v.OnKeyDown(K::KeyTab, K::Shift); },
         "        x",
         {4, 0}},
        {"Ctrl+Tab does nothing", "ab", {1, 0}, {}, [](K& v) { v.OnKeyDown(K::KeyTab, K::Control); }, "ab", {1, 0}},
    };
    for (const EditCase& fixture : cases) {
        SCOPED_TRACE(fixture.name);
        // The text is loaded afresh for each case, so the edits of one script can't reach the
        // next.
        Load(fixture.text);
        view.LandAt(fixture.start);
        if (fixture.selectTo) {
            view.SetCursorPos(*fixture.selectTo);
            view.SetSelection(fixture.start, *fixture.selectTo);
        }
        fixture.steps(view);
        EXPECT_EQ(Text(), fixture.result);
        EXPECT_EQ(view.GetCursorPos(), fixture.cursor);
    }
}

TEST_F(TextEditingTest, ABlockIndentKeepsTheWholeLinesSelected) {
    Load("l0\r\nline1\r\nl2\r\nl3\r\nl4");
    view.SetSelection({2, 1}, {0, 4});
    view.OnKeyDown(TextViewModel::KeyTab);
    EXPECT_EQ(Selection(), std::make_pair(TextPosition{0, 1}, TextPosition{0, 4}));
    view.OnEditUndo();
    EXPECT_EQ(Text(), "l0\r\nline1\r\nl2\r\nl3\r\nl4");
}

TEST_F(TextEditingTest, UndoTakesBackOneWordAtATime) {
    Load("");
    Type("ab cd");
    // The space starts a new undo step, so the first undo removes " cd" together and the second
    // removes "ab".
    view.OnEditUndo();
    EXPECT_EQ(Text(), "ab");
    view.OnEditUndo();
    EXPECT_EQ(Text(), "");
    EXPECT_FALSE(view.CanUndo());
    view.OnEditRedo();
    EXPECT_EQ(Text(), "ab");
    EXPECT_EQ(view.GetCursorPos(), (TextPosition{2, 0}));
}

TEST_F(TextEditingTest, TypingOverASelectionIsOneStep) {
    Load("hello");
    view.SelectAll();
    Type("x");
    // The removal of the selected text and the typed character form one step; if they were
    // separate, one undo would leave an empty text.
    view.OnEditUndo();
    EXPECT_EQ(Text(), "hello");
}

TEST_F(TextEditingTest, EnterAndItsIndentAreUndoneInTurn) {
    Load("\tif");
    view.LandAt({3, 0});
    Type("\r");
    // The line break and the copied indent are two steps: the first undo takes the tab off the new
    // line, the second joins the lines again.
    view.OnEditUndo();
    EXPECT_EQ(Text(), "\tif\r\n");
    view.OnEditUndo();
    EXPECT_EQ(Text(), "\tif");
}

TEST_F(TextEditingTest, ClipboardCommands) {
    Load("one two");
    view.SetSelection({0, 0}, {4, 0});
    view.OnEditCopy();
    EXPECT_EQ(clipboard.text, "one ");
    view.OnEditCut();
    EXPECT_EQ(Text(), "two");
    // Pasting at the end of "two" puts the four characters "one " after column 3, which is why the
    // cursor ends at column 7.
    view.LandAt({3, 0});
    view.OnEditPaste();
    EXPECT_EQ(Text(), "twoone ");
    EXPECT_EQ(view.GetCursorPos(), (TextPosition{7, 0}));
    // Cut without a selection does nothing; paste of an empty clipboard only removes the selection.
    view.OnEditCut();
    EXPECT_EQ(Text(), "twoone ");
    // Resetting leaves the clipboard with no text at all. The paste still removes the selected
    // "two" and inserts nothing.
    clipboard.text.reset();
    view.SetSelection({0, 0}, {3, 0});
    view.OnEditPaste();
    EXPECT_EQ(Text(), "one ");
}

TEST_F(TextEditingTest, CutKeepsTheTextWhenTheClipboardRefusesIt) {
    Load("keep me");
    view.SetSelection({0, 0}, {4, 0});
    // Cut may delete the selection only after the clipboard has accepted it, otherwise the text
    // would be lost in both places.
    clipboard.refuse = true;
    view.OnEditCut();
    EXPECT_EQ(Text(), "keep me");
}

TEST_F(TextEditingTest, ADraggedSelectionMovesAndOneUndoRestoresIt) {
    Load("abc def");
    view.SetSelection({4, 0}, {7, 0});
    // A drag takes three calls in order: BeginDrag hands out the selected text, DropText inserts
    // it at the target, and EndDrag finishes according to the effect.
    const std::optional<std::string> dragged = view.BeginDrag();
    ASSERT_EQ(dragged, "def");
    ASSERT_TRUE(view.DropText(PointAt({0, 0}), *dragged));
    // For a move the original text is removed here, after the insertion. Dropping "def" at column
    // 0 gives "defabc def" and shifts the source from column 4 to 7, so the removal has to follow
    // that shift.
    view.EndDrag(TextViewModel::DropEffect::Move);
    EXPECT_EQ(Text(), "defabc ");
    EXPECT_EQ(Selection(), std::make_pair(TextPosition{0, 0}, TextPosition{3, 0}));
    view.OnEditUndo();
    EXPECT_EQ(Text(), "abc def");
    // Nothing is left to undo, so the insertion and the removal were a single step.
    EXPECT_FALSE(view.CanUndo());
}

TEST_F(TextEditingTest, ADropOntoTheDraggedSelectionChangesNothingAndCtrlCopies) {
    Load("abc def");
    view.SetSelection({4, 0}, {7, 0});
    std::optional<std::string> dragged = view.BeginDrag();
    // Column 5 lies inside the dragged range from 4 to 7, so the drop is refused. EndDrag is still
    // called to finish the drag.
    EXPECT_FALSE(view.DropText(PointAt({5, 0}), *dragged));
    view.EndDrag(TextViewModel::DropEffect::None);
    EXPECT_EQ(Text(), "abc def");

    view.SetSelection({4, 0}, {7, 0});
    dragged = view.BeginDrag();
    ASSERT_TRUE(view.DropText(PointAt({3, 0}), *dragged));
    // With the copy effect the source stays: inserting "def" at column 3 gives "abcdef def".
    view.EndDrag(TextViewModel::DropEffect::Copy);
    EXPECT_EQ(Text(), "abcdef def");
}

TEST_F(TextEditingTest, AReadOnlyViewRefusesEditsAndLeavesTheProjectUnchanged) {
    Load("ab");
    view.SetReadOnly(true);
    view.SetIdeModeSource([] { return 102; });
    view.LandAt({1, 0});
    Type("xy\r");
    view.OnKeyDown(TextViewModel::KeyDelete);
    view.OnKeyDown(TextViewModel::KeyBackspace);
    view.OnKeyDown(TextViewModel::KeyTab);
    // With everything selected, a paste or cut that got past the lock would visibly remove "ab".
    view.SelectAll();
    clipboard.text = "paste";
    view.OnEditPaste();
    view.OnEditCut();
    EXPECT_EQ(Text(), "ab");
    EXPECT_EQ(projectChanges, 0);
    EXPECT_FALSE(view.CanCut());
    EXPECT_FALSE(view.CanPaste());
    EXPECT_FALSE(view.CanUndo());
    // In edit mode typing marks the project changed once per key that changed the text.
    view.SetReadOnly(false);
    view.SetIdeModeSource([] { return 100; });
    view.LandAt({0, 0});
    // Two keys are sent but one change is counted: "z" alters the text, while the control
    // character inserts nothing.
    Type("z\x01");
    EXPECT_EQ(projectChanges, 1);
}

} // namespace

} // namespace studio
