#include "studio/text_editor/tests/TextViewFixture.h"

namespace studio {

namespace {

using TextViewModelTest = TextViewFixture;

// A key script: keys from a start place, then the place the cursor reaches.
struct KeyCase {
    const char* name;
    std::string text;
    TextPosition start;
    std::vector<std::pair<TextViewModel::Key, int>> keys;
    TextPosition cursor;
};

TEST_F(TextViewModelTest, KeysMoveTheCursor) {
    using K = TextViewModel;
    const std::string columns = "0123456789ab\r\nabc\r\n01234567890123456789";
    const std::vector<KeyCase> cases = {
        {"Home goes to the first text, then to the line start", "    abc", {7, 0}, {{K::KeyHome, 0}}, {4, 0}},
        {"Home twice", "    abc", {7, 0}, {{K::KeyHome, 0}, {K::KeyHome, 0}}, {0, 0}},
        {"Home on a blank line", "   ", {2, 0}, {{K::KeyHome, 0}}, {0, 0}},
        {"the column is kept over a short line", columns, {10, 0}, {{K::KeyDown, 0}}, {3, 1}},
        {"and comes back on a long one", columns, {10, 0}, {{K::KeyDown, 0}, {K::KeyDown, 0}}, {10, 2}},
        {"a horizontal move forgets it", columns, {10, 0}, {{K::KeyDown, 0}, {K::KeyLeft, 0}, {K::KeyDown, 0}}, {2, 2}},
        {"Left at a line start", "ab\r\ncd", {0, 1}, {{K::KeyLeft, 0}}, {2, 0}},
        {"Right at a line end", "ab\r\ncd", {2, 0}, {{K::KeyRight, 0}}, {0, 1}},
        {"Right at the very end", "ab", {2, 0}, {{K::KeyRight, 0}}, {2, 0}},
        {"Ctrl+Right over a word and blanks", "abc  def", {0, 0}, {{K::KeyRight, K::Control}}, {5, 0}},
        {"Ctrl+Left to a word start", "abc  def", {7, 0}, {{K::KeyLeft, K::Control}}, {5, 0}},
        {"Ctrl+Left over other bytes", "a:=(b", {4, 0}, {{K::KeyLeft, K::Control}}, {1, 0}},
        {"Ctrl+End", "ab\r\ncd", {0, 0}, {{K::KeyEnd, K::Control}}, {2, 1}},
        {"Page Down in an empty text",
         "",
         {0, 0},
         {{K::KeyPageDown, 0}, {K::KeyEnd, 0}, {K::KeyEnd, K::Control}},
         {0, 0}},
        {"a tab is passed at half its width", "\tx\r\nabcd", {3, 1}, {{K::KeyUp, 0}}, {1, 0}},
        {"a tab is not passed before it", "\tx\r\nabcd", {1, 1}, {{K::KeyUp, 0}}, {0, 0}},
    };
    for (const KeyCase& fixture : cases) {
        SCOPED_TRACE(fixture.name);
        Load(fixture.text);
        view.LandAt(fixture.start);
        for (const auto& [key, modifiers] : fixture.keys) {
            view.OnKeyDown(key, modifiers);
        }
        EXPECT_EQ(view.GetCursorPos(), fixture.cursor);
        EXPECT_FALSE(view.HasSelection());
    }
}

TEST_F(TextViewModelTest, ShiftExtendsTheSelectionFromTheAnchor) {
    Load("abc\r\ndef");
    view.LandAt({1, 0});
    view.OnKeyDown(TextViewModel::KeyRight, TextViewModel::Shift);
    view.OnKeyDown(TextViewModel::KeyDown, TextViewModel::Shift);
    EXPECT_EQ(Selection(), std::make_pair(TextPosition{1, 0}, TextPosition{2, 1}));
    // Left without Shift goes to the selection's start and drops it.
    view.OnKeyDown(TextViewModel::KeyLeft);
    EXPECT_EQ(view.GetCursorPos(), (TextPosition{1, 0}));
    EXPECT_FALSE(view.HasSelection());
}

TEST_F(TextViewModelTest, PageKeysAndEnsureVisibleScroll) {
    std::string text;
    for (int line = 0; line < 200; ++line) {
        text += "line\r\n";
    }
    Load(text);
    view.OnKeyDown(TextViewModel::KeyPageDown);
    EXPECT_EQ(view.GetCursorPos().y, 9);
    EXPECT_EQ(view.GetTopLine(), 9);
    view.LandAt({0, 0});
    view.ScrollToLine(0);
    // A line far below comes near the middle of the window, not to its edge.
    view.EnsureVisible({0, 100});
    EXPECT_EQ(view.GetTopLine(), 96);
    view.EnsureVisible({0, 20});
    EXPECT_EQ(view.GetTopLine(), 16);
    view.OnKeyDown(TextViewModel::KeyDown, TextViewModel::Control);
    EXPECT_EQ(view.GetTopLine(), 17);
}

TEST_F(TextViewModelTest, PointsMapToPlacesWithHalfACharacter) {
    Load("\tx\r\nabc");
    const int left = TextViewModel::MarginWidth;
    const int row0 = LineHeight / 2;
    const int row1 = LineHeight + LineHeight / 2;
    // The letter after a tab is at column 4.
    EXPECT_EQ(view.TextToClient({1, 0}).x, left + 4 * CharWidth);
    struct Click {
        ClientPoint point;
        TextPosition caret;
    };
    const Click clicks[] = {
        {{left + 10 * 1 + 4, row1}, {1, 1}},        // left half of b
        {{left + 10 * 1 + 6, row1}, {2, 1}},        // right half of b
        {{left + 300, row1}, {3, 1}},               // beyond the line end
        {{left + 5, 10 * LineHeight - 1}, {1, 1}},  // below the last line, on the left half of b
        {{left + 1, row0}, {0, 0}},                 // over the tab
        {{left + 3 * CharWidth + 4, row0}, {0, 0}}, // the left half of the tab's last column
        {{left + 3 * CharWidth + 6, row0}, {1, 0}}, // its right half: after the tab
    };
    for (const Click& click : clicks) {
        EXPECT_EQ(view.ClientToCaret(click.point), click.caret) << click.point.x << "," << click.point.y;
    }
}

TEST_F(TextViewModelTest, MouseSelectsCharactersWordsAndLines) {
    Load("a_b1 c\r\nsecond line\r\nthird");
    // A double click on the second letter selects the word around it.
    view.OnLButtonDblClk(PointAt({2, 0}, 2));
    EXPECT_EQ(Selection(), std::make_pair(TextPosition{0, 0}, TextPosition{4, 0}));
    view.OnLButtonUp(PointAt({2, 0}, 2));

    // A margin click selects the clicked line, the caret at its start; Ctrl with it selects everything.
    view.OnLButtonDown({5, LineHeight + 5});
    view.OnLButtonUp({5, LineHeight + 5});
    EXPECT_EQ(Selection(), std::make_pair(TextPosition{0, 1}, TextPosition{0, 2}));
    view.OnLButtonDown({5, 5}, TextViewModel::Control);
    view.OnLButtonUp({5, 5});
    EXPECT_EQ(Selection(), std::make_pair(TextPosition{0, 0}, TextPosition{5, 2}));

    // Ctrl and a click select whole words from the earlier end to the later one.
    view.LandAt({8, 1});
    view.OnLButtonDown(PointAt({1, 1}), TextViewModel::Shift | TextViewModel::Control);
    view.OnLButtonUp(PointAt({1, 1}));
    EXPECT_EQ(Selection(), std::make_pair(TextPosition{0, 1}, TextPosition{11, 1}));

    // Dragging with the button held selects from the press to the pointer.
    view.OnLButtonDown(PointAt({1, 2}));
    view.OnMouseMove(PointAt({3, 2}));
    view.OnLButtonUp(PointAt({3, 2}));
    EXPECT_EQ(Selection(), std::make_pair(TextPosition{1, 2}, TextPosition{3, 2}));
    EXPECT_FALSE(view.IsMouseSelecting());
}

TEST_F(TextViewModelTest, HoldingTheMouseAboveTheWindowScrollsOneOrThreeLines) {
    std::string text;
    for (int line = 0; line < 100; ++line) {
        text += "x\r\n";
    }
    Load(text);
    view.ScrollToLine(50);
    view.OnLButtonDown(PointAt({0, 55}));
    EXPECT_TRUE(view.OnTimer({100, -LineHeight}));
    EXPECT_EQ(view.GetTopLine(), 49);
    EXPECT_TRUE(view.OnTimer({100, -LineHeight - 1}));
    EXPECT_EQ(view.GetTopLine(), 46);
    EXPECT_TRUE(view.OnTimer({100, 10 * LineHeight + 1}));
    EXPECT_EQ(view.GetTopLine(), 47);
    EXPECT_EQ(view.GetCursorPos().y, 47 + 10);
    EXPECT_FALSE(view.OnTimer({100, 5}));
}

TEST_F(TextViewModelTest, MarksGoThroughTheBuffer) {
    Load("a\r\nb\r\nc");
    view.LandAt({0, 1});
    view.ToggleBookmark();
    EXPECT_TRUE(view.HasBookmarks());
    view.LandAt({0, 2});
    view.GoToNextBookmark();
    EXPECT_EQ(view.GetCursorPos(), (TextPosition{0, 1}));
    view.ClearAllBookmarks();
    EXPECT_FALSE(view.HasBookmarks());
    EXPECT_EQ(buffer.GetLineFlags(1), 0u);

    view.SetBreakpointMark(0, true, false);
    EXPECT_EQ(buffer.GetLineFlags(0), CSTTextBuffer::Breakpoint | CSTTextBuffer::BreakpointDisabled);
    view.SetBreakpointMark(0, true, true);
    EXPECT_EQ(buffer.GetLineFlags(0), CSTTextBuffer::Breakpoint);
    view.SetBreakpointMark(-1, true, true);
    view.SetBreakpointMark(3, true, true);
    view.SetExecutionMark(2, true);
    EXPECT_EQ(buffer.GetLineFlags(2), CSTTextBuffer::ExecutionLine);
}

} // namespace

} // namespace studio
