/*
 * Holds the state of a text view apart from its drawing: cursor, selection, scroll position and
 * cached line measurements over an attached buffer. Places in the text are byte indexes, while
 * horizontal scrolling and widths are in display columns, and tabs make the two differ. Edits come
 * back through OnBufferChanged, which drops stale cache entries and moves the stored places along
 * with the text. Without a buffer the model behaves as one empty line.
 */
#include "studio/text_editor/TextViewModel.h"

#include <algorithm>

namespace studio {

namespace {

// The last accepted search of every text view of the process.
struct SharedSearch {
    std::string text;
    // Tells "nothing searched yet" from a search whose text is empty.
    bool valid = false;
};

SharedSearch& LastSearch() {
    static SharedSearch search;
    return search;
}

} // namespace

TextViewModel::TextViewModel() {
    ResetState();
}

TextViewModel::~TextViewModel() {
    DetachFromBuffer();
}

// Both sizes are divisors in the pixel conversions, so neither may fall to zero.
void TextViewModel::SetCharMetrics(int charWidth, int lineHeight) {
    charWidth_ = std::max(charWidth, 1);
    lineHeight_ = std::max(lineHeight, 1);
}

void TextViewModel::SetClientSize(int width, int height) {
    clientWidth_ = width;
    clientHeight_ = height;
}

void TextViewModel::AttachToBuffer(CSTTextBuffer* buffer) {
    DetachFromBuffer();
    buffer_ = buffer;
    if (buffer_ != nullptr) {
        buffer_->AttachView(this);
    }
    // Runs after the buffer is set because the reset looks up whether it already holds bookmarks.
    ResetState();
}

void TextViewModel::DetachFromBuffer() {
    if (buffer_ != nullptr) {
        // The buffer is told only if it still points at this view, so another view attached to it
        // since then keeps its place.
        if (buffer_->GetView() == this) {
            buffer_->DetachView();
        }
        buffer_ = nullptr;
        ResetState();
    }
}

void TextViewModel::ResetState() {
    autoIndent_ = true;
    overtype_ = false;
    topLine_ = 0;
    offsetChar_ = 0;
    // -1 means "not measured"; GetLongestLine fills it in when asked.
    longestLine_ = -1;
    preferredColumn_ = -1;
    tabSize_ = 4;
    anchor_ = cursor_ = selStart_ = selEnd_ = TextPosition{};
    cookies_.clear();
    displayLengths_.clear();
    mouseSelecting_ = false;
    keepSelectionShown_ = false;
    hasBookmarks_ = buffer_ != nullptr && buffer_->FindLineWithFlag(CSTTextBuffer::Bookmark) >= 0;
    // The search is shared by all views, so resetting one view forgets it for the others too.
    LastSearch().valid = false;
    Repaint();
}

int TextViewModel::GetLineCount() const {
    // Never less than one without a buffer, which keeps the ranges 0 to count - 1 used for
    // clamping valid.
    return buffer_ == nullptr ? 1 : buffer_->GetLineCount();
}

int TextViewModel::GetLineLength(int line) const {
    return buffer_ == nullptr ? 0 : buffer_->GetLineLength(line);
}

std::string_view TextViewModel::GetLineText(int line) const {
    return buffer_ == nullptr ? std::string_view() : std::string_view(buffer_->GetLineChars(line));
}

std::uint32_t TextViewModel::GetLineFlags(int line) const {
    return buffer_ == nullptr ? 0 : buffer_->GetLineFlags(line);
}

std::string TextViewModel::GetTextRange(TextPosition start, TextPosition end) const {
    if (buffer_ == nullptr) {
        return {};
    }
    return buffer_->GetText(start.y, start.x, end.y, end.x);
}

bool TextViewModel::IsEditable() const {
    return buffer_ != nullptr && !buffer_->IsReadOnly();
}

int TextViewModel::GetIdeMode() const {
    // With no callback set, the IDE counts as being in edit mode.
    return ideMode_ ? ideMode_() : IdeModeEdit;
}

int TextViewModel::GetScreenRows() const {
    return std::max(clientHeight_ / lineHeight_, 0);
}

int TextViewModel::GetScreenColumns() const {
    return std::max((clientWidth_ - GetMarginWidth()) / charWidth_, 0);
}

// Measures a line on first request and keeps the width. A cache whose size no longer matches the
// line count is thrown away whole; the line must lie within the text.
int TextViewModel::GetDisplayLength(int line) {
    const int count = GetLineCount();
    if (static_cast<int>(displayLengths_.size()) != count) {
        displayLengths_.assign(count, -1);
    }
    if (displayLengths_[line] < 0) {
        displayLengths_[line] = CalculateActualOffset(line, GetLineLength(line));
    }
    return displayLengths_[line];
}

// Scans every line only after the width was invalidated, and then reuses the widths already cached
// per line.
int TextViewModel::GetLongestLine() {
    if (longestLine_ < 0) {
        longestLine_ = 0;
        for (int line = 0; line < GetLineCount(); ++line) {
            longestLine_ = std::max(longestLine_, GetDisplayLength(line));
        }
    }
    return longestLine_;
}

// Turns a byte index into a display column. A tab reaches to the next multiple of the tab size: in
// "a<tab>b" with size 4 the tab covers columns 1 to 3, so index 2 is column 4. An index past the
// end gives the full width.
int TextViewModel::CalculateActualOffset(int line, int charIndex) const {
    const std::string_view text = GetLineText(line);
    int column = 0;
    for (int index = 0; index < charIndex && index < static_cast<int>(text.size()); ++index) {
        column += text[index] == '\t' ? tabSize_ - column % tabSize_ : 1;
    }
    return column;
}

// The way back, from a display column to a byte index. With size 4 and a tab opening the line,
// columns 1 and 2 give index 0, before the tab, and 3 and 4 give index 1, after it. A column past
// the end gives the line's length.
int TextViewModel::ApproxActualOffset(int line, int column) const {
    if (column == 0) {
        return 0;
    }
    const std::string_view text = GetLineText(line);
    int sum = 0;
    for (int index = 0; index < static_cast<int>(text.size()); ++index) {
        sum += text[index] == '\t' ? tabSize_ - sum % tabSize_ : 1;
        if (sum >= column) {
            // A tab is passed only when the column lies within half a tab of its end.
            if (text[index] == '\t' && sum - tabSize_ / 2 >= column) {
                return index;
            }
            return index + 1;
        }
    }
    return static_cast<int>(text.size());
}

// The start column lets a piece cut from the middle of a line keep its tab stops: with size 4, a
// tab at column 3 becomes one space, at column 4 four.
std::string TextViewModel::ExpandChars(std::string_view text, int startColumn) const {
    std::string expanded;
    int column = startColumn;
    for (const char byte : text) {
        if (byte == '\t') {
            const int spaces = tabSize_ - column % tabSize_;
            expanded.append(spaces, ' ');
            column += spaces;
        } else {
            expanded += byte;
            ++column;
        }
    }
    return expanded;
}

// Gives the colorizer's state after a line, which is its input for the next line; before the first
// line it is 0. Stored states must be 0 or more, since -1 marks an unknown one.
int TextViewModel::GetParseCookie(int line) {
    if (line < 0) {
        return 0;
    }
    const int count = GetLineCount();
    if (static_cast<int>(cookies_.size()) != count) {
        cookies_.assign(count, -1);
    }
    if (cookies_[line] >= 0) {
        return cookies_[line];
    }
    int known = line;
    while (known >= 0 && cookies_[known] < 0) {
        --known;
    }
    int cookie = known < 0 ? 0 : cookies_[known];
    for (int current = known + 1; current <= line; ++current) {
        cookie = colorizer_ ? colorizer_(cookie, GetLineText(current), nullptr) : 0;
        cookies_[current] = cookie;
    }
    return cookie;
}

std::vector<TextBlock> TextViewModel::ColorizeLine(int line) {
    std::vector<TextBlock> blocks;
    const int cookie = GetParseCookie(line - 1);
    if (static_cast<int>(cookies_.size()) != GetLineCount()) {
        cookies_.assign(GetLineCount(), -1);
    }
    const int next = colorizer_ ? colorizer_(cookie, GetLineText(line), &blocks) : 0;
    cookies_[line] = next;
    return blocks;
}

// Finds the byte whose cell lies under a pixel. With a margin of 20 and characters 8 wide, x = 45
// is column 3 when unscrolled. Any column of a tab gives the tab itself, a point right of the text
// gives the line end, and points above or below are clamped to a line.
TextPosition TextViewModel::ClientToText(ClientPoint point) const {
    const int line = std::clamp(point.y / lineHeight_ + topLine_, 0, GetLineCount() - 1);
    const int column = std::max((point.x - GetMarginWidth()) / charWidth_ + offsetChar_, 0);
    const std::string_view text = GetLineText(line);
    int start = 0;
    for (int index = 0; index < static_cast<int>(text.size()); ++index) {
        const int end = start + (text[index] == '\t' ? tabSize_ - start % tabSize_ : 1);
        if (column < end) {
            return {index, line};
        }
        start = end;
    }
    return {static_cast<int>(text.size()), line};
}

TextPosition TextViewModel::ClientToCaret(ClientPoint point) const {
    // Half a character is added so that the caret goes to the nearer gap: with no margin and width
    // 8, x = 3 lands before the first character and x = 5 after it.
    return ClientToText({point.x + charWidth_ / 2, point.y});
}

// The result may be negative or beyond the client area when the place is scrolled out of sight.
ClientPoint TextViewModel::TextToClient(TextPosition position) const {
    return {(CalculateActualOffset(position.y, position.x) - offsetChar_) * charWidth_ + GetMarginWidth(),
            (position.y - topLine_) * lineHeight_};
}

void TextViewModel::SetCursorPos(TextPosition position) {
    cursor_ = position;
    // Kept as a display column, not a byte index, so that it means the same horizontal place on
    // lines with different tabs.
    preferredColumn_ = CalculateActualOffset(position.y, position.x);
    Repaint();
}

// The ends may come in either order; GetSelection sorts them for its callers.
void TextViewModel::SetSelection(TextPosition start, TextPosition end) {
    selStart_ = start;
    selEnd_ = end;
    Repaint();
}

void TextViewModel::GetSelection(TextPosition& start, TextPosition& end) const {
    start = std::min(selStart_, selEnd_);
    end = std::max(selStart_, selEnd_);
}

bool TextViewModel::IsInsideSelection(TextPosition position) const {
    TextPosition start;
    TextPosition end;
    GetSelection(start, end);
    if (position.y < start.y || position.y > end.y) {
        return false;
    }
    if (position.y > start.y && position.y < end.y) {
        return true;
    }
    if (start.y == end.y) {
        return start.x <= position.x && position.x < end.x;
    }
    return position.y == start.y ? position.x >= start.x : position.x < end.x;
}

void TextViewModel::SelectAll() {
    const int last = GetLineCount() - 1;
    const TextPosition end{GetLineLength(last), last};
    SetSelection({0, 0}, end);
    cursor_ = end;
}

// A jump: cursor, anchor and both selection ends meet at the place, so an earlier selection is
// dropped before the view scrolls there.
void TextViewModel::LandAt(TextPosition position) {
    anchor_ = position;
    SetCursorPos(position);
    SetSelection(position, position);
    EnsureVisible(position);
}

void TextViewModel::EnsureVisible(TextPosition position) {
    const int rows = GetScreenRows();
    int top = topLine_;
    if (position.y >= top + rows) {
        top = position.y + rows / 2 - rows + 1;
    } else if (position.y < top) {
        top = position.y - rows / 2 + 1;
    }
    ScrollToLine(std::clamp(top, 0, GetLineCount() - 1));
    const int column = CalculateActualOffset(position.y, position.x);
    int offset = offsetChar_;
    // Sideways the view moves only as far as needed: with 80 columns on screen, column 100 gives
    // offset 20.
    if (column > offset + GetScreenColumns()) {
        offset = column - GetScreenColumns();
    } else if (column < offset) {
        offset = column;
    }
    ScrollToColumn(std::max(std::min(offset, GetLongestLine() - 1), 0));
}

// Takes the line unchecked, so callers must keep it within the text; repaints only when the
// position changes.
void TextViewModel::ScrollToLine(int line) {
    if (line != topLine_) {
        topLine_ = line;
        Repaint();
    }
}

void TextViewModel::ScrollToColumn(int column) {
    if (column != offsetChar_) {
        offsetChar_ = column;
        Repaint();
    }
}

void TextViewModel::ScrollUp() {
    if (topLine_ > 0) {
        ScrollToLine(topLine_ - 1);
    }
}

// Stops when the last line is at the top, so empty rows may show below it.
void TextViewModel::ScrollDown() {
    if (topLine_ < GetLineCount() - 1) {
        ScrollToLine(topLine_ + 1);
    }
}

void TextViewModel::ScrollLeft() {
    if (offsetChar_ > 0) {
        ScrollToColumn(offsetChar_ - 1);
    }
}

void TextViewModel::ScrollRight() {
    if (offsetChar_ < GetLongestLine() - 1) {
        ScrollToColumn(offsetChar_ + 1);
    }
}

void TextViewModel::ToggleBookmark() {
    if (buffer_ == nullptr) {
        return;
    }
    const bool set = (buffer_->GetLineFlags(cursor_.y) & CSTTextBuffer::Bookmark) == 0;
    buffer_->SetLineFlag(cursor_.y, CSTTextBuffer::Bookmark, set);
    // Looked up again because clearing one bookmark may leave others.
    hasBookmarks_ = buffer_->FindLineWithFlag(CSTTextBuffer::Bookmark) >= 0;
}

void TextViewModel::GoToNextBookmark() {
    if (buffer_ == nullptr) {
        return;
    }
    // A negative line means no bookmark was found, and the cursor then stays where it is.
    if (const int line = buffer_->FindNextBookmark(cursor_.y); line >= 0) {
        LandAt({0, line});
    }
}

void TextViewModel::GoToPrevBookmark() {
    if (buffer_ == nullptr) {
        return;
    }
    if (const int line = buffer_->FindPrevBookmark(cursor_.y); line >= 0) {
        LandAt({0, line});
    }
}

void TextViewModel::ClearAllBookmarks() {
    if (buffer_ == nullptr) {
        return;
    }
    for (int line = 0; line < buffer_->GetLineCount(); ++line) {
        if (buffer_->GetLineFlags(line) & CSTTextBuffer::Bookmark) {
            buffer_->SetLineFlag(line, CSTTextBuffer::Bookmark, false);
        }
    }
    hasBookmarks_ = false;
}

void TextViewModel::SetBreakpointMark(int line, bool set, bool enabled) {
    // Lines outside the text are ignored, as they are for the execution mark.
    if (buffer_ == nullptr || line < 0 || line >= buffer_->GetLineCount()) {
        return;
    }
    buffer_->SetLineFlag(line, CSTTextBuffer::Breakpoint, set);
    buffer_->SetLineFlag(line, CSTTextBuffer::BreakpointDisabled, !enabled);
}

void TextViewModel::SetExecutionMark(int line, bool set) {
    if (buffer_ == nullptr || line < 0 || line >= buffer_->GetLineCount()) {
        return;
    }
    buffer_->SetLineFlag(line, CSTTextBuffer::ExecutionLine, set);
}

void TextViewModel::SetFocused(bool focused) {
    focused_ = focused;
    // A selection being dragged out with the mouse ends when the focus goes.
    if (!focused) {
        mouseSelecting_ = false;
    }
    Repaint();
}

// Called after the buffer has changed, so the line count read here is already the new one. Caches
// are put right first, then the stored places, then the scroll range.
void TextViewModel::OnBufferChanged(TextBufferView*, const CUpdateContext* context, int flags, int line) {
    if (flags & CSTTextBuffer::UpdateReset) {
        ResetState();
        return;
    }
    const int count = GetLineCount();
    const int from = std::max(line, 0);
    // Only this line's width is stale, but the parse states of all lines below depend on it, so
    // they go too. A cache of another size is left alone, as its getter rebuilds it.
    if (flags & CSTTextBuffer::UpdateSingleLine) {
        if (static_cast<int>(cookies_.size()) == count) {
            std::fill(cookies_.begin() + from, cookies_.end(), -1);
        }
        if (static_cast<int>(displayLengths_.size()) == count) {
            displayLengths_[from] = -1;
        }
    } else {
        cookies_.resize(count, -1);
        displayLengths_.resize(count, -1);
        // The limit matters after a deletion at the end, when the changed line may lie past the
        // new count.
        std::fill(cookies_.begin() + std::min(from, count), cookies_.end(), -1);
        std::fill(displayLengths_.begin() + std::min(from, count), displayLengths_.end(), -1);
    }
    // Every stored place is carried over the edit so that it stays with its text; the top line
    // goes through as a point at byte 0. Without a context they keep their old values.
    if (context != nullptr) {
        context->RecalcPoint(cursor_);
        context->RecalcPoint(selStart_);
        context->RecalcPoint(selEnd_);
        context->RecalcPoint(anchor_);
        if (draggingText_) {
            context->RecalcPoint(draggedStart_);
            context->RecalcPoint(draggedEnd_);
        }
        TextPosition top{0, topLine_};
        context->RecalcPoint(top);
        topLine_ = top.y;
        // The saved selection moves as well, so replacements that lengthen or shorten the text do
        // not spoil its later restoring.
        if (replaceSelectionSaved_) {
            context->RecalcPoint(savedSelStart_);
            context->RecalcPoint(savedSelEnd_);
        }
    }
    if (flags & CSTTextBuffer::UpdateWidth) {
        longestLine_ = -1;
    }
    if (flags & CSTTextBuffer::UpdateLineCount) {
        topLine_ = std::clamp(topLine_, 0, count - 1);
    }
    Repaint();
}

void TextViewModel::SaveSelectionForReplace() {
    GetSelection(savedSelStart_, savedSelEnd_);
    replaceSelectionSaved_ = true;
}

// A saved selection can be restored once; a second call returns false and changes nothing.
bool TextViewModel::RestoreSelectionAfterReplace() {
    if (!replaceSelectionSaved_) {
        return false;
    }
    replaceSelectionSaved_ = false;
    SetSelection(savedSelStart_, savedSelEnd_);
    return true;
}

// Empty until some view records a search, and again after any view resets its state.
std::optional<std::string> TextViewModel::GetLastSearch() {
    return LastSearch().valid ? std::optional<std::string>(LastSearch().text) : std::nullopt;
}

void TextViewModel::SetLastSearch(std::string_view text) {
    LastSearch().text = std::string(text);
    LastSearch().valid = true;
}

void TextViewModel::Repaint() {
    if (repaint_) {
        repaint_();
    }
}

} // namespace studio
