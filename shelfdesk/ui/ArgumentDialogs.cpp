/*
 * Edits the name and type of an argument or a result, and an argument's default value. The
 * constructors fill the controls from the model. On OK, accept() copies the model, puts the
 * control values into the copy and runs its Check(); only a copy that passes is assigned back
 * before the dialog closes. A refused copy is dropped and the dialog stays open with the user's
 * input.
 */
#include "shelfdesk/ui/ArgumentDialogs.h"

#include "platform/ui/widgets/DialogButtons.h"
#include "shelfdesk/core/ArgumentTypes.h"
#include "shelfdesk/ui/DialogRefusal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace shelfdesk {

void FillTypeBox(QComboBox& box, std::uint16_t type) {
    for (const std::uint16_t code : TypeBoxCodes) {
        box.addItem(QString::fromStdString(TypeName(code)));
    }
    // With -1 the box shows no entry, so an unknown code is not passed off as one of the listed
    // types.
    box.setCurrentIndex(TypeBoxIndex(type).value_or(-1));
}

std::uint16_t SelectedType(const QComboBox& box, std::uint16_t current) {
    // Entries stand in the order of TypeBoxCodes, so the index leads straight back to the code.
    // For an unknown type the index is -1 and `current` is returned, so pressing OK does not
    // change that type.
    const int index = box.currentIndex();
    return index >= 0 && index < static_cast<int>(TypeBoxCodes.size()) ? TypeBoxCodes[index] : current;
}

FuncArgDlg::FuncArgDlg(ArgumentDlgModel& model, QWidget* parent)
    : QDialog(parent), model_(model), name_(WithId(new QLineEdit(this), 1000)),
      type_(WithId(new QComboBox(this), 1041)),
      hasDefault_(WithId(new QCheckBox(QStringLiteral("Использовать значение по умолчанию"), this), 1061)),
      defaultText_(WithId(new QLineEdit(this), 1038)) {
    setWindowTitle(QString::fromStdString(model.Caption()));
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Название"), name_);
    form->addRow(QStringLiteral("Тип"), type_);
    form->addRow(hasDefault_);
    form->addRow(QStringLiteral("Значение по умолчанию"), defaultText_);
    QDialogButtonBox* buttons = ui::MakeOkCancelButtons(*this);
    // Kept because UpdateControls() uses it; it must be set before the first call below.
    ok_ = buttons->button(QDialogButtonBox::Ok);
    form->addRow(buttons);
    name_->setText(QString::fromStdString(model.data.name));
    FillTypeBox(*type_, model.data.type);
    hasDefault_->setChecked(model.data.hasDefault != 0);
    defaultText_->setText(QString::fromStdString(model.data.defaultText));
    // Connected after the controls are filled, so that filling them does not trigger updates
    // halfway through.
    connect(hasDefault_, &QCheckBox::toggled, this, [this] { UpdateControls(); });
    connect(type_, &QComboBox::currentIndexChanged, this, [this] { UpdateControls(); });
    UpdateControls();
}

// Writes to the model it is given, not to model_, so it can serve both a trial copy and the final
// check. An unticked box clears the default text in the copy, though the text stays in its field
// and returns if the box is ticked again.
void FuncArgDlg::Store(ArgumentDlgModel& model) const {
    model.data.name = name_->text().toStdString();
    model.data.type = SelectedType(*type_, model.data.type);
    model.data.hasDefault = hasDefault_->isChecked() ? 1 : 0;
    model.data.defaultText = model.data.hasDefault != 0 ? defaultText_->text().toStdString() : std::string();
}

// A type that keeps no default value offers none.
void FuncArgDlg::UpdateControls() {
    // Works on a copy, since CanHaveDefault() must judge the type now selected in the box and
    // model_ must not change before OK.
    ArgumentDlgModel shown = model_;
    Store(shown);
    name_->setEnabled(model_.editable);
    type_->setEnabled(model_.editable);
    // A ticked box stays enabled even for a type that can have no default; otherwise the user
    // could not untick it after changing the type.
    hasDefault_->setEnabled(model_.editable && (shown.CanHaveDefault() || hasDefault_->isChecked()));
    defaultText_->setEnabled(model_.editable && hasDefault_->isChecked());
    ok_->setEnabled(model_.editable);
}

void FuncArgDlg::accept() {
    ArgumentDlgModel input = model_;
    Store(input);
    if (AcceptOrRefuse(*this, input.Check())) {
        model_ = input;
        QDialog::accept();
    }
}

FuncRetDlg::FuncRetDlg(ResultDlgModel& model, QWidget* parent)
    : QDialog(parent), model_(model), name_(WithId(new QLineEdit(this), 1000)),
      type_(WithId(new QComboBox(this), 1041)) {
    setWindowTitle(QString::fromStdString(model.Caption()));
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Название"), name_);
    form->addRow(QStringLiteral("Тип"), type_);
    QDialogButtonBox* buttons = ui::MakeOkCancelButtons(*this);
    form->addRow(buttons);
    name_->setText(QString::fromStdString(model.data.name));
    FillTypeBox(*type_, model.data.type);
    name_->setEnabled(model.editable);
    type_->setEnabled(model.editable);
    buttons->button(QDialogButtonBox::Ok)->setEnabled(model.editable);
}

void FuncRetDlg::accept() {
    // Starting from a copy of model_ keeps the fields that have no control here.
    ResultDlgModel input = model_;
    input.data.name = name_->text().toStdString();
    input.data.type = SelectedType(*type_, input.data.type);
    if (AcceptOrRefuse(*this, input.Check(), ui::MessageIcon::Information)) {
        model_ = input;
        QDialog::accept();
    }
}

} // namespace shelfdesk
