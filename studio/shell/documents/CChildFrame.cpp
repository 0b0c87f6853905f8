#include "studio/shell/documents/CChildFrame.h"

#include <QCloseEvent>
#include <QMdiArea>

namespace studio {

namespace {

const char* CategoryWords(int category) {
    switch (category) {
    case 256:
        return "глобальные переменные";
    case 512:
        return "глобальные константы";
    case 1024:
        return "локальные переменные";
    case 2048:
        return "локальные константы";
    case 4096:
        return "входные параметры";
    case 8192:
        return "выходные параметры";
    default:
        return nullptr;
    }
}

// The extension cut from the name: ".fbp" and ".dfb" for projects and diagrams, ".lg" for texts.
std::size_t ExtensionLength(int kind) {
    switch (kind) {
    case FrameState::ProjectDocument:
    case FbdDocument:
        return 4;
    case TextDocument:
        return 3;
    default:
        return std::string::npos;
    }
}

} // namespace

CChildFrame::CChildFrame(QWidget* parent) : QMdiSubWindow(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
}

std::string CChildFrame::MakeCaption(const FrameState& state, const std::string& fileName) {
    const std::size_t cut = ExtensionLength(state.documentKind);
    std::string caption;
    if (cut != std::string::npos && fileName.size() > cut) {
        caption = fileName.substr(0, fileName.size() - cut);
    }
    if (const char* words = CategoryWords(state.category)) {
        caption += std::string(" - ") + words;
    }
    return caption;
}

void CChildFrame::SetFrameState(int kind, int unitKind, int category) {
    frameState_ = FrameState{kind, unitKind, category};
    UpdateCaption();
}

void CChildFrame::SetName(const std::string& fileName) {
    name_ = fileName;
    UpdateCaption();
}

void CChildFrame::SetModified(bool modified) {
    modified_ = modified;
    UpdateCaption();
}

void CChildFrame::UpdateCaption() {
    caption_ = MakeCaption(frameState_, name_);
    setWindowTitle(QString::fromStdString(modified_ ? caption_ + "*" : caption_));
}

WindowPlacement CChildFrame::GetPlacement() const {
    const QRect normal = isMaximized() || isMinimized() ? normalGeometry() : geometry();
    const int show = isMaximized() ? 3 : isMinimized() ? 2 : 1;
    return {normal.x(), normal.y(), normal.width(), normal.height(), show};
}

void CChildFrame::SetPlacement(const WindowPlacement& placement) {
    setGeometry(placement.x, placement.y, placement.width, placement.height);
    if (placement.showCommand == 3) {
        showMaximized();
    } else if (placement.showCommand == 2) {
        showMinimized();
    }
}

void CChildFrame::DestroyWindow() {
    destroying_ = true;
    close();
}

void CChildFrame::closeEvent(QCloseEvent* event) {
    // The frame never closes itself: the document's owner asks to save and then destroys it. Destroyed while
    // this close is under way (the close box, the tab's close button), the window goes with this close, as a
    // second close would not reach it.
    if (!destroying_ && closeRequest_) {
        closeRequest_();
    }
    if (destroying_) {
        QMdiSubWindow::closeEvent(event);
    } else {
        event->ignore();
    }
}

} // namespace studio
