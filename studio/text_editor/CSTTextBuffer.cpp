/*
 * Keeps the text as a vector of lines and changes it through two internal functions, one inserting
 * and one deleting, which also notify the view and set the modified state. InsertText and
 * DeleteText call them and then record the edit for undo; Undo and Redo call the same two with a
 * null source and record nothing. undoPosition_ divides the history into edits in force and edits
 * undone, and syncPosition_ is the position that matches the saved file. Lines and offsets are
 * used as given, so callers must pass existing places, after InitNew or LoadFromFile has supplied
 * at least one line.
 */
#include "studio/text_editor/CSTTextBuffer.h"

#include "platform/win/RegularFile.h"
#include "platform/win/SafeFileWrite.h"

#include <algorithm>
#include <array>
#include <bit>
#include <sys/stat.h>
#include <unistd.h>

namespace studio {

namespace {

constexpr std::size_t ReadBlock = 32768;

} // namespace

CSTTextBuffer::CSTTextBuffer() = default;

std::string CSTTextBuffer::GetText(int startLine, int startChar, int endLine, int endChar,
                                   std::string_view lineEnd) const {
    if (startLine == endLine) {
        return lines_[startLine].chars.substr(startChar, endChar - startChar);
    }
    std::string text = lines_[startLine].chars.substr(startChar);
    for (int line = startLine + 1; line < endLine; ++line) {
        text += lineEnd;
        text += lines_[line].chars;
    }
    text += lineEnd;
    text += lines_[endLine].chars.substr(0, endChar);
    return text;
}

bool CSTTextBuffer::InternalInsertText(TextBufferView* source, int line, int pos, std::string_view text, int& endLine,
                                       int& endChar) {
    if (readOnly_) {
        return false;
    }
    // The rest of the line is set aside, so the new text can simply be appended; it comes back
    // behind the last inserted piece.
    std::string tail = lines_[line].chars.substr(pos);
    lines_[line].chars.resize(pos);
    int current = line;
    std::size_t from = 0;
    while (true) {
        const std::size_t cr = text.find('\r', from);
        if (cr == std::string_view::npos) {
            lines_[current].chars += text.substr(from);
            break;
        }
        lines_[current].chars += text.substr(from, cr - from);
        from = cr + 1;
        // A CR ends a line with or without an LF after it, so "a\rb\r\nc" makes three lines. An LF
        // alone stays an ordinary byte.
        if (from < text.size() && text[from] == '\n') {
            ++from;
        }
        // The new line starts without flags; the flags of the line that was split stay with its
        // first part.
        lines_.insert(lines_.begin() + current + 1, SLineInfo{});
        ++current;
    }
    endLine = current;
    // Measured before the tail returns, so it marks the end of the inserted text. Putting
    // "X\r\nYZ" at char 1 of "ab" leaves "aX" and "YZb", with endChar 2.
    endChar = static_cast<int>(lines_[current].chars.size());
    lines_[current].chars += tail;
    const CInsertContext context({pos, line}, {endChar, endLine});
    UpdateViews(source, &context, endLine != line ? UpdateWidth | UpdateLineCount : UpdateWidth | UpdateSingleLine,
                line);
    if (!IsModified()) {
        SetModified(true);
    }
    return true;
}

bool CSTTextBuffer::InternalDeleteText(TextBufferView* source, int startLine, int startChar, int endLine, int endChar) {
    if (readOnly_) {
        return false;
    }
    int flags = UpdateWidth | UpdateSingleLine;
    if (startLine == endLine) {
        lines_[startLine].chars.erase(startChar, endChar - startChar);
    } else {
        const std::string tail = lines_[endLine].chars.substr(endChar);
        lines_.erase(lines_.begin() + startLine + 1, lines_.begin() + endLine + 1);
        lines_[startLine].chars.resize(startChar);
        lines_[startLine].chars += tail;
        flags = UpdateWidth | UpdateLineCount;
    }
    const CDeleteContext context({startChar, startLine}, {endChar, endLine});
    UpdateViews(source, &context, flags, startLine);
    if (!IsModified()) {
        SetModified(true);
    }
    return true;
}

bool CSTTextBuffer::InsertText(TextBufferView* source, int line, int pos, std::string_view text, int& endLine,
                               int& endChar, int action) {
    if (!InternalInsertText(source, line, pos, text, endLine, endChar)) {
        return false;
    }
    EditAsOneStep(source, [&] { AddUndoRecord(true, {pos, line}, {endChar, endLine}, text, action); });
    return true;
}

bool CSTTextBuffer::DeleteText(TextBufferView* source, int startLine, int startChar, int endLine, int endChar,
                               int action) {
    // Taken before the deletion, since the undo record needs the text to put it back.
    const std::string text = GetText(startLine, startChar, endLine, endChar);
    if (!InternalDeleteText(source, startLine, startChar, endLine, endChar)) {
        return false;
    }
    EditAsOneStep(source, [&] { AddUndoRecord(false, {startChar, startLine}, {endChar, endLine}, text, action); });
    return true;
}

void CSTTextBuffer::AddUndoRecord(bool insert, TextPosition start, TextPosition end, std::string_view text,
                                  int action) {
    // A new edit discards whatever was undone, so Redo has nothing left after it.
    undo_.erase(undo_.begin() + undoPosition_, undo_.end());
    // If the saved state was among the discarded edits, no undo can reach it again. Saved at 5,
    // undone to 3 and edited: the position becomes -1, which undoPosition_ never equals.
    if (syncPosition_ > undoPosition_) {
        syncPosition_ = -1;
    }
    if (static_cast<int>(undo_.size()) >= UndoLimit) {
        // Only a whole group that has ended may go: the step being collected stays complete, so the history
        // outgrows the limit while one step is larger than it.
        const auto nextGroup = std::find_if(undo_.begin() + 1, undo_.end(),
                                            [](const SUndoRecord& record) { return record.flags & UndoGroupStart; });
        if (nextGroup != undo_.end()) {
            const int dropped = static_cast<int>(nextGroup - undo_.begin());
            undo_.erase(undo_.begin(), nextGroup);
            // Places in the history shift by the number dropped: with 10 records gone, a saved
            // position of 12 becomes 2 and one of 4 becomes -1. undoPosition_ needs no shift, as
            // it is set from the new size below.
            syncPosition_ = syncPosition_ >= dropped ? syncPosition_ - dropped : -1;
        }
    }
    SUndoRecord record;
    record.flags = insert ? UndoInsert : 0;
    // The first record of the history is marked as a group start whatever was asked for, so every
    // step has a beginning.
    if (nextBeginsGroup_ || undo_.empty()) {
        record.flags |= UndoGroupStart;
        nextBeginsGroup_ = false;
    }
    record.start = start;
    record.end = end;
    record.action = action;
    record.text = std::string(text);
    undo_.push_back(std::move(record));
    groupEdited_ = true;
    undoPosition_ = static_cast<int>(undo_.size());
}

void CSTTextBuffer::BeginUndoGroup(bool mergeWithPrevious) {
    groupOpen_ = true;
    groupEdited_ = false;
    // Merging works by leaving the start mark off the next record, so that Undo runs on into the
    // step before. Without an edit in force there is nothing to merge with.
    nextBeginsGroup_ = !(mergeWithPrevious && undoPosition_ > 0);
}

void CSTTextBuffer::FlushUndoGroup(TextBufferView* view) {
    if (view != nullptr && groupEdited_ && undoPosition_ > 0) {
        nextBeginsGroup_ = true;
        // A copy, because an edit made by the view in this call could move or drop the record. The
        // group still counts as open meanwhile, so such an edit does not set off another call, but
        // its record begins a new step.
        const SUndoRecord last = undo_[undoPosition_ - 1];
        view->OnEditCompleted(last.action, last.text);
    }
    groupOpen_ = false;
}

void CSTTextBuffer::EditAsOneStep(TextBufferView* view, const std::function<void()>& edits) {
    // Only the outermost call opens and closes the group; a nested one just adds its edits.
    const bool ownGroup = !groupOpen_;
    if (ownGroup) {
        BeginUndoGroup(false);
    }
    edits();
    if (ownGroup) {
        FlushUndoGroup(view);
    }
}

bool CSTTextBuffer::Undo(TextPosition& cursor) {
    while (undoPosition_ > 0) {
        // undoPosition_ counts the edits in force, so the latest of them sits one below it. The
        // loop goes back through the group's start record, and the caret ends where the last
        // reverted edit puts it.
        --undoPosition_;
        const SUndoRecord& record = undo_[undoPosition_];
        if (record.flags & UndoInsert) {
            InternalDeleteText(nullptr, record.start.y, record.start.x, record.end.y, record.end.x);
            cursor = record.start;
        } else {
            int endLine = 0;
            int endChar = 0;
            InternalInsertText(nullptr, record.start.y, record.start.x, record.text, endLine, endChar);
            cursor = {endChar, endLine};
        }
        if (record.flags & UndoGroupStart) {
            break;
        }
    }
    SyncModifiedWithUndoPosition();
    return true;
}

bool CSTTextBuffer::Redo(TextPosition& cursor) {
    const int count = static_cast<int>(undo_.size());
    while (undoPosition_ < count) {
        const SUndoRecord& record = undo_[undoPosition_];
        if (record.flags & UndoInsert) {
            int endLine = 0;
            int endChar = 0;
            InternalInsertText(nullptr, record.start.y, record.start.x, record.text, endLine, endChar);
            cursor = {endChar, endLine};
        } else {
            InternalDeleteText(nullptr, record.start.y, record.start.x, record.end.y, record.end.x);
            cursor = record.start;
        }
        ++undoPosition_;
        // Redo stops in front of the next group's start, the mirror of Undo, which stops after
        // taking one back.
        if (undoPosition_ == count || (undo_[undoPosition_].flags & UndoGroupStart)) {
            break;
        }
    }
    SyncModifiedWithUndoPosition();
    return true;
}

void CSTTextBuffer::SyncModifiedWithUndoPosition() {
    // Saved at 3, an undo to 2 leaves the text modified and a redo to 3 clears the mark again,
    // although the redone edit itself had just touched the text.
    if (IsModified() && undoPosition_ == syncPosition_) {
        SetModified(false);
    } else if (!IsModified() && undoPosition_ != syncPosition_) {
        SetModified(true);
    }
}

bool CSTTextBuffer::SetLineFlag(int line, std::uint32_t mask, bool set, bool removeFromOthers) {
    if (!std::has_single_bit(mask)) {
        return false;
    }
    if (line == -1) {
        line = FindLineWithFlag(mask);
        if (line == -1) {
            return true;
        }
        // The line found already is the first to carry the flag, so there is no other to clear.
        removeFromOthers = false;
    }
    const std::uint32_t old = lines_[line].flags;
    const std::uint32_t flags = set ? old | mask : old & ~mask;
    if (flags == old) {
        return true;
    }
    if (removeFromOthers && set) {
        // Searched before the flag is set on the target line, or the search could find that line
        // itself.
        const int other = FindLineWithFlag(mask);
        if (other >= 0) {
            lines_[other].flags &= ~mask;
            UpdateViews(nullptr, nullptr, UpdateSingleLine | UpdateFlagsOnly, other);
        }
    }
    lines_[line].flags = flags;
    UpdateViews(nullptr, nullptr, UpdateSingleLine | UpdateFlagsOnly, line);
    return true;
}

int CSTTextBuffer::FindLineWithFlag(std::uint32_t mask) const {
    if (!std::has_single_bit(mask)) {
        return -1;
    }
    for (int line = 0; line < GetLineCount(); ++line) {
        if (lines_[line].flags & mask) {
            return line;
        }
    }
    return -1;
}

int CSTTextBuffer::FindNextBookmark(int line) const {
    const int count = GetLineCount();
    const int start = (lines_[line].flags & Bookmark) ? line + 1 : line;
    for (int pass = 0, from = start; pass < 2; ++pass, from = 0) {
        for (int current = from; current < count; ++current) {
            if (lines_[current].flags & Bookmark) {
                return current;
            }
        }
    }
    return -1;
}

int CSTTextBuffer::FindPrevBookmark(int line) const {
    const int start = (lines_[line].flags & Bookmark) ? line - 1 : line;
    for (int pass = 0, from = start; pass < 2; ++pass, from = GetLineCount() - 1) {
        for (int current = from; current >= 0; --current) {
            if (lines_[current].flags & Bookmark) {
                return current;
            }
        }
    }
    return -1;
}

void CSTTextBuffer::InitNew() {
    // An empty text is one empty line, not none, so the caret has a place to stand.
    lines_.assign(1, SLineInfo{});
    initialised_ = true;
    readOnly_ = false;
    modified_ = false;
    groupOpen_ = false;
    nextBeginsGroup_ = false;
    undo_.clear();
    undoPosition_ = 0;
    syncPosition_ = 0;
    UpdateViews(nullptr, nullptr, UpdateReset, -1);
}

void CSTTextBuffer::FreeAll() {
    // No line is left after this, so the accessors that take a line must wait for InitNew or
    // LoadFromFile.
    lines_.clear();
    undo_.clear();
    undoPosition_ = 0;
    syncPosition_ = 0;
    initialised_ = false;
}

bool CSTTextBuffer::LoadFromFile(const std::string& path) {
    const win::RegularFile file(path);
    struct stat status {};
    if (!file.IsOpen() || ::fstat(file.Descriptor(), &status) != 0) {
        return false;
    }
    lines_.clear();
    undo_.clear();
    std::string collected;
    std::array<char, ReadBlock> block{};
    while (true) {
        const ssize_t got = ::read(file.Descriptor(), block.data(), block.size());
        if (got < 0) {
            return false;
        }
        // Only CR LF ends a line; a lone CR or LF is an ordinary byte of it.
        for (ssize_t index = 0; index < got; ++index) {
            const char byte = block[static_cast<std::size_t>(index)];
            // The collected bytes outlive a block, so a CR at the end of one read and the LF at
            // the start of the next still form one line end.
            if (byte == '\n' && !collected.empty() && collected.back() == '\r') {
                collected.pop_back();
                lines_.push_back(SLineInfo{std::move(collected), 0});
                collected.clear();
            } else {
                collected += byte;
            }
        }
        if (got == 0) {
            break;
        }
    }
    // Whatever follows the last line end is a line too, even when empty: "a\r\n" loads as "a" and
    // "". SaveToFile writes line ends only between lines and so gives back the same bytes.
    lines_.push_back(SLineInfo{std::move(collected), 0});
    initialised_ = true;
    // Follows the owner's write bit of the file, not a test of whether this process may write.
    readOnly_ = (status.st_mode & S_IWUSR) == 0;
    modified_ = false;
    groupOpen_ = false;
    nextBeginsGroup_ = false;
    undoPosition_ = 0;
    syncPosition_ = 0;
    UpdateViews(nullptr, nullptr, UpdateReset, -1);
    return true;
}

bool CSTTextBuffer::SaveToFile(const std::string& path, bool clearModified) {
    std::string bytes;
    for (int line = 0; line < GetLineCount(); ++line) {
        if (line > 0) {
            bytes += LineEnd;
        }
        bytes += lines_[line].chars;
    }
    if (!win::WriteFileSafely(path, bytes, [this](const std::string& temporary, const std::string& target) {
            return ReplaceTarget(temporary, target);
        })) {
        return false;
    }
    if (clearModified) {
        SetModified(false);
        // With clearModified false neither the modified state nor the saved position changes, so
        // undo keeps measuring against the earlier save.
        syncPosition_ = undoPosition_;
    }
    return true;
}

bool CSTTextBuffer::ReplaceTarget(const std::string& temporary, const std::string& target) {
    return win::RenameOver(temporary, target);
}

void CSTTextBuffer::UpdateViews(TextBufferView* source, const CUpdateContext* context, int flags, int line) {
    if (view_ != nullptr) {
        view_->OnBufferChanged(source, context, flags, line);
    }
}

} // namespace studio
