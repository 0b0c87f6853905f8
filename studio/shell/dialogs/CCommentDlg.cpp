/*
 * Edits a text of limited length. The field holds what is being typed and text_ what was last set
 * or accepted; only accept copies the first into the second, so after a cancel GetText returns the
 * earlier text.
 */
#include "studio/shell/dialogs/CCommentDlg.h"

#include "platform/ui/widgets/DialogButtons.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>

namespace studio {

CCommentDlg::CCommentDlg(QWidget* parent) : QDialog(parent), edit_(new QPlainTextEdit(this)) {
    setWindowTitle(QStringLiteral("Комментарий"));
    edit_->setObjectName(QStringLiteral("1030"));
    connect(edit_, &QPlainTextEdit::textChanged, this, &CCommentDlg::KeepWithinLimit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(edit_);
    layout->addWidget(ui::MakeOkCancelButtons(*this));
}

void CCommentDlg::SetText(const std::string& text) {
    text_ = text;
    edit_->setPlainText(QString::fromStdString(text));
}

// The field takes no more characters once it is full, as a limited edit control does.
void CCommentDlg::KeepWithinLimit() {
    const QString text = edit_->toPlainText();
    if (text.size() <= MaxTextLength) {
        return;
    }
    // setPlainText emits textChanged, which would call this method again.
    const QSignalBlocker blocker(edit_);
    edit_->setPlainText(text.left(MaxTextLength));
    // setPlainText leaves the cursor at the start, where further typing would then go.
    edit_->moveCursor(QTextCursor::End);
}

void CCommentDlg::accept() {
    text_ = edit_->toPlainText().toStdString();
    QDialog::accept();
}

} // namespace studio
