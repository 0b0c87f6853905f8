/*
 * Builds the find dialog and copies its fields from and to a FindSettings. The constructor checks
 * no radio button, so Fill has to run before the dialog is shown to give both pairs a selection.
 * Closing with OK copies nothing by itself: the caller has to call Take.
 */
#include "studio/project/dialogs/CDlgFind.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

CDlgFind::CDlgFind(QWidget* parent)
    : QDialog(parent), text_(new QLineEdit(this)), wholeWord_(new QCheckBox("Только слово целиком", this)),
      up_(new QRadioButton("Вверх")), down_(new QRadioButton("Вниз")), inFile_(new QRadioButton("В  файле")),
      inProject_(new QRadioButton("В проекте")) {
    setWindowTitle("Найти");
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("Что:", this), 0, 0);
    layout->addWidget(text_, 0, 1, 1, 2);
    layout->addWidget(wholeWord_, 1, 0, 1, 3);
    // The radio buttons were created without a parent. Adding them to a group box's layout gives
    // them one, and buttons under the same parent exclude each other, so direction and place are
    // chosen independently.
    auto* direction = new QGroupBox("Направление", this);
    auto* directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(up_);
    directionLayout->addWidget(down_);
    layout->addWidget(direction, 2, 0, 1, 2);
    auto* where = new QGroupBox("Где", this);
    auto* whereLayout = new QHBoxLayout(where);
    whereLayout->addWidget(inFile_);
    whereLayout->addWidget(inProject_);
    layout->addWidget(where, 2, 2);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton("Найти далее", QDialogButtonBox::AcceptRole);
    buttons->addButton("Отмена", QDialogButtonBox::RejectRole);
    layout->addWidget(buttons, 3, 0, 1, 3);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Checking one button of a pair unchecks the other, so only the wanted one is set. With inProject
// 0 the file is chosen, whatever inFile holds.
void CDlgFind::Fill(const FindSettings& settings) {
    text_->setText(QString::fromStdString(settings.findWhat));
    wholeWord_->setChecked(settings.wholeWord != 0);
    (settings.directionUp != 0 ? up_ : down_)->setChecked(true);
    (settings.inProject != 0 ? inProject_ : inFile_)->setChecked(true);
}

void CDlgFind::Take(FindSettings& settings) const {
    settings.findWhat = text_->text().toStdString();
    settings.wholeWord = wholeWord_->isChecked() ? 1 : 0;
    settings.directionUp = up_->isChecked() ? 1 : 0;
    settings.inFile = inFile_->isChecked() ? 1 : 0;
    settings.inProject = inProject_->isChecked() ? 1 : 0;
}
