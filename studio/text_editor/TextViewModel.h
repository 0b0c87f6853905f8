#pragma once
// Everything the text view does without a window: what is shown where (tab expansion, the margin, the
// mapping of points to places, scrolling), the caret and the selection, the keys and mouse gestures, the
// edits, undo and redo, the line marks, clipboard and drag and drop as texts, and the search. The window
// (CSTTextView) paints from it and turns input into its calls; tests drive it directly.

#include "studio/shell/IdeMode.h"
#include "studio/text_editor/CSTTextBuffer.h"
#include "studio/text_editor/TextBlock.h"
#include "studio/text_editor/TextPosition.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace studio {

struct ClientPoint {
    int x = 0;
    int y = 0;
};

// The clipboard as the view uses it: code-page 1251 text.
class TextClipboard {
public:
    virtual ~TextClipboard() = default;
    virtual bool HasText() const = 0;
    virtual bool SetText(const std::string& text) = 0;
    virtual std::optional<std::string> GetText() const = 0;
};

class TextViewModel : public TextBufferView {
public:
    enum Key {
        KeyLeft,
        KeyRight,
        KeyUp,
        KeyDown,
        KeyHome,
        KeyEnd,
        KeyPageUp,
        KeyPageDown,
        KeyTab,
        KeyDelete,
        KeyBackspace
    };
    enum Modifier : int { NoModifier = 0, Shift = 1, Control = 2 };
    enum class DropEffect { None, Copy, Move };

    static constexpr int MarginWidth = 20;
    static constexpr int NoMarginWidth = 1;
    static constexpr int SelectedTextLimit = 260;

    using Colorizer = std::function<int(int cookie, std::string_view line, std::vector<TextBlock>* blocks)>;

    TextViewModel();
    ~TextViewModel() override;
    TextViewModel(const TextViewModel&) = delete;
    TextViewModel& operator=(const TextViewModel&) = delete;

    // The window's measures: a character cell and the client area in pixels.
    void SetCharMetrics(int charWidth, int lineHeight);
    void SetClientSize(int width, int height);
    void SetColorizer(Colorizer colorizer) { colorizer_ = std::move(colorizer); }
    void SetClipboard(TextClipboard* clipboard) { clipboard_ = clipboard; }
    // An IdeMode.
    void SetIdeModeSource(std::function<int()> ideMode) { ideMode_ = std::move(ideMode); }
    // Told when typing changed the text, so the project counts as changed.
    void SetProjectChangedHandler(std::function<void()> handler) { projectChanged_ = std::move(handler); }
    // Told whenever what is shown may have changed.
    void SetRepaintHandler(std::function<void()> handler) { repaint_ = std::move(handler); }

    void AttachToBuffer(CSTTextBuffer* buffer);
    void DetachFromBuffer();
    CSTTextBuffer* GetBuffer() const { return buffer_; }
    virtual void ResetState();

    // The text as shown: one empty line without a buffer.
    int GetLineCount() const;
    int GetLineLength(int line) const;
    std::string_view GetLineText(int line) const;
    std::uint32_t GetLineFlags(int line) const;
    std::string GetTextRange(TextPosition start, TextPosition end) const;
    bool IsEditable() const;
    int GetIdeMode() const;

    // Measures.
    int GetLineHeight() const { return lineHeight_; }
    int GetCharWidth() const { return charWidth_; }
    int GetMarginWidth() const { return selectionMargin_ ? MarginWidth : NoMarginWidth; }
    int GetScreenRows() const;
    int GetScreenColumns() const;
    int GetTabSize() const { return tabSize_; }
    int GetDisplayLength(int line);
    int GetLongestLine();
    // The display column of a place (tabs expanded) and the byte of a line at a column.
    int CalculateActualOffset(int line, int charIndex) const;
    int ApproxActualOffset(int line, int column) const;
    // The expanded text of a line part starting at a display column.
    std::string ExpandChars(std::string_view text, int startColumn) const;

    // Colouring: the blocks of a line, from the cached state of the line before.
    std::vector<TextBlock> ColorizeLine(int line);
    int GetParseCookie(int line);

    // Places and mapping.
    TextPosition ClientToText(ClientPoint point) const;
    // With half a character added, as a click places the caret.
    TextPosition ClientToCaret(ClientPoint point) const;
    ClientPoint TextToClient(TextPosition position) const;

    TextPosition GetCursorPos() const { return cursor_; }
    void SetCursorPos(TextPosition position);
    TextPosition GetAnchor() const { return anchor_; }
    void SetAnchor(TextPosition position) { anchor_ = position; }
    void SetSelection(TextPosition start, TextPosition end);
    void GetSelection(TextPosition& start, TextPosition& end) const;
    bool HasSelection() const { return selStart_ != selEnd_; }
    bool IsInsideSelection(TextPosition position) const;
    void SelectAll();
    // Anchor, cursor and an empty selection at the place, scrolled into view.
    void LandAt(TextPosition position);

    // Scrolling.
    int GetTopLine() const { return topLine_; }
    int GetOffsetChar() const { return offsetChar_; }
    void EnsureVisible(TextPosition position);
    void ScrollToLine(int line);
    void ScrollToColumn(int column);
    void ScrollUp();
    void ScrollDown();
    void ScrollLeft();
    void ScrollRight();

    // Line marks.
    void ToggleBookmark();
    void GoToNextBookmark();
    void GoToPrevBookmark();
    void ClearAllBookmarks();
    bool HasBookmarks() const { return hasBookmarks_; }
    void SetBreakpointMark(int line, bool set, bool enabled);
    void SetExecutionMark(int line, bool set);

    // Keyboard.
    void OnKeyDown(Key key, int modifiers = NoModifier);
    void OnChar(unsigned char character, bool mouseButtonHeld = false);

    // Editing commands.
    bool DeleteSelection();
    bool ReplaceSelection(std::string_view text);
    // One undo step: the selection goes and the text, when there is one, comes in at the cursor.
    void ReplaceSelectionStep(const std::optional<std::string>& text, int action);
    // The edits as one undo step, or as part of the step open now.
    void EditAsOneStep(const std::function<void()>& edits);
    void SetReadOnly(bool readOnly);
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    void OnEditDelete();
    void OnEditDeleteBack();
    void OnEditUndo();
    void OnEditRedo();
    void OnEditTab();
    void OnEditUntab();
    void ToggleOvertype() { overtype_ = !overtype_; }
    bool IsOvertype() const { return overtype_; }
    void SetAutoIndent(bool on) { autoIndent_ = on; }
    bool CanCut() const;
    bool CanPaste() const;
    bool CanUndo() const;
    bool CanRedo() const;

    // Mouse.
    void OnLButtonDown(ClientPoint point, int modifiers = NoModifier);
    void OnMouseMove(ClientPoint point);
    void OnLButtonUp(ClientPoint point);
    void OnLButtonDblClk(ClientPoint point);
    void OnRButtonDown(ClientPoint point);
    // The auto-scroll timer with the pointer where it is now; true when it scrolled.
    bool OnTimer(ClientPoint pointer);
    bool IsMouseSelecting() const { return mouseSelecting_; }
    bool IsPreparingDrag() const { return preparingDrag_; }
    bool IsOverMargin(ClientPoint point) const { return point.x < GetMarginWidth(); }

    // Drag and drop. A drag out of this view: BeginDrag gives the text (nothing without a selection), the drag
    // runs, EndDrag takes its effect; a move within the view is one undo step.
    std::optional<std::string> BeginDrag();
    void EndDrag(DropEffect effect);
    bool IsDraggingText() const { return draggingText_; }
    // A drop of text at the point; false when refused (onto the dragged selection itself, or not editable).
    bool DropText(ClientPoint point, std::string_view text);
    // The place a drop at the point would go to.
    TextPosition DropPosition(ClientPoint point) const { return ClientToCaret(point); }

    // Search.
    bool FindText(std::string_view text, TextPosition start, int flags, bool wrap, TextPosition& found) const;
    bool FindTextInRange(std::string_view text, TextPosition start, TextPosition rangeBegin, TextPosition rangeEnd,
                         int flags, bool wrap, TextPosition& found) const;
    bool HighlightText(TextPosition start, int length, bool cursorAtStart);
    // Finds the text from the start, wrapping, and highlights it; when it is not there the next search starts at
    // the top of the text.
    bool FindAndHighlight(std::string_view text, TextPosition& start, int flags);
    // The text of the last accepted search, shared by every view; nothing after any view's ResetState.
    static std::optional<std::string> GetLastSearch();
    static void SetLastSearch(std::string_view text);
    int GetLastSearchFlags() const { return lastSearchFlags_; }
    void SetLastSearchFlags(int flags) { lastSearchFlags_ = flags; }
    // Find Next (upward inverted for Find Previous); false when there is no search or nothing was found.
    bool FindNext(bool invertDirection = false);
    void SetKeepSelectionShown(bool keep) { keepSelectionShown_ = keep; }
    bool IsSelectionShown() const { return focused_ || keepSelectionShown_; }
    // The selection a replace dialog works in, moved with every edit while it is kept.
    void SaveSelectionForReplace();
    bool RestoreSelectionAfterReplace();

    void SetFocused(bool focused);
    bool IsFocused() const { return focused_; }

    // TextBufferView
    void OnBufferChanged(TextBufferView* source, const CUpdateContext* context, int flags, int line) override;
    void OnEditCompleted(int action, const std::string& text) override;

private:
    void MoveLeft(bool select);
    void MoveRight(bool select);
    void MoveWordLeft(bool select);
    void MoveWordRight(bool select);
    void MoveUp(bool select);
    void MoveDown(bool select);
    void MoveHome(bool select);
    void MoveEnd(bool select);
    void MovePageUp(bool select);
    void MovePageDown(bool select);
    void MoveCtrlHome(bool select);
    void MoveCtrlEnd(bool select);
    void FinishMove(bool select);
    void MarkProjectChanged();
    bool InsertAtCursor(std::string_view text, int action);
    TextPosition WordStart(TextPosition position) const;
    TextPosition WordEnd(TextPosition position) const;
    TextPosition NextLineStart(int line) const;
    void SelectLines(TextPosition pointer, bool cursorAfterLine);
    void ExtendMouseSelection(TextPosition pointer);
    void StartMouseSelection();
    static int BlockLastLine(TextPosition start, TextPosition end);
    int SelectBlockLines(TextPosition start, TextPosition end);
    // A selection over several lines: selects their whole lines and changes each of them, as one undo step. False,
    // changing nothing, when the selection lies within one line.
    bool ChangeBlockLines(const std::function<void(int line)>& change);
    void Repaint();

    CSTTextBuffer* buffer_ = nullptr;
    Colorizer colorizer_;
    TextClipboard* clipboard_ = nullptr;
    std::function<int()> ideMode_;
    std::function<void()> projectChanged_;
    std::function<void()> repaint_;

    int charWidth_ = 8;
    int lineHeight_ = 17;
    int clientWidth_ = 640;
    int clientHeight_ = 480;
    int tabSize_ = 4;
    bool selectionMargin_ = true;
    std::vector<int> cookies_;
    std::vector<int> displayLengths_;
    int longestLine_ = -1;

    TextPosition cursor_;
    TextPosition anchor_;
    TextPosition selStart_;
    TextPosition selEnd_;
    int preferredColumn_ = -1;
    int topLine_ = 0;
    int offsetChar_ = 0;
    bool focused_ = false;
    bool keepSelectionShown_ = false;
    bool hasBookmarks_ = false;
    bool overtype_ = false;
    bool autoIndent_ = true;
    int lastSearchFlags_ = 0;

    bool mouseSelecting_ = false;
    bool wordSelection_ = false;
    bool lineSelection_ = false;
    bool preparingDrag_ = false;
    bool draggingText_ = false;
    TextPosition draggedStart_;
    TextPosition draggedEnd_;

    bool replaceSelectionSaved_ = false;
    TextPosition savedSelStart_;
    TextPosition savedSelEnd_;
};

} // namespace studio
