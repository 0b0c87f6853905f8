/*
 * Lets the user edit a whole entry sequence as one text. SetText() has to come before exec(),
 * which copies the text into the edit field, and accept() copies it back and refuses to close
 * while the text contains a bad number.
 */
#include "studio/element_dialogs/CDADlgEditData.h"

#include "platform/ui/MessageService.h"
#include "platform/ui/widgets/DialogButtons.h"
#include "studio/element_dialogs/DataArrayDialogTexts.h"
#include "studio/element_dialogs/DataArrayEntries.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace studio {

namespace {

// Counted in QString characters, before the conversion to UTF-8; anything beyond is dropped.
constexpr int MaxSequenceLength = 100000;

} // namespace

CDADlgEditData::CDADlgEditData(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Редактировать последовательность");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Последовательность:", this));
    edit_ = new QPlainTextEdit(this);
    layout->addWidget(edit_);
    layout->addWidget(ui::MakeOkCancelButtons(*this));
}

int CDADlgEditData::exec() {
    edit_->setPlainText(QString::fromStdString(text_));
    return QDialog::exec();
}

void CDADlgEditData::accept() {
    // text_ is overwritten even when the check below fails, while the field keeps what was typed
    // so it can be corrected.
    text_ = edit_->toPlainText().left(MaxSequenceLength).toStdString();
    if (FindBadSequenceNumber(text_)) {
        ui::GetMessageService().Show(DataArrayNumberRangeText, {}, ui::MessageIcon::Error);
        edit_->setFocus();
        return;
    }
    QDialog::accept();
}

} // namespace studio
