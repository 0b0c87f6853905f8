/*
 * Adapts the text editor's document to the interface of a project program. Most calls pass
 * straight to the held document; the adapter adds the path kept on both sides, the report of a
 * save and the handling of the close box.
 */
#include "studio/text_editor/TextProgramDocument.h"

#include "studio/text_editor/CChildFrame.h"
#include "studio/text_editor/CSTEditorView.h"

#include <QMdiArea>

namespace studio {

TextProgramDocument::TextProgramDocument(std::function<void(ProjectProgramDocument*)> closed)
    : closed_(std::move(closed)) {
    document_.SetSavedSink([this] { TellSaved(); });
}

bool TextProgramDocument::SetPathName(const std::string& path) {
    return StorePathName(path) && document_.SetPathName(path);
}

bool TextProgramDocument::Open(const std::string& path, bool activate) {
    // The order matters: the path is stored, the file read, and only then is the window shown,
    // which supplies the frame used below.
    if (!SetPathName(path) || !document_.Open(path) || !document_.Show()) {
        return false;
    }
    document_.GetFrame()->SetCloseRequest([this] { OnCloseBox(); });
    if (activate) {
        document_.ActivateFrame();
    }
    return true;
}

// Unlike the close box, this neither calls SaveModified nor tells closed_; the frame state is not
// used.
bool TextProgramDocument::CloseWindow(const FrameState&) {
    return document_.Close();
}

bool TextProgramDocument::HasWindows() const {
    return Frame() != nullptr;
}

bool TextProgramDocument::IsActive() const {
    CChildFrame* frame = Frame();
    // A frame outside an MDI area counts as inactive.
    return frame != nullptr && frame->mdiArea() != nullptr && frame->mdiArea()->activeSubWindow() == frame;
}

bool TextProgramDocument::PrintDocument() {
    CSTEditorView* view = document_.GetView();
    return view != nullptr && view->PrintDocument() > 0;
}

// Asking for the frame changes nothing of the document.
CChildFrame* TextProgramDocument::Frame() const {
    return const_cast<CSTEditorDoc&>(document_).GetFrame();
}

// The close box asks to save; the project manager then forgets the document, which may end this object.
void TextProgramDocument::OnCloseBox() {
    if (!document_.SaveModified()) {
        return;
    }
    document_.Close();
    if (closed_) {
        closed_(this);
    }
}

} // namespace studio
