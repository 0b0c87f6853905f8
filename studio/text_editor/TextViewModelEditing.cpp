// Changing the text: typing, line breaks with indent, deletions, block indent, the clipboard, undo and redo,
// and drag and drop. Every change goes through the buffer, which records it for undo.
#include "studio/text_editor/TextEditActions.h"
#include "studio/text_editor/TextViewModel.h"

#include <algorithm>

namespace studio {

namespace {

// Turns typing, deletions, tabs, clipboard commands and drops into calls on the buffer, then puts
// the caret where the buffer says the edit ended. Commands made of several edits open an undo
// group or use EditAsOneStep, delete the selection first so that the cursor stands at the gap,
// insert there, and close the group. The buffer reports finished edits back through
// OnEditCompleted, which adds the indent after a typed line break. A drag keeps its group open
// from BeginDrag to EndDrag, so both calls belong together.
bool IsWhitespaceChar(char byte) {
    return byte == '\t' || byte == '\n' || byte == '\r' || byte == ' ';
}

} // namespace

void TextViewModel::MarkProjectChanged() {
    if (projectChanged_) {
        projectChanged_();
    }
}

// The caret goes to the end the buffer reports, so text with line breaks needs no counting here. A
// refused insertion leaves the caret in place, and the false result keeps OnChar from marking the
// project as changed. The buffer pointer is used unchecked, so callers must have established that
// there is one.
bool TextViewModel::InsertAtCursor(std::string_view text, int action) {
    int endLine = 0;
    int endChar = 0;
    if (!buffer_->InsertText(this, cursor_.y, cursor_.x, text, endLine, endChar, action)) {
        return false;
    }
    LandAt({endChar, endLine});
    return true;
}

bool TextViewModel::DeleteSelection() {
    if (!HasSelection()) {
        return false;
    }
    TextPosition start;
    TextPosition end;
    GetSelection(start, end);
    // The bounds are copied before this call, because landing the caret empties the selection. The
    // caret also leaves the doomed range before the text goes, and callers rely on finding it at
    // the start afterwards.
    LandAt(start);
    return buffer_->DeleteText(this, start.y, start.x, end.y, end.x, ActionDeleteSelection);
}

bool TextViewModel::ReplaceSelection(std::string_view text) {
    if (!HasSelection() || !IsEditable()) {
        return false;
    }
    TextPosition start;
    int endLine = 0;
    int endChar = 0;
    bool inserted = false;
    // A replacement is undone in one step, the match back in place of its replacement.
    EditAsOneStep([&] {
        DeleteSelection();
        // DeleteSelection has left the cursor at the gap, so this is where the new text begins. It
        // is kept to select the replacement later.
        start = cursor_;
        inserted = buffer_->InsertText(this, start.y, start.x, text, endLine, endChar, ActionReplace);
    });
    if (!inserted) {
        return false;
    }
    const TextPosition end{endChar, endLine};
    // The anchor goes behind the replacement as well, so a following Shift move selects from there
    // and not from the start of the new text.
    anchor_ = end;
    SetCursorPos(end);
    SetSelection(start, end);
    EnsureVisible(end);
    return true;
}

void TextViewModel::SetReadOnly(bool readOnly) {
    if (buffer_ != nullptr) {
        buffer_->SetReadOnly(readOnly);
    }
}

void TextViewModel::OnChar(unsigned char character, bool mouseButtonHeld) {
    if (mouseButtonHeld) {
        return;
    }
    if (character == '\r') {
        // In overtype mode Enter just steps to the start of the next line. This comes before the
        // editable test because no text changes. On the last line there is nowhere to step, so a
        // line break is inserted as in insert mode.
        if (overtype_ && cursor_.y < GetLineCount() - 1) {
            LandAt({0, cursor_.y + 1});
            return;
        }
        if (!IsEditable()) {
            return;
        }
        buffer_->BeginUndoGroup(false);
        DeleteSelection();
        const bool inserted = InsertAtCursor("\r\n", ActionTyping);
        buffer_->FlushUndoGroup(this);
        if (inserted) {
            MarkProjectChanged();
        }
        return;
    }
    // Control characters other than the carriage return are dropped here. Tab (9) and Backspace
    // (8) do their work through OnKeyDown, so handling them here too would apply them twice.
    if (character <= 31 || !IsEditable()) {
        return;
    }
    // A space passes false, as the line break above does, while other characters pass true.
    buffer_->BeginUndoGroup(character != ' ');
    if (HasSelection()) {
        // A selection takes the place of the overtyped character, so one keystroke does not delete
        // both. At the line end nothing is overtyped, which keeps the line break: in "abc", typing
        // X at byte 1 gives "aXc", at byte 3 "abcX".
        DeleteSelection();
    } else if (overtype_ && cursor_.x < GetLineLength(cursor_.y)) {
        buffer_->DeleteText(this, cursor_.y, cursor_.x, cursor_.y, cursor_.x + 1, ActionTyping);
    }
    const char text[] = {static_cast<char>(character), '\0'};
    const bool inserted = InsertAtCursor(std::string_view(text, 1), ActionTyping);
    buffer_->FlushUndoGroup(this);
    // Only a change of the text makes the project changed: keys refused by a read-only view do not.
    if (inserted) {
        MarkProjectChanged();
    }
}

void TextViewModel::OnEditCompleted(int action, const std::string& text) {
    if (!autoIndent_ || action != ActionTyping || text != "\r\n" || overtype_ || cursor_.y == 0) {
        return;
    }
    const std::string_view previous = GetLineText(cursor_.y - 1);
    // The leading blanks are copied byte for byte, not recomputed from columns. After "\t  x" the
    // indent is 3 bytes, one tab and two spaces; a line of blanks alone is copied whole.
    const auto indent = std::find_if_not(previous.begin(), previous.end(), IsWhitespaceChar) - previous.begin();
    if (indent == 0) {
        return;
    }
    int endLine = 0;
    int endChar = 0;
    // The separate action code keeps this insertion from passing the ActionTyping test above, so
    // an indent cannot set off another indent.
    if (buffer_->InsertText(nullptr, cursor_.y, cursor_.x, previous.substr(0, indent), endLine, endChar,
                            ActionAutoIndent)) {
        LandAt({endChar, endLine});
    }
}

void TextViewModel::OnEditDeleteBack() {
    if (HasSelection()) {
        OnEditDelete();
        return;
    }
    if (!IsEditable()) {
        return;
    }
    // LandAt moves cursor_, so the old place has to be remembered as the end of the deletion.
    const TextPosition old = cursor_;
    TextPosition position = cursor_;
    if (position.x > 0) {
        --position.x;
    } else if (position.y > 0) {
        // At a line start the range runs from the end of the previous line to here, which is just
        // the line break, so the two lines join. At the very start of the text the position does
        // not change and nothing is deleted.
        position = {GetLineLength(position.y - 1), position.y - 1};
    }
    LandAt(position);
    if (position != old) {
        buffer_->DeleteText(this, position.y, position.x, old.y, old.x, ActionBackspace);
    }
}

void TextViewModel::OnEditDelete() {
    if (!IsEditable()) {
        return;
    }
    TextPosition start;
    TextPosition end;
    GetSelection(start, end);
    // Without a selection the range grows by one character. At a line end it reaches to the start
    // of the next line and so takes the break, and at the end of the text there is nothing to
    // delete.
    if (start == end) {
        if (end.x < GetLineLength(end.y)) {
            ++end.x;
        } else if (end.y < GetLineCount() - 1) {
            end = {0, end.y + 1};
        } else {
            return;
        }
    }
    LandAt(start);
    buffer_->DeleteText(this, start.y, start.x, end.y, end.x, ActionDelete);
}

// The last line a block indent works on: the end's line, but not a line the selection only touches at byte 0.
int TextViewModel::BlockLastLine(TextPosition start, TextPosition end) {
    return end.x == 0 && end.y > start.y ? end.y - 1 : end.y;
}

// Selects the whole lines a block indent works on, the cursor after them; gives the last of them.
int TextViewModel::SelectBlockLines(TextPosition start, TextPosition end) {
    const int lastLine = BlockLastLine(start, end);
    const TextPosition blockEnd = NextLineStart(lastLine);
    SetSelection({0, start.y}, blockEnd);
    SetCursorPos(blockEnd);
    EnsureVisible(blockEnd);
    return lastLine;
}

bool TextViewModel::ChangeBlockLines(const std::function<void(int line)>& change) {
    TextPosition start;
    TextPosition end;
    GetSelection(start, end);
    // The false result sends OnEditTab and OnEditUntab on to their single-line behaviour. Both
    // test IsEditable before coming here.
    if (start.y == end.y) {
        return false;
    }
    buffer_->BeginUndoGroup(false);
    const int lastLine = SelectBlockLines(start, end);
    // The last line is fixed before the loop, so the change may alter a line's text but must not
    // add or remove lines.
    for (int line = start.y; line <= lastLine; ++line) {
        change(line);
    }
    buffer_->FlushUndoGroup(this);
    return true;
}

void TextViewModel::OnEditTab() {
    if (!IsEditable()) {
        return;
    }
    const bool indented = ChangeBlockLines([this](int line) {
        int endLine = 0;
        int endChar = 0;
        buffer_->InsertText(this, line, 0, "\t", endLine, endChar, ActionIndent);
    });
    if (indented) {
        return;
    }
    if (overtype_ && cursor_.x < GetLineLength(cursor_.y)) {
        const std::string_view text = GetLineText(cursor_.y);
        const int column = CalculateActualOffset(cursor_.y, cursor_.x);
        // The distance to the next tab stop: with a tab size of 4, column 5 gives 3 steps and
        // column 4 gives 4. A tab character ends the walk early, since it fills the rest of the
        // way to a stop by itself.
        int steps = tabSize_ - column % tabSize_;
        int position = cursor_.x;
        while (steps-- > 0 && position < static_cast<int>(text.size())) {
            if (text[position++] == '\t') {
                break;
            }
        }
        LandAt({position, cursor_.y});
        return;
    }
    buffer_->BeginUndoGroup(false);
    DeleteSelection();
    InsertAtCursor("\t", ActionTyping);
    buffer_->FlushUndoGroup(this);
}

void TextViewModel::OnEditUntab() {
    if (!IsEditable()) {
        return;
    }
    const bool unindented = ChangeBlockLines([this](int line) {
        const std::string_view text = GetLineText(line);
        int count = 0;
        // Counts the blanks that make up one indent level: spaces up to the tab size, or up to and
        // including a tab. With a tab size of 4, five spaces lose four, and two spaces followed by
        // a tab lose all three bytes. A line without leading blanks stays as it is.
        while (count < static_cast<int>(text.size())) {
            if (text[count] == '\t') {
                ++count;
                break;
            }
            if (text[count] != ' ' || count == tabSize_) {
                break;
            }
            ++count;
        }
        if (count > 0) {
            buffer_->DeleteText(this, line, 0, line, count, ActionIndent);
        }
    });
    if (unindented) {
        return;
    }
    if (cursor_.x == 0) {
        return;
    }
    const int column = CalculateActualOffset(cursor_.y, cursor_.x);
    // Within one line the caret moves back to the previous tab stop and the text stays unchanged.
    // With a tab size of 4, column 6 goes to 4 and column 8 also goes to 4. The loop then finds
    // the first byte at or past that column, as a tab covers several columns.
    const int target = column % tabSize_ == 0 ? column - tabSize_ : column - column % tabSize_;
    int position = 0;
    while (position < cursor_.x && CalculateActualOffset(cursor_.y, position) < target) {
        ++position;
    }
    LandAt({position, cursor_.y});
}

void TextViewModel::OnEditCopy() {
    if (!HasSelection() || clipboard_ == nullptr) {
        return;
    }
    TextPosition start;
    TextPosition end;
    GetSelection(start, end);
    clipboard_->SetText(GetTextRange(start, end));
}

void TextViewModel::OnEditCut() {
    if (!IsEditable() || !HasSelection() || clipboard_ == nullptr) {
        return;
    }
    TextPosition start;
    TextPosition end;
    GetSelection(start, end);
    // The text leaves the buffer only once it is safe on the clipboard.
    if (!clipboard_->SetText(GetTextRange(start, end))) {
        return;
    }
    LandAt(start);
    buffer_->DeleteText(this, start.y, start.x, end.y, end.x, ActionCut);
}

void TextViewModel::OnEditPaste() {
    ReplaceSelectionStep(clipboard_ == nullptr ? std::nullopt : clipboard_->GetText(), ActionPaste);
}

void TextViewModel::ReplaceSelectionStep(const std::optional<std::string>& text, int action) {
    if (!IsEditable()) {
        return;
    }
    EditAsOneStep([&] {
        DeleteSelection();
        // No text at all still leaves the deletion standing, so the step then consists of removing
        // the selection.
        if (text) {
            InsertAtCursor(*text, action);
        }
    });
}

void TextViewModel::EditAsOneStep(const std::function<void()>& edits) {
    // ReplaceSelection reads what its callback wrote right after this call, so the edits have to
    // run before it returns.
    buffer_->EditAsOneStep(this, edits);
}

void TextViewModel::OnEditUndo() {
    TextPosition position;
    if (CanUndo() && buffer_->Undo(position)) {
        LandAt(position);
    }
}

void TextViewModel::OnEditRedo() {
    TextPosition position;
    if (CanRedo() && buffer_->Redo(position)) {
        LandAt(position);
    }
}

bool TextViewModel::CanCut() const {
    return HasSelection() && GetIdeMode() == IdeModeEdit;
}

bool TextViewModel::CanPaste() const {
    return clipboard_ != nullptr && clipboard_->HasText() && GetIdeMode() == IdeModeEdit;
}

// OnEditUndo asks this itself, so outside the edit mode an undo does nothing even while the buffer
// has steps left.
bool TextViewModel::CanUndo() const {
    return buffer_ != nullptr && buffer_->CanUndo() && GetIdeMode() == IdeModeEdit;
}

bool TextViewModel::CanRedo() const {
    return buffer_ != nullptr && buffer_->CanRedo() && GetIdeMode() == IdeModeEdit;
}

// The undo group opened here stays open while the drag runs, so a drop into this view and the
// removal of the source become one step. When nothing is selected no group is opened, and EndDrag
// then returns at once.
std::optional<std::string> TextViewModel::BeginDrag() {
    preparingDrag_ = false;
    if (!HasSelection() || buffer_ == nullptr) {
        return std::nullopt;
    }
    GetSelection(draggedStart_, draggedEnd_);
    buffer_->BeginUndoGroup(false);
    draggingText_ = true;
    return GetTextRange(draggedStart_, draggedEnd_);
}

void TextViewModel::EndDrag(DropEffect effect) {
    if (!draggingText_) {
        return;
    }
    // The source is taken from the remembered bounds, because a drop in this view has meanwhile
    // selected the dropped text. Other effects delete nothing and just close the group.
    if (effect == DropEffect::Move) {
        buffer_->DeleteText(this, draggedStart_.y, draggedStart_.x, draggedEnd_.y, draggedEnd_.x, ActionDragDrop);
    }
    draggingText_ = false;
    buffer_->FlushUndoGroup(this);
}

bool TextViewModel::DropText(ClientPoint point, std::string_view text) {
    if (!IsEditable()) {
        return false;
    }
    const TextPosition position = ClientToCaret(point);
    // This refusal applies to a drag out of this view. Text dragged in from elsewhere may land
    // inside the selection, and it is inserted there without replacing it.
    if (draggingText_ && IsInsideSelection(position)) {
        LandAt(position);
        return false;
    }
    int endLine = 0;
    int endChar = 0;
    if (!buffer_->InsertText(this, position.y, position.x, text, endLine, endChar, ActionDragDrop)) {
        return false;
    }
    const TextPosition end{endChar, endLine};
    anchor_ = position;
    SetSelection(position, end);
    SetCursorPos(end);
    EnsureVisible(end);
    return true;
}

} // namespace studio
