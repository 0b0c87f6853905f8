#include "platform/ui/widgets/DialogButtons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace ui {

namespace {

TEST(DialogButtons, OkAcceptsAndCancelRejectsUnderTheirRussianTexts) {
    for (const auto& [button, result] :
         {std::pair{QDialogButtonBox::Ok, QDialog::Accepted}, std::pair{QDialogButtonBox::Cancel, QDialog::Rejected}}) {
        QDialog dialog;
        QDialogButtonBox* buttons = MakeOkCancelButtons(dialog);
        EXPECT_EQ(buttons->button(QDialogButtonBox::Ok)->text(), "OK");
        EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), "Отмена");
        dialog.setResult(-1);
        QTest::mouseClick(buttons->button(button), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), result);
    }
}

// The message boxes and the folder dialog take their stock texts from Qt's translations, as every program
// installs them.
TEST(DialogButtons, QtsStockTextsAreRussian) {
    const QDialogButtonBox buttons(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel |
                                   QDialogButtonBox::Open | QDialogButtonBox::Save);
    for (const auto& [button, text] :
         {std::pair{QDialogButtonBox::Yes, "&Да"}, std::pair{QDialogButtonBox::No, "&Нет"},
          std::pair{QDialogButtonBox::Cancel, "Отмена"}, std::pair{QDialogButtonBox::Open, "Открыть"},
          std::pair{QDialogButtonBox::Save, "Сохранить"}}) {
        EXPECT_EQ(buttons.button(button)->text(), QString::fromUtf8(text));
    }
    QFileDialog folders;
    folders.setOption(QFileDialog::DontUseNativeDialog);
    folders.setFileMode(QFileDialog::Directory);
    EXPECT_EQ(folders.labelText(QFileDialog::Reject), "Отмена");
}

} // namespace

} // namespace ui
