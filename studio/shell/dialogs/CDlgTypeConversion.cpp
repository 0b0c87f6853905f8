/*
 * Tells the user that two types cannot be converted and lets the notice be switched off.
 * ShowIfWanted checks the shared flag before opening the dialog, and the dialog writes that flag
 * when confirmed.
 */
#include "studio/shell/dialogs/CDlgTypeConversion.h"

#include "studio/shell/CKeyWordsStore.h"
#include "studio/shell/ShellTexts.h"
#include "studio/shell/dialogs/NoticeFlags.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace studio {

namespace {

// Capitals are made on the QString, so Cyrillic letters are raised as well.
QString UpperTypeName(const CKeyWordsStore& keyWords, int type) {
    return QString::fromStdString(keyWords.GetTypeShortName(type)).toUpper();
}

} // namespace

CDlgTypeConversion::CDlgTypeConversion(const CKeyWordsStore& keyWords, int sourceType, int targetType,
                                       QWidget* parent)
    : QDialog(parent), message_(new QLabel(this)),
      silence_(new QCheckBox(QStringLiteral("Не показывать в дальнейшем"), this)) {
    setWindowTitle(QString::fromUtf8(ShellTexts::ApplicationTitle));
    message_->setObjectName(QStringLiteral("1802"));
    message_->setWordWrap(true);
    // Both names go in with one arg call, so a %2 inside the first would not be taken for a place
    // marker.
    message_->setText(QStringLiteral("Невозможно преобразовать данные типа %1 в данные типа %2. Необходимо "
                                     "использовать функцию преобразования")
                          .arg(UpperTypeName(keyWords, sourceType), UpperTypeName(keyWords, targetType)));
    silence_->setObjectName(QStringLiteral("1073"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // accept is virtual, so this runs the override below.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(message_);
    layout->addWidget(silence_);
    layout->addWidget(buttons);
}

void CDlgTypeConversion::accept() {
    // Written only on confirmation: leaving with Escape keeps the flag as it was, even with the
    // box ticked.
    NoticeFlags::SetTypeConversionSilenced(silence_->isChecked());
    QDialog::accept();
}

void CDlgTypeConversion::ShowIfWanted(const CKeyWordsStore& keyWords, int sourceType, int targetType,
                                      QWidget* parent) {
    if (!NoticeFlags::TypeConversionSilenced()) {
        CDlgTypeConversion(keyWords, sourceType, targetType, parent).exec();
    }
}

} // namespace studio
