#pragma once
// The document of one text program (.lg): its buffer, its window, the breakpoint marks of its lines and
// the line the debugger stands on.

#include "studio/shell/documents/CProgramDoc.h"
#include "studio/shell/documents/DocumentWindow.h"
#include "studio/text_editor/CSTTextBuffer.h"

#include <QPointer>

namespace studio {

class CSTEditorView;

class CSTEditorDoc : public CProgramDoc {
public:
    // The buffer of a document: its modified state is the document's.
    class CSampleTextBuffer : public CSTTextBuffer {
    public:
        explicit CSampleTextBuffer(CSTEditorDoc& document) : document_(document) {}
        void SetModified(bool modified) override { document_.SetModifiedFlag(modified); }
        bool IsModified() const override { return document_.IsModified(); }

    private:
        CSTEditorDoc& document_;
    };

    CSTEditorDoc();
    ~CSTEditorDoc() override;

    bool Show() override;
    bool Open(const std::string& path, bool activate) override;
    bool Save(int mode) override;
    // Writes the text to another file; the document keeps its own path and stays modified unless that
    // path is its own.
    bool SaveAs(const std::string& path) override;
    // Publishes the breakpoints and closes the window.
    bool CloseWindow(const FrameState& state) override;
    CChildFrame* GetFrame() const override { return window_.Get(); }
    void ActivateFrame() override;
    void SetBreakpoints(const std::vector<BreakpointEntry>& breakpoints) override;
    void ToggleBreakpoint() override;
    void RemoveAllBreakpoints() override;
    void DisableBreakpoints() override;
    void DisableAllBreakpoints() override;
    void PublishBreakpoints() override;
    void ShowLinePosition(int line, bool scroll) override;
    void ClearPosition() override;
    void GoToLine(int line) override;
    bool PrintDocument() override;

    // 1-based line; refused breakpoints are marked set but disabled.
    void SetLineBreakpoint(int line, bool set, bool enabled);
    // Caret to the 1-based column of the 1-based line (an error's place).
    void GoToPosition(int line, int column);
    // The whole text, lines joined with CR LF, in code page 1251.
    const std::string& GetText();
    // Locks the text, or gives it back the state its file allows.
    void SetReadOnly(bool readOnly) override;
    CSTEditorView* GetView() const;
    CSTTextBuffer& GetBuffer() { return buffer_; }
    int GetExecutionLine() const { return executionLine_; }

private:
    // Every save says when the file could not be written; the document then stays modified.
    bool WriteText(const std::string& path, bool clearModified);

    std::string text_;
    QPointer<CSTEditorView> view_;
    int executionLine_ = 0;
    // The file cannot be written: the text stays locked when a session unlocks it.
    bool fileReadOnly_ = false;
    CSampleTextBuffer buffer_;
    DocumentWindow window_{*this};
};

} // namespace studio
