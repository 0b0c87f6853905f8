/*
 * Holds the state shared by program documents: the path split into folder and names, the modified
 * state, the frame window and the tabbed area. A document and its frame point at each other, so
 * closing or destroying the document first clears the frame's pointer back. SaveModified is the
 * question to ask before closing; Close itself asks nothing.
 */
#include "studio/text_editor/CProgramDoc.h"

#include "platform/ui/MessageService.h"
#include "studio/shell/CMainFrame.h"
#include "studio/shell/ShellServices.h"
#include "studio/shell/ShellTexts.h"
#include "studio/text_editor/CChildFrame.h"

#include <QMdiArea>
#include <QPointer>
#include <filesystem>
#include <string_view>

namespace studio {

namespace {

constexpr std::string_view SaveChangesQuestion = "Сохранить изменения в %1?";

// QPointer turns null when the area is destroyed, and GetWorkbook then falls back to the main
// frame.
QPointer<QMdiArea>& GivenWorkbook() {
    static QPointer<QMdiArea> workbook;
    return workbook;
}

} // namespace

CProgramDoc::CProgramDoc() = default;

CProgramDoc::~CProgramDoc() {
    if (frame_) {
        frame_->SetDocument(nullptr);
    }
}

CChildFrame* CProgramDoc::GetFrame() {
    return frame_.data();
}

// Both links are cut before the window is destroyed, so the local pointer has to carry the frame
// through.
bool CProgramDoc::Close() {
    if (frame_) {
        CChildFrame* frame = frame_;
        frame_.clear();
        frame->SetDocument(nullptr);
        frame->DestroyWindow();
    }
    return true;
}

// "C:/proj/main.lg" gives "C:/proj", "main.lg" and "main". A bare "main.lg" returns false for want
// of a folder, yet its parts are stored.
bool CProgramDoc::SetPathName(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    path_ = path;
    const std::filesystem::path split(path);
    folder_ = split.has_parent_path() ? split.parent_path().string() : std::string();
    fileName_ = split.filename().string();
    name_ = split.stem().string();
    return !folder_.empty() && !fileName_.empty() && !name_.empty();
}

void CProgramDoc::SetFrameState(int kind, int unitKind, int category) {
    frameState_ = FrameState{kind, unitKind, category};
}

bool CProgramDoc::SaveModified() {
    if (!IsModified()) {
        return true;
    }
    const std::string_view format = SaveChangesQuestion;
    const std::size_t at = format.find("%1");
    const std::string question = std::string(format.substr(0, at)) + fileName_ + std::string(format.substr(at + 2));
    switch (ui::GetMessageService().Show(question, ShellTexts::ApplicationTitle, ui::MessageIcon::Exclamation,
                                         ui::MessageButtons::YesNoCancel)) {
    case ui::MessageAnswer::Yes:
        return Save(1);
    case ui::MessageAnswer::No:
        return true;
    // Cancel stops the closing, as does a failed save above.
    default:
        return false;
    }
}

QMdiArea* CProgramDoc::GetWorkbook() {
    if (GivenWorkbook()) {
        return GivenWorkbook();
    }
    CMainFrame* frame = GetMainFrame();
    return frame == nullptr ? nullptr : qobject_cast<QMdiArea*>(frame->centralWidget());
}

void CProgramDoc::SetWorkbook(QMdiArea* workbook) {
    GivenWorkbook() = workbook;
}

} // namespace studio
