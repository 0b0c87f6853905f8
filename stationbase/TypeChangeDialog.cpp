/*
 * Builds a warning with a single OK button and a check box whose state the caller reads after the
 * dialog closes.
 */
#include "stationbase/TypeChangeDialog.h"

#include "stationbase/StationBasePresenter.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace stationbase {

TypeChangeDialog::TypeChangeDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(StationBasePresenter::Caption);
    // Without a close button, and with reject doing nothing on Escape, OK is the way out, so the
    // type change cannot be cancelled here.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("При смене типа переменной РВ значения её атрибутов  будут очищены", this));
    stopWarning_ = new QCheckBox("Больше не выводить это сообщение", this);
    layout->addWidget(stopWarning_);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton("OK", QDialogButtonBox::AcceptRole)->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &TypeChangeDialog::accept);
}

// Reads the live check box, so call it while the dialog still exists.
bool TypeChangeDialog::StopWarning() const {
    return stopWarning_->isChecked();
}

} // namespace stationbase
