#pragma once
// The document of a program file while its kind has no editor of its own: the file's text, read only, in a
// window of the frame's program area. A scheme file is binary and shows no text.

#include "studio/shell/documents/CProgramDoc.h"
#include "studio/shell/documents/DocumentTemplate.h"
#include "studio/shell/documents/DocumentWindow.h"

#include <QPointer>

class QPlainTextEdit;

namespace studio {

class PlainProgramDoc : public CProgramDoc {
public:
    // The stand-in's kind of documents for a document kind no editor registered; not opened by file name.
    static DocumentTemplate MakeTemplate(std::int32_t documentKind);

    bool Show() override;
    bool Open(const std::string& path, bool activate) override;
    bool Save(int) override { return true; }
    bool SaveAs(const std::string& path) override;
    bool CloseWindow(const FrameState& state) override;
    CChildFrame* GetFrame() const override { return window_.Get(); }
    void ActivateFrame() override { window_.Activate(); }
    void GoToLine(int line) override;

    QPlainTextEdit* GetTextView() const;
    int GetCurrentLine() const;

private:
    QPointer<QPlainTextEdit> text_;
    DocumentWindow window_{*this};
};

} // namespace studio
