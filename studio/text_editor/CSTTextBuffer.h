#pragma once
// The text of one text program while it is edited: lines of Windows-1251 bytes exactly as in the file, a
// flag word per line (execution mark, breakpoint, bookmark), an undo history grouped into user steps, and
// the reading and writing of the file. It reports every change to its one view, together with the object
// that tells the view how to move its stored places.

#include "studio/text_editor/CUpdateContext.h"
#include "studio/text_editor/TextPosition.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace studio {

class CSTTextBuffer;

// What the buffer needs of the view that shows it.
class TextBufferView {
public:
    virtual ~TextBufferView() = default;
    // source: the view that made the change, or null; context: how places move, or null.
    virtual void OnBufferChanged(TextBufferView* source, const CUpdateContext* context, int flags, int line) = 0;
    // A user step ended; action and text of its last edit.
    virtual void OnEditCompleted(int action, const std::string& text) = 0;
};

class CSTTextBuffer {
public:
    enum LineFlag : std::uint32_t {
        ExecutionLine = 1,
        Breakpoint = 2,
        BreakpointDisabled = 4,
        Bookmark = 8,
    };
    enum UpdateFlag : int {
        UpdateWidth = 1,
        UpdateLineCount = 2,
        UpdateSingleLine = 0x100,
        UpdateFlagsOnly = 0x200,
        UpdateReset = 0x1000,
    };
    static constexpr int UndoLimit = 1024;
    static constexpr std::string_view LineEnd = "\r\n";

    CSTTextBuffer();
    virtual ~CSTTextBuffer() = default;
    CSTTextBuffer(const CSTTextBuffer&) = delete;
    CSTTextBuffer& operator=(const CSTTextBuffer&) = delete;

    int GetLineCount() const { return static_cast<int>(lines_.size()); }
    int GetLineLength(int line) const { return static_cast<int>(lines_[line].chars.size()); }
    const std::string& GetLineChars(int line) const { return lines_[line].chars; }
    std::uint32_t GetLineFlags(int line) const { return lines_[line].flags; }
    // The bytes of the range, lines joined with lineEnd.
    std::string GetText(int startLine, int startChar, int endLine, int endChar,
                        std::string_view lineEnd = LineEnd) const;
    bool IsReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool IsInitialised() const { return initialised_; }
    bool CanUndo() const { return undoPosition_ > 0; }
    bool CanRedo() const { return undoPosition_ < static_cast<int>(undo_.size()); }

    bool InsertText(TextBufferView* source, int line, int pos, std::string_view text, int& endLine, int& endChar,
                    int action);
    bool DeleteText(TextBufferView* source, int startLine, int startChar, int endLine, int endChar, int action);
    // One whole user step; cursor is where the caret belongs afterwards.
    bool Undo(TextPosition& cursor);
    bool Redo(TextPosition& cursor);
    void BeginUndoGroup(bool mergeWithPrevious = false);
    // Ends the step; the view hears of the step's last edit, when the step made one.
    void FlushUndoGroup(TextBufferView* view);
    // The edits as one step of the undo history; inside a step already open they join that step.
    void EditAsOneStep(TextBufferView* view, const std::function<void()>& edits);

    // line -1: the line that has the flag now. False for a mask that is not a single bit.
    bool SetLineFlag(int line, std::uint32_t mask, bool set, bool removeFromOthers = false);
    int FindLineWithFlag(std::uint32_t mask) const;
    int FindNextBookmark(int line) const;
    int FindPrevBookmark(int line) const;

    void InitNew();
    void FreeAll();
    // False when the file cannot be read or is not a regular file; a link to a regular file reads as that file.
    bool LoadFromFile(const std::string& path);
    // Writes beside the target and replaces it only once the whole text is written, so a failure at any step
    // leaves the file as it was.
    bool SaveToFile(const std::string& path, bool clearModified);

    void AttachView(TextBufferView* view) { view_ = view; }
    void DetachView() { view_ = nullptr; }
    TextBufferView* GetView() const { return view_; }

    virtual void SetModified(bool modified) { modified_ = modified; }
    virtual bool IsModified() const { return modified_; }

protected:
    // Puts the written temporary file in the target's place.
    virtual bool ReplaceTarget(const std::string& temporary, const std::string& target);

private:
    struct SLineInfo {
        std::string chars;
        std::uint32_t flags = 0;
    };
    enum UndoFlag : int { UndoInsert = 1, UndoGroupStart = 0x100 };
    struct SUndoRecord {
        int flags = 0;
        TextPosition start;
        TextPosition end;
        int action = 0;
        std::string text;
    };

    bool InternalInsertText(TextBufferView* source, int line, int pos, std::string_view text, int& endLine,
                            int& endChar);
    bool InternalDeleteText(TextBufferView* source, int startLine, int startChar, int endLine, int endChar);
    void AddUndoRecord(bool insert, TextPosition start, TextPosition end, std::string_view text, int action);
    void SyncModifiedWithUndoPosition();
    void UpdateViews(TextBufferView* source, const CUpdateContext* context, int flags, int line);

    bool initialised_ = false;
    bool readOnly_ = false;
    bool modified_ = false;
    std::vector<SLineInfo> lines_;
    std::vector<SUndoRecord> undo_;
    int undoPosition_ = 0;
    // -1 once the saved state has left the history.
    int syncPosition_ = 0;
    bool groupOpen_ = false;
    // The open step has recorded an edit.
    bool groupEdited_ = false;
    bool nextBeginsGroup_ = false;
    TextBufferView* view_ = nullptr;
};

} // namespace studio
