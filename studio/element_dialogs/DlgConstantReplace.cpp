/*
 * Builds and runs the dialog that replaces an invalid identifier. The setters store strings, exec
 * copies them into the widgets, and Finish records which button ended the dialog. Callers
 * therefore set the texts first, call exec, and then read GetAnswer and GetNewName.
 */
#include "studio/element_dialogs/DlgConstantReplace.h"

#include "studio/element_dialogs/CEditIdentName.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace studio {

DlgConstantReplace::DlgConstantReplace(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Замена имен идентификаторов");
    auto* layout = new QVBoxLayout(this);
    auto* invalid = new QGroupBox("Недопустимое имя идентификатора ", this);
    auto* invalidForm = new QFormLayout(invalid);
    oldNameText_ = new QLabel(invalid);
    invalidForm->addRow("Имя:", oldNameText_);
    invalidForm->addRow("Тип:", new QLabel("Константа", invalid));
    locationEdit_ = new QLineEdit(invalid);
    locationEdit_->setReadOnly(true);
    invalidForm->addRow("Местоположение:", locationEdit_);
    invalidForm->addRow(new QLabel("Имя идентификатора может содержать буквы, символ подчеркивания и цифры.", invalid));
    invalidForm->addRow(new QLabel("Первым символом не может быть цифра.", invalid));
    layout->addWidget(invalid);

    auto* replacement = new QGroupBox("Замена имени ", this);
    auto* replacementForm = new QFormLayout(replacement);
    nameEdit_ = new CEditIdentName(replacement);
    replacementForm->addRow("Имя:", nameEdit_);
    layout->addWidget(replacement);

    auto* buttons = new QHBoxLayout;
    auto* replace = new QPushButton("Заменить", this);
    // Pressing Enter takes the single replacement rather than the one for all names.
    replace->setDefault(true);
    auto* replaceAll = new QPushButton("Заменить все", this);
    auto* cancel = new QPushButton("Отмена", this);
    buttons->addStretch();
    buttons->addWidget(replace);
    buttons->addWidget(replaceAll);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(replace, &QPushButton::clicked, this, [this] { Finish(Replace); });
    connect(replaceAll, &QPushButton::clicked, this, [this] { Finish(ReplaceAll); });
    // Cancelling bypasses Finish, so the answer stays as exec reset it and the new name remains
    // the proposal.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

int DlgConstantReplace::exec() {
    // Without this reset, a dialog object run a second time and cancelled would still report its
    // previous answer.
    answer_ = None;
    oldNameText_->setText(QString::fromStdString(oldName_));
    locationEdit_->setText(QString::fromStdString(location_));
    // A longer proposal is shown whole (the field refuses typing until it is shorter than the limit): a length
    // limit of the edit itself would cut it.
    nameEdit_->setText(QString::fromStdString(newName_));
    return QDialog::exec();
}

void DlgConstantReplace::Finish(Answer answer) {
    answer_ = answer;
    // Only a single replacement takes the edited text. For ReplaceAll the stored name stays the
    // proposal, even if the user has typed something else in the field.
    if (answer == Replace)
        newName_ = nameEdit_->text().toStdString();
    // This closes the dialog as accepted for both buttons, so the exec result does not tell them
    // apart; GetAnswer does.
    QDialog::accept();
}

} // namespace studio
