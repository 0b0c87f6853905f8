/*
 * Shows a warning with a tick box that suppresses later ones. The box writes a flag shared by all
 * instances, and ShowMessage reads that flag before it builds a dialog, so a silenced message
 * costs nothing and returns at once. Callers with their own way of showing messages can ask
 * IsSilenced first.
 */
#include "studio/dictionaries/view/CDictionaryMessageDlg.h"

#include "studio/dictionaries/view/DictionaryViewTexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace studio {

namespace {

// Lives as long as the process and starts false, so messages appear again after a restart.
bool silenced = false;

} // namespace

CDictionaryMessageDlg::CDictionaryMessageDlg(const std::string& message, QWidget* parent)
    : QDialog(parent), message_(new QLabel(QString::fromUtf8(message), this)),
      silence_(new QCheckBox(QString::fromUtf8(DictionaryViewText::DoNotShowAgain), this)) {
    setWindowTitle(QString::fromUtf8(DictionaryViewText::MessageCaption));
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    message_->setWordWrap(true);
    message_->setMinimumWidth(440);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    // Only OK is wired to accept; the tick box has already taken effect by then, however the
    // dialog is closed.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // The box acts at once, as the engineer ticks it.
    connect(silence_, &QCheckBox::toggled, this, [](bool checked) { SetSilenced(checked); });
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(message_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(silence_);
    layout->addWidget(buttons);
}

bool CDictionaryMessageDlg::IsSilenced() {
    return silenced;
}

void CDictionaryMessageDlg::SetSilenced(bool silence) {
    silenced = silence;
}

void CDictionaryMessageDlg::ShowMessage(const std::string& message, QWidget* parent) {
    if (silenced)
        return;
    CDictionaryMessageDlg dialog(message, parent);
    // Blocks until the dialog is closed, so the caller goes on only after the message was seen.
    dialog.exec();
}

} // namespace studio
