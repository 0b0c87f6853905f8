/*
 * Shows the properties handed over by the setters and lets one of them, the unit kind, be changed.
 * The setters only store; Populate turns the stored values into control contents, with
 * DescribeProgramProperties deciding the labels, the type list and whether it is enabled. On OK,
 * accept translates the chosen list row back into a unit kind, and the caller reads the outcome
 * through GetUnitKind.
 */
#include "studio/shell/dialogs/CProgramProperties.h"

#include "platform/ui/MessageService.h"
#include "studio/shell/ShellTexts.h"
#include "studio/shell/dialogs/ProgramPropertiesView.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace studio {

namespace {

QLineEdit* ReadOnlyField(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    return edit;
}

} // namespace

CProgramProperties::CProgramProperties(QWidget* parent)
    : QDialog(parent), nameLabel_(new QLabel(this)), type_(new QComboBox(this)), nameEdit_(ReadOnlyField(this)),
      folderEdit_(ReadOnlyField(this)), platformEdit_(ReadOnlyField(this)), orderEdit_(ReadOnlyField(this)) {
    setWindowTitle(QStringLiteral("Свойства программы"));
    auto* fields = new QFormLayout;
    fields->addRow(nameLabel_, nameEdit_);
    fields->addRow(QStringLiteral("Тип:"), type_);
    fields->addRow(QStringLiteral("Каталог:"), folderEdit_);
    fields->addRow(QStringLiteral("Платформа:"), platformEdit_);
    fields->addRow(QStringLiteral("Порядок выполнения:"), orderEdit_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);
    setMinimumWidth(420);
}

void CProgramProperties::Populate() {
    const ProgramPropertiesView view = DescribeProgramProperties(language_, unitKind_, fileMode_);
    nameEdit_->setText(QString::fromStdString(name_));
    folderEdit_->setText(QString::fromStdString(folder_));
    platformEdit_->setText(QString::fromStdString(platform_));
    // Order 0 stands for no execution order and is shown as a word; 3 is shown as "3".
    orderEdit_->setText(executionOrder_ == 0 ? QStringLiteral("Нет") : QString::number(executionOrder_));
    type_->clear();
    for (const std::string& item : view.typeItems) {
        type_->addItem(QString::fromStdString(item));
    }
    // Without a selected item the index becomes -1, which leaves the box with no current row.
    type_->setCurrentIndex(view.selectedItem.value_or(-1));
    if (view.caption) {
        setWindowTitle(QString::fromStdString(*view.caption));
    }
    nameLabel_->setText(QString::fromStdString(view.nameLabel));
    type_->setEnabled(view.typeBoxEnabled);
    // Has to follow the setEnabled call above, so that read-only wins even where the view would
    // enable the type box.
    if (readOnly_) {
        for (QWidget* control :
             {static_cast<QWidget*>(nameEdit_), static_cast<QWidget*>(type_), static_cast<QWidget*>(folderEdit_),
              static_cast<QWidget*>(platformEdit_), static_cast<QWidget*>(orderEdit_)}) {
            control->setEnabled(false);
        }
    }
}

// Refilling at each show drops a type that was picked and then cancelled, because the box is set
// again from unitKind_.
void CProgramProperties::showEvent(QShowEvent* event) {
    Populate();
    QDialog::showEvent(event);
}

void CProgramProperties::accept() {
    if (language_ != FbdDocument) {
        QDialog::accept();
        return;
    }
    const std::optional<int> chosen = FbdUnitKindOfItem(type_->currentIndex());
    // A row that maps to no unit kind leaves the dialog open and unitKind_ as it was.
    if (!chosen) {
        return;
    }
    // The question comes up only for a real change. "Yes" stores the new kind and closes, "No"
    // closes with the old kind kept, and any other answer returns to the open dialog.
    if (*chosen != unitKind_) {
        switch (ui::GetMessageService().Show(KindChangeQuestion, ShellTexts::ApplicationTitle,
                                             ui::MessageIcon::Question, ui::MessageButtons::YesNoCancel)) {
        case ui::MessageAnswer::Yes:
            unitKind_ = *chosen;
            break;
        case ui::MessageAnswer::No:
            break;
        default:
            return;
        }
    }
    QDialog::accept();
}

} // namespace studio
