/*
 * Builds the save question, whose three buttons end the dialog through done with a Choice that the
 * caller reads from exec.
 */
#include "curvesheet/ui/CDlg_SaveConfirm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace curvesheet {

CDlg_SaveConfirm::CDlg_SaveConfirm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Сохранение"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Сохранить изменения?"), this), 0, Qt::AlignCenter);
    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(QStringLiteral("Сохранить"), this);
    auto* discard = new QPushButton(QStringLiteral("Не сохранять"), this);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    save->setObjectName(QStringLiteral("save"));
    discard->setObjectName(QStringLiteral("discard"));
    cancel->setObjectName(QStringLiteral("cancel"));
    // Enter answers with the save, the choice that loses nothing.
    save->setDefault(true);
    buttons->addWidget(save);
    buttons->addWidget(discard);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, [this] { done(Save); });
    connect(discard, &QPushButton::clicked, this, [this] { done(DontSave); });
    // Cancel equals QDialog::Rejected, so this button and Escape give the caller the same result;
    // DontSave is 2 to stay apart from Qt's own codes 0 and 1.
    connect(cancel, &QPushButton::clicked, this, [this] { done(Cancel); });
}

} // namespace curvesheet
