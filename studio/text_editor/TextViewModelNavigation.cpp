// Moving the caret and building the selection with the keys and the mouse.
#include "studio/shell/CharacterClasses.h"
#include "studio/text_editor/TextViewModel.h"

#include <algorithm>

namespace studio {

namespace {

// Moves the caret and shapes the selection for keys and mouse. Key moves set cursor_ and end in
// FinishMove, which settles the anchor, scrolls and selects from anchor to cursor. A mouse gesture
// starts with a press or double click that sets the mode flags, grows through OnMouseMove and
// OnTimer while mouseSelecting_ is set, and ends in OnLButtonUp, which clears the flags. The
// anchor is the fixed end throughout, and preferredColumn_ carries the display column across
// vertical moves, with -1 meaning none.
bool IsHomeBlank(unsigned char byte) {
    return (byte >= 9 && byte <= 13) || byte == ' ';
}

// Word moves: Latin letters, digits, '_' and the Cyrillic letters of code page 1251 make words.
bool IsWordByte(unsigned char byte) {
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
           byte == '_' || byte >= 0xC0;
}

bool IsSpaceByte(unsigned char byte) {
    return byte == ' ' || (byte >= 9 && byte <= 13);
}

} // namespace

void TextViewModel::FinishMove(bool select) {
    // Pulling the anchor to the cursor makes the selection set below empty. With select the anchor
    // stays, and the cursor may lie on either side of it.
    if (!select) {
        anchor_ = cursor_;
    }
    EnsureVisible(cursor_);
    SetSelection(anchor_, cursor_);
}

void TextViewModel::OnKeyDown(Key key, int modifiers) {
    const bool shift = (modifiers & Shift) != 0;
    const bool control = (modifiers & Control) != 0;
    switch (key) {
    case KeyLeft:
        return control ? MoveWordLeft(shift) : MoveLeft(shift);
    case KeyRight:
        return control ? MoveWordRight(shift) : MoveRight(shift);
    case KeyUp:
        // Control turns the arrow into scrolling, which leaves the caret where it is. With Shift
        // added the key does nothing.
        if (control) {
            if (!shift) {
                ScrollUp();
            }
            return;
        }
        return MoveUp(shift);
    case KeyDown:
        if (control) {
            if (!shift) {
                ScrollDown();
            }
            return;
        }
        return MoveDown(shift);
    case KeyHome:
        return control ? MoveCtrlHome(shift) : MoveHome(shift);
    case KeyEnd:
        return control ? MoveCtrlEnd(shift) : MoveEnd(shift);
    case KeyPageUp:
        if (!control) {
            MovePageUp(shift);
        }
        return;
    case KeyPageDown:
        if (!control) {
            MovePageDown(shift);
        }
        return;
    case KeyTab:
        if (!control) {
            shift ? OnEditUntab() : OnEditTab();
        }
        return;
    case KeyDelete:
        return OnEditDelete();
    case KeyBackspace:
        return OnEditDeleteBack();
    }
}

void TextViewModel::MoveLeft(bool select) {
    // A plain move over a selection collapses it to its start without a further step: with bytes 3
    // to 7 selected the caret goes to 3.
    if (HasSelection() && !select) {
        TextPosition start;
        TextPosition end;
        GetSelection(start, end);
        cursor_ = start;
    } else if (cursor_.x == 0) {
        if (cursor_.y > 0) {
            cursor_ = {GetLineLength(cursor_.y - 1), cursor_.y - 1};
        }
    } else {
        --cursor_.x;
    }
    // Sideways moves drop the remembered column, so the next vertical move measures it afresh from
    // the new place.
    preferredColumn_ = -1;
    FinishMove(select);
}

void TextViewModel::MoveRight(bool select) {
    if (HasSelection() && !select) {
        TextPosition start;
        TextPosition end;
        GetSelection(start, end);
        cursor_ = end;
    } else if (cursor_.x == GetLineLength(cursor_.y)) {
        // Crossing a line break counts as one step. On the last line the cursor stays, yet
        // FinishMove still runs and settles the selection.
        if (cursor_.y < GetLineCount() - 1) {
            cursor_ = {0, cursor_.y + 1};
        }
    } else {
        ++cursor_.x;
    }
    preferredColumn_ = -1;
    FinishMove(select);
}

void TextViewModel::MoveWordLeft(bool select) {
    if (HasSelection() && !select) {
        return MoveLeft(select);
    }
    if (cursor_.x == 0) {
        return MoveLeft(select);
    }
    const std::string_view text = GetLineText(cursor_.y);
    int position = cursor_.x;
    // Blanks before the caret are skipped first, then one run of either word bytes or other signs.
    // In "foo  (bar" repeated moves from the end stop at 6, 5 and 0. The search stays within the
    // line; from byte 0 the move goes to the end of the line above.
    while (position > 0 && IsSpaceByte(static_cast<unsigned char>(text[position - 1]))) {
        --position;
    }
    if (position > 0 && IsWordByte(static_cast<unsigned char>(text[position - 1]))) {
        while (position > 0 && IsWordByte(static_cast<unsigned char>(text[position - 1]))) {
            --position;
        }
    } else {
        while (position > 0 && !IsWordByte(static_cast<unsigned char>(text[position - 1])) &&
               !IsSpaceByte(static_cast<unsigned char>(text[position - 1]))) {
            --position;
        }
    }
    cursor_.x = position;
    preferredColumn_ = -1;
    FinishMove(select);
}

void TextViewModel::MoveWordRight(bool select) {
    if (HasSelection() && !select) {
        return MoveRight(select);
    }
    const int length = GetLineLength(cursor_.y);
    // Past this test the position lies inside the line, which the unguarded read of text[position]
    // below needs.
    if (cursor_.x == length || length == 0) {
        return MoveRight(select);
    }
    const std::string_view text = GetLineText(cursor_.y);
    int position = cursor_.x;
    // The run under the caret is passed first and the blanks behind it afterwards, so the caret
    // lands where the next run begins. In "foo  (bar" it stops at 5, 6 and 9. Starting on a blank,
    // both run loops end at once and just the blanks are skipped.
    if (IsWordByte(static_cast<unsigned char>(text[position]))) {
        while (position < length && IsWordByte(static_cast<unsigned char>(text[position]))) {
            ++position;
        }
    } else {
        while (position < length && !IsWordByte(static_cast<unsigned char>(text[position])) &&
               !IsSpaceByte(static_cast<unsigned char>(text[position]))) {
            ++position;
        }
    }
    while (position < length && IsSpaceByte(static_cast<unsigned char>(text[position]))) {
        ++position;
    }
    cursor_.x = position;
    preferredColumn_ = -1;
    FinishMove(select);
}

void TextViewModel::MoveUp(bool select) {
    if (HasSelection() && !select) {
        TextPosition start;
        TextPosition end;
        GetSelection(start, end);
        cursor_ = start;
    }
    // The column is measured when none is remembered and then kept over a series of vertical
    // moves. Going from column 10 through a line of 4 characters to a long one, the caret stands
    // at 4 in between and returns to 10.
    if (preferredColumn_ < 0) {
        preferredColumn_ = CalculateActualOffset(cursor_.y, cursor_.x);
    }
    if (cursor_.y > 0) {
        --cursor_.y;
        // The wanted column may lie past the end of this line, so the byte is held to the line's
        // length.
        cursor_.x = std::min(ApproxActualOffset(cursor_.y, preferredColumn_), GetLineLength(cursor_.y));
    }
    FinishMove(select);
}

void TextViewModel::MoveDown(bool select) {
    if (HasSelection() && !select) {
        TextPosition start;
        TextPosition end;
        GetSelection(start, end);
        // Unlike a plain Right, which stops at the end of the selection, this goes on one line
        // down from there.
        cursor_ = end;
    }
    if (preferredColumn_ < 0) {
        preferredColumn_ = CalculateActualOffset(cursor_.y, cursor_.x);
    }
    if (cursor_.y < GetLineCount() - 1) {
        ++cursor_.y;
        cursor_.x = std::min(ApproxActualOffset(cursor_.y, preferredColumn_), GetLineLength(cursor_.y));
    }
    FinishMove(select);
}

void TextViewModel::MoveHome(bool select) {
    const std::string_view text = GetLineText(cursor_.y);
    int firstText = 0;
    while (firstText < static_cast<int>(text.size()) && IsHomeBlank(static_cast<unsigned char>(text[firstText]))) {
        ++firstText;
    }
    // Home switches between the first text and the line start: in a line with four leading blanks
    // it goes from 7 to 4, from 4 to 0 and from 0 back to 4. A line of blanks alone goes to 0.
    if (firstText == static_cast<int>(text.size()) || cursor_.x == firstText) {
        firstText = 0;
    }
    cursor_.x = firstText;
    preferredColumn_ = -1;
    FinishMove(select);
}

void TextViewModel::MoveEnd(bool select) {
    cursor_.x = GetLineLength(cursor_.y);
    preferredColumn_ = -1;
    FinishMove(select);
}

void TextViewModel::MoveCtrlHome(bool select) {
    cursor_ = {0, 0};
    preferredColumn_ = -1;
    FinishMove(select);
}

void TextViewModel::MoveCtrlEnd(bool select) {
    const int last = GetLineCount() - 1;
    cursor_ = {GetLineLength(last), last};
    preferredColumn_ = -1;
    FinishMove(select);
}

void TextViewModel::MovePageUp(bool select) {
    // One row less than the screen holds, so a line of the old page stays in view: 28 rows give a
    // step of 27. The lower limit keeps a tiny window from producing a negative step.
    const int step = std::max(GetScreenRows() - 1, 0);
    ScrollToLine(std::max(topLine_ - step, 0));
    // The caret moves by the same step as the view, which keeps it on its screen row unless the
    // text ends first.
    cursor_.y = std::max(cursor_.y - step, 0);
    cursor_.x = std::min(cursor_.x, GetLineLength(cursor_.y));
    // The column is taken from the place reached, after the byte was cut to the line's length, so
    // following Up and Down moves start from what is shown.
    preferredColumn_ = CalculateActualOffset(cursor_.y, cursor_.x);
    FinishMove(select);
}

void TextViewModel::MovePageDown(bool select) {
    const int step = std::max(GetScreenRows() - 1, 0);
    const int last = GetLineCount() - 1;
    // Scrolling may go on until the last line is at the top, and the caret is held to the last
    // line too.
    ScrollToLine(std::min(topLine_ + step, last));
    cursor_.y = std::min(cursor_.y + step, last);
    cursor_.x = std::min(cursor_.x, GetLineLength(cursor_.y));
    preferredColumn_ = CalculateActualOffset(cursor_.y, cursor_.x);
    FinishMove(select);
}

// Looks back within the one line and returns the place unchanged when no identifier character
// precedes it. The mouse finds its words by IsIdentChar, the Control and arrow moves by
// IsWordByte. The place must not lie past the line's end.
TextPosition TextViewModel::WordStart(TextPosition position) const {
    const std::string_view text = GetLineText(position.y);
    while (position.x > 0 && IsIdentChar(static_cast<unsigned char>(text[position.x - 1]))) {
        --position.x;
    }
    return position;
}

TextPosition TextViewModel::WordEnd(TextPosition position) const {
    const std::string_view text = GetLineText(position.y);
    while (position.x < static_cast<int>(text.size()) && IsIdentChar(static_cast<unsigned char>(text[position.x]))) {
        ++position.x;
    }
    return position;
}

// The last line has no next line, so its own end is given and a whole-line selection still covers
// its text.
TextPosition TextViewModel::NextLineStart(int line) const {
    if (line + 1 < GetLineCount()) {
        return {0, line + 1};
    }
    return {GetLineLength(line), line};
}

// Comes last in the press handlers, because it scrolls to the cursor they have just set.
void TextViewModel::StartMouseSelection() {
    EnsureVisible(cursor_);
    mouseSelecting_ = true;
}

void TextViewModel::OnLButtonDown(ClientPoint point, int modifiers) {
    const bool shift = (modifiers & Shift) != 0;
    const bool control = (modifiers & Control) != 0;
    if (IsOverMargin(point)) {
        // The whole text stays selected: no mouse selection follows that could narrow it again.
        if (control) {
            SelectAll();
            return;
        }
        cursor_ = {0, ClientToText(point).y};
        if (!shift) {
            anchor_ = cursor_;
        }
        SetSelection(NextLineStart(anchor_.y), cursor_);
        lineSelection_ = true;
        wordSelection_ = false;
        StartMouseSelection();
        return;
    }
    // The press may become a drag or stay a click, so the selection is left alone for now.
    // OnLButtonUp places the caret if no drag took over.
    if (IsInsideSelection(ClientToText(point))) {
        preparingDrag_ = true;
        return;
    }
    cursor_ = ClientToCaret(point);
    if (!shift) {
        anchor_ = cursor_;
    }
    lineSelection_ = false;
    wordSelection_ = control;
    if (control) {
        // The earlier place grows to the start of its word and the later one to the end, whichever
        // of the two is the anchor.
        const TextPosition start = WordStart(std::min(cursor_, anchor_));
        const TextPosition end = WordEnd(std::max(cursor_, anchor_));
        SetSelection(start, end);
        cursor_ = end;
    } else {
        SetSelection(anchor_, cursor_);
    }
    preferredColumn_ = -1;
    StartMouseSelection();
}

// Whole lines from the anchor's line to the pointer's.
void TextViewModel::SelectLines(TextPosition pointer, bool cursorAfterLine) {
    if (pointer.y < anchor_.y) {
        cursor_ = {0, pointer.y};
        SetSelection(NextLineStart(anchor_.y), cursor_);
        return;
    }
    // The flag decides the caret alone; the selected lines are the same. While dragging it stays
    // at the start of the pointer's line, on release it goes behind that line.
    cursor_ = cursorAfterLine ? NextLineStart(pointer.y) : TextPosition{0, pointer.y};
    SetSelection({0, anchor_.y}, NextLineStart(pointer.y));
}

void TextViewModel::ExtendMouseSelection(TextPosition pointer) {
    if (wordSelection_) {
        // The anchor itself is not moved to a word boundary, so the drag can turn round and still
        // cover the anchor's word. In "one two three" with the anchor at 5, a pointer at 10
        // selects 4 to 13 and a pointer at 1 selects 0 to 7, the caret at the end both times.
        const TextPosition start = WordStart(std::min(pointer, anchor_));
        cursor_ = WordEnd(std::max(pointer, anchor_));
        SetSelection(start, cursor_);
        return;
    }
    cursor_ = pointer;
    SetSelection(anchor_, cursor_);
}

void TextViewModel::OnMouseMove(ClientPoint point) {
    if (!mouseSelecting_) {
        return;
    }
    const TextPosition pointer = ClientToCaret(point);
    if (lineSelection_) {
        if (IsOverMargin(point)) {
            SelectLines(pointer, false);
            return;
        }
        // Leaving the margin ends the line mode for the rest of the gesture. From here the
        // selection goes by characters from the anchor, and returning to the margin does not bring
        // whole lines back.
        lineSelection_ = false;
        wordSelection_ = false;
    }
    ExtendMouseSelection(pointer);
}

void TextViewModel::OnLButtonUp(ClientPoint point) {
    // The selection is worked out once more for the release point, which may differ from the last
    // move reported.
    if (mouseSelecting_) {
        const TextPosition pointer = ClientToCaret(point);
        if (lineSelection_) {
            SelectLines(pointer, true);
        } else {
            ExtendMouseSelection(pointer);
        }
        EnsureVisible(cursor_);
        mouseSelecting_ = false;
        lineSelection_ = false;
        wordSelection_ = false;
        return;
    }
    // The press inside the selection did not turn into a drag, so it counts as a click: the caret
    // lands there and the selection goes.
    if (preparingDrag_) {
        preparingDrag_ = false;
        LandAt(ClientToCaret(point));
    }
}

void TextViewModel::OnLButtonDblClk(ClientPoint point) {
    if (mouseSelecting_) {
        return;
    }
    const TextPosition position = ClientToCaret(point);
    // The anchor stays at the clicked place, not at the word's start. With the button still held,
    // moving extends by words from here, since wordSelection_ is set below.
    anchor_ = position;
    const TextPosition start = WordStart(position);
    const TextPosition end = WordEnd(position);
    SetSelection(start, end);
    cursor_ = end;
    wordSelection_ = true;
    lineSelection_ = false;
    StartMouseSelection();
}

void TextViewModel::OnRButtonDown(ClientPoint point) {
    const TextPosition position = ClientToCaret(point);
    // A right click inside the selection keeps it, so that a command can still act on it.
    if (!IsInsideSelection(position)) {
        LandAt(position);
    }
}

bool TextViewModel::OnTimer(ClientPoint pointer) {
    if (!mouseSelecting_) {
        return false;
    }
    const int top = topLine_;
    const int offset = offsetChar_;
    const int last = GetLineCount() - 1;
    if (pointer.y < 0) {
        const int step = pointer.y < -lineHeight_ ? 3 : 1;
        ScrollToLine(std::max(topLine_ - step, 0));
    } else if (pointer.y >= clientHeight_) {
        const int step = pointer.y >= clientHeight_ + lineHeight_ ? 3 : 1;
        ScrollToLine(std::min(topLine_ + step, last));
    }
    if (pointer.x < 0) {
        ScrollLeft();
    } else if (pointer.x >= clientWidth_) {
        ScrollRight();
    }
    // Compares the scroll state instead of the pointer's place, because at the ends of the text a
    // step may change nothing. The selection is then left alone.
    if (top == topLine_ && offset == offsetChar_) {
        return false;
    }
    // The point is mapped after the scrolling, so the caret takes the place now under the pointer.
    cursor_ = ClientToCaret(pointer);
    SetSelection(anchor_, cursor_);
    return true;
}

} // namespace studio
