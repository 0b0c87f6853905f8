#include "platform/ui/widgets/DialogButtons.h"

#include "platform/ui/MessageService.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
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

// Enter in a field of a shown dialog presses "OK": the box makes it the default button, as the dialogs that built
// their own buttons did.
TEST(DialogButtons, EnterInAFieldAcceptsTheShownDialog) {
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* field = new QLineEdit(&dialog);
    layout->addWidget(field);
    QDialogButtonBox* buttons = MakeOkCancelButtons(dialog);
    layout->addWidget(buttons);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(buttons->button(QDialogButtonBox::Ok)->isDefault());
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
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

// A box shown without a caption of its own bears the program's title, not the executable's name.
TEST(DialogButtons, MessageBoxWithoutCaptionBearsTheProgramsTitle) {
    for (const auto& [caption, shown] : {std::pair{"", "ИСР VELMOR"}, std::pair{"Свойства", "Свойства"}}) {
        QString title;
        QTimer::singleShot(0, [&title] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            box->close();
        });
        WidgetMessageService("ИСР VELMOR")
            .Show("Не найдена строка\"х\"", caption, MessageIcon::None, MessageButtons::Ok);
        EXPECT_EQ(title, QString::fromUtf8(shown));
    }
}

} // namespace

} // namespace ui
