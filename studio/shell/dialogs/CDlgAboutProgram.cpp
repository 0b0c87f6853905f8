/*
 * Lays out the about box from texts made beforehand: the emblem on the left, the versions and a
 * line about the product beside it, and an OK button below. The dialog looks up no version itself.
 * The two version labels are kept as members so that the getters can hand them out.
 */
#include "studio/shell/dialogs/CDlgAboutProgram.h"

#include "platform/ui/Pictograms.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace studio {

namespace {

QPixmap Emblem() {
    return ui::Pictogram(QStringLiteral("about")).pixmap(48, 48);
}

// The parent owns the label. Its text can be selected with the mouse, so that a version can be
// copied.
QLabel* Value(const std::string& text, const char* name, QWidget* parent) {
    auto* label = new QLabel(QString::fromStdString(text), parent);
    label->setObjectName(QString::fromUtf8(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

CDlgAboutProgram::CDlgAboutProgram(const AboutTexts& texts, QWidget* parent)
    : QDialog(parent), ideVersion_(Value(texts.ideVersion, "1805", this)),
      libraryVersion_(Value(texts.libraryVersion, "1804", this)) {
    setWindowTitle(QStringLiteral("О программе"));
    auto* emblem = new QLabel(this);
    emblem->setPixmap(Emblem());
    emblem->setAlignment(Qt::AlignTop);

    // The inner layouts start without a parent; adding them to an outer one, up to the layout
    // built on the dialog, hands over their ownership.
    auto* versions = new QFormLayout;
    versions->addRow(QStringLiteral("ИСР VELMOR.  Версия"), ideVersion_);
    versions->addRow(QStringLiteral("Библиотека функций"), libraryVersion_);
    auto* text = new QVBoxLayout;
    text->addLayout(versions);
    text->addWidget(new QLabel(QStringLiteral("Среда разработки программ на языке Velmor для SCADA Tamoplex."), this));

    auto* top = new QHBoxLayout;
    top->addWidget(emblem);
    top->addLayout(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
}

} // namespace studio
