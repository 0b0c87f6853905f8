/*
 * Asks for a tab name, keeping the preset or last confirmed text apart from the edit field.
 */
#include "studio/shell/dialogs/CDlgTabRename.h"

#include "platform/ui/widgets/DialogButtons.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace studio {

CDlgTabRename::CDlgTabRename(QWidget* parent) : QDialog(parent), edit_(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("Переименовать закладку"));
    edit_->setObjectName(QStringLiteral("1155"));
    edit_->setMaxLength(MaxNameLength);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Новое имя:"), edit_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(ui::MakeOkCancelButtons(*this));
}

// name_ keeps the whole string while the field cuts it at 64 characters: of 70 given, GetName
// returns 70 until OK and 64 after it.
void CDlgTabRename::SetName(const std::string& name) {
    name_ = name;
    edit_->setText(QString::fromStdString(name));
}

void CDlgTabRename::accept() {
    name_ = edit_->text().toStdString();
    QDialog::accept();
}

} // namespace studio
