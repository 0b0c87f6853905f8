/*
 * Builds the whole dialog in its constructor: a row with an optional icon and the text, and an OK
 * button below it. The widgets are children of the dialog and are deleted with it.
 */
#include "platform/ui/widgets/AboutDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

AboutDialog::AboutDialog(const QString& programTitle, const QString& version, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("О программе"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    // The icon is taken from the parent's window. With no parent, or a window without an icon, no
    // label is made and the text gets the whole row.
    if (parent != nullptr && !parent->window()->windowIcon().isNull()) {
        auto* icon = new QLabel(this);
        icon->setObjectName(QStringLiteral("icon"));
        icon->setPixmap(parent->window()->windowIcon().pixmap(32, 32));
        row->addWidget(icon, 0, Qt::AlignTop);
    }
    auto* text = new QLabel(programTitle + QStringLiteral("\nВерсия ") + version, this);
    text->setObjectName(QStringLiteral("text"));
    text->setAlignment(Qt::AlignCenter);
    row->addWidget(text, 1);
    layout->addLayout(row);
    auto* buttons = new QDialogButtonBox(this);
    // The accept role is what makes the box emit accepted, which closes the dialog.
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

} // namespace ui
