/*
 * Shows a program file in a read-only text view inside a document window. Open reads the file and
 * creates the view and its window; the other window functions depend on that and cope with a
 * missing view.
 */
#include "studio/project/views/PlainProgramDoc.h"

#include "platform/win/CodePage.h"
#include "platform/win/RegularFile.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <filesystem>

namespace studio {

DocumentTemplate PlainProgramDoc::MakeTemplate(std::int32_t documentKind) {
    return DocumentTemplate{documentKind, {}, {}, [] { return std::make_unique<PlainProgramDoc>(); }};
}

bool PlainProgramDoc::Show() {
    if (window_.Get() == nullptr) {
        return false;
    }
    ActivateFrame();
    return true;
}

// Both failure checks come before the view is created, so a failed call leaves the document as it
// was.
bool PlainProgramDoc::Open(const std::string& path, bool activate) {
    const std::optional<std::string> content = win::ReadRegularFile(path);
    if (!content || DocumentWindow::GetWorkbook() == nullptr) {
        return false;
    }
    auto* text = new QPlainTextEdit;
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Other document kinds get an empty view.
    if (GetFrameState().documentKind == TextDocument) {
        text->setPlainText(QString::fromStdString(win::AnsiToUtf8(*content)));
    }
    text_ = text;
    window_.Create(text);
    if (activate) {
        ActivateFrame();
    }
    return true;
}

bool PlainProgramDoc::SaveAs(const std::string& path) {
    std::error_code error;
    // Copies the file on disk and replaces an existing target; errors come back as false, not as
    // exceptions.
    std::filesystem::copy_file(GetPathName(), path, std::filesystem::copy_options::overwrite_existing, error);
    return !error;
}

bool PlainProgramDoc::CloseWindow(const FrameState&) {
    text_.clear();
    window_.Destroy();
    return true;
}

void PlainProgramDoc::GoToLine(int line) {
    if (!text_ || line < 1) {
        return;
    }
    // Lines count from 1 and text blocks from 0. A line past the end gives an invalid block and
    // leaves the cursor alone.
    const QTextBlock block = text_->document()->findBlockByNumber(line - 1);
    if (block.isValid()) {
        QTextCursor cursor(block);
        text_->setTextCursor(cursor);
        text_->setFocus();
    }
}

QPlainTextEdit* PlainProgramDoc::GetTextView() const {
    return text_.data();
}

int PlainProgramDoc::GetCurrentLine() const {
    return text_ ? text_->textCursor().blockNumber() + 1 : 0;
}

} // namespace studio
