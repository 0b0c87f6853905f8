/*
 * Builds a dialog with a centred label, ending in the version text from version::Text, above a
 * single OK button that closes it.
 */
#include "shelfdesk/ui/AboutDlg.h"

#include "version/VelmorVersion.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace shelfdesk {

AboutDlg::AboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("О программе"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(
        QStringLiteral("ShelfDesk — библиотекарь Velmorа\nВерсия ") + QString::fromLatin1(version::Text), this);
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(this);
    // The accept role makes the box emit accepted(), which is connected below to close the dialog;
    // being the default, the button also answers Enter.
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

} // namespace shelfdesk
