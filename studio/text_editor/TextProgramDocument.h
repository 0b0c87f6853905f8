#pragma once
// A text program of the open project as the project manager sees it: the project window, the file commands
// and the jumps to errors open, save and close the text editor's document through it.

#include "studio/project/ProjectProgramDocument.h"
#include "studio/text_editor/CSTEditorDoc.h"

#include <functional>

namespace studio {

class CChildFrame;

class TextProgramDocument : public ProjectProgramDocument {
public:
    // `closed` is told when the engineer closes the window and the document has let it go.
    explicit TextProgramDocument(std::function<void(ProjectProgramDocument*)> closed);

    bool SetPathName(const std::string& path) override;
    bool Open(const std::string& path, bool activate) override;
    bool IsModified() const override { return document_.IsModified(); }
    bool Save(int flag) override { return document_.Save(flag); }
    bool SaveAs(const std::string& path) override { return document_.SaveAs(path); }
    bool SaveModified() override { return document_.SaveModified(); }
    bool CloseWindow(const FrameState& state) override;
    bool HasWindows() const override;
    bool IsActive() const override;
    void ActivateFrame() override { document_.ActivateFrame(); }
    void GoToLine(std::int32_t line) override { document_.GoToLine(line); }
    void ShowElement(std::int32_t, std::int32_t) override {}
    void ShowDictionaryItem(std::int32_t, std::int32_t) override {}
    bool PrintDocument() override;

    CSTEditorDoc& GetEditorDocument() { return document_; }

private:
    CChildFrame* Frame() const;
    void OnCloseBox();

    CSTEditorDoc document_;
    std::function<void(ProjectProgramDocument*)> closed_;
};

} // namespace studio
