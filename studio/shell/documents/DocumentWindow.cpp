/*
 * Joins a program document to its frame in the tabbed area. Create builds the frame from the
 * document's state and wires its close request back to the document, so closing is decided there
 * and the frame is taken down later by Destroy or the destructor. The frame is held by a QPointer,
 * which turns null when Qt deletes the frame first; Activate, Destroy and the destructor test it
 * before touching anything.
 */
#include "studio/shell/documents/DocumentWindow.h"

#include "studio/shell/CMainFrame.h"
#include "studio/shell/ShellServices.h"
#include "studio/shell/documents/CChildFrame.h"
#include "studio/shell/documents/CProgramDoc.h"
#include "studio/shell/documents/DocumentManager.h"

#include <QMdiArea>

namespace studio {

namespace {

// A QPointer, so a given area that is deleted reads as null and GetWorkbook falls back to the main
// frame's.
QPointer<QMdiArea>& GivenWorkbook() {
    static QPointer<QMdiArea> workbook;
    return workbook;
}

} // namespace

DocumentWindow::DocumentWindow(CProgramDoc& document) : document_(document) {}

DocumentWindow::~DocumentWindow() {
    if (frame_) {
        // Both links to the document are cut before the delete, so the frame cannot reach through
        // them a document that is being destroyed.
        frame_->SetDocument(nullptr);
        frame_->SetCloseRequest({});
        delete frame_.data();
    }
}

bool DocumentWindow::Create(QWidget* view) {
    QMdiArea* workbook = GetWorkbook();
    if (workbook == nullptr) {
        return false;
    }
    auto* frame = new CChildFrame;
    const FrameState& state = document_.GetFrameState();
    frame->SetFrameState(state.documentKind, state.unitKind, state.category);
    frame->SetName(document_.GetFileName());
    frame->SetModified(document_.IsModified());
    frame->SetDocument(&document_);
    // Captures the document itself, not this window object; the destructor clears the request
    // before that reference can dangle.
    frame->SetCloseRequest([&document = document_] { document.RequestClose(); });
    frame->setWidget(view);
    frame_ = frame;
    workbook->addSubWindow(frame);
    frame->show();
    return true;
}

CChildFrame* DocumentWindow::Get() const {
    return frame_.data();
}

void DocumentWindow::Activate() {
    if (!frame_) {
        return;
    }
    if (QMdiArea* workbook = frame_->mdiArea()) {
        workbook->setActiveSubWindow(frame_);
    }
    if (QWidget* view = frame_->widget()) {
        view->setFocus();
    }
}

void DocumentWindow::Destroy() {
    if (frame_) {
        CChildFrame* frame = frame_;
        // Cleared before the frame goes down, so a call arriving meanwhile finds no window and a
        // second Destroy does nothing.
        frame_.clear();
        frame->SetDocument(nullptr);
        frame->DestroyWindow();
    }
}

QMdiArea* DocumentWindow::GetWorkbook() {
    if (GivenWorkbook()) {
        return GivenWorkbook();
    }
    CMainFrame* frame = GetMainFrame();
    return frame == nullptr ? nullptr : frame->GetWorkbook();
}

void DocumentWindow::SetWorkbook(QMdiArea* workbook) {
    GivenWorkbook() = workbook;
}

void DocumentWindow::MarkModifiedDocuments(DocumentManager& documents) {
    documents.AddListener([](DocumentEvent event, CProgramDoc& document) {
        // Any event but Closed re-reads the flag, so the listener need not know which events
        // change it.
        if (event == DocumentEvent::Closed) {
            return;
        }
        for (CChildFrame* frame : document.GetFrames()) {
            frame->SetModified(document.IsModified());
        }
    });
}

} // namespace studio
