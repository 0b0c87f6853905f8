#include "studio/project/views/PlainProgramDoc.h"

#include "platform/win/CodePage.h"
#include "platform/win/RegularFile.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <filesystem>

namespace studio {

PlainProgramDoc::PlainProgramDoc(QMdiArea& workbook, std::function<void(ProjectProgramDocument*)> closed)
    : workbook_(workbook), closed_(std::move(closed)) {}

PlainProgramDoc::~PlainProgramDoc() {
    if (window_) {
        // Closed by the project, not by the engineer: nobody is to be told.
        QObject::disconnect(closedConnection_);
        delete window_.data();
    }
}

bool PlainProgramDoc::Open(const std::string& path, bool activate) {
    const std::optional<std::string> content = win::ReadRegularFile(path);
    if (!content) {
        return false;
    }
    text_ = new QPlainTextEdit;
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    if (GetFrameState().documentKind == TextDocument) {
        text_->setPlainText(QString::fromStdString(win::AnsiToUtf8(*content)));
    }
    window_ = workbook_.addSubWindow(text_);
    window_->setAttribute(Qt::WA_DeleteOnClose);
    window_->setWindowTitle(QString::fromStdString(GetFileName()));
    closedConnection_ = QObject::connect(window_, &QObject::destroyed, &workbook_, [this] {
        text_ = nullptr;
        if (closed_) {
            closed_(this);
        }
    });
    window_->show();
    if (activate) {
        ActivateFrame();
    }
    return true;
}

bool PlainProgramDoc::SaveAs(const std::string& path) {
    std::error_code error;
    std::filesystem::copy_file(GetPathName(), path, std::filesystem::copy_options::overwrite_existing, error);
    return !error;
}

bool PlainProgramDoc::CloseWindow(const FrameState&) {
    if (window_) {
        QObject::disconnect(closedConnection_);
        delete window_.data();
        text_ = nullptr;
    }
    return true;
}

bool PlainProgramDoc::IsActive() const {
    return window_ && workbook_.activeSubWindow() == window_;
}

void PlainProgramDoc::ActivateFrame() {
    if (window_) {
        workbook_.setActiveSubWindow(window_);
    }
}

void PlainProgramDoc::GoToLine(std::int32_t line) {
    if (text_ == nullptr || line < 1) {
        return;
    }
    const QTextBlock block = text_->document()->findBlockByNumber(line - 1);
    if (block.isValid()) {
        QTextCursor cursor(block);
        text_->setTextCursor(cursor);
        text_->setFocus();
    }
}

int PlainProgramDoc::GetCurrentLine() const {
    return text_ == nullptr ? 0 : text_->textCursor().blockNumber() + 1;
}

} // namespace studio
