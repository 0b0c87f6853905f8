/*
 * Drives the library, function and argument dialogs without a user: a test fills a model, builds
 * the dialog on it, sets or clicks controls, calls accept and then reads the model back. Controls
 * are found by their numeric ids, which serve as Qt object names, so changing an id in a dialog
 * breaks the lookup here. Refusals and questions go through the message service, which records
 * them and answers from a script. The save dialog runs its own modal loop, so its input is queued
 * on timers before it is opened.
 */
#include "platform/ui/MessageService.h"
#include "platform/ui/tests/ProgramButtons.h"
#include "shelfdesk/ui/ArgumentDialogs.h"
#include "shelfdesk/ui/FunctionDlg.h"
#include "shelfdesk/ui/LibraryDialogs.h"
#include "shelfdesk/ui/QtCommandDialogs.h"
#include "testing/TemporaryFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace shelfdesk {
namespace {

// Gives null when no child has this id or when it is of another class, so `Widget` must be the
// control's own class or a base of it. Asking for QWidget finds a control of any kind.
template <class Widget> Widget* Control(QDialog& dialog, int id) {
    return dialog.findChild<Widget*>(QString::number(id));
}

// Takes the first button of the box to be OK, so that button has to stay in front in the dialogs
// tested here.
QPushButton* OkButton(QDialog& dialog) {
    return qobject_cast<QPushButton*>(dialog.findChild<QDialogButtonBox*>()->buttons().front());
}

// The service keeps a pointer to `messages`, so TearDown withdraws it before the member is
// destroyed.
class ShelfDeskDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { ui::SetMessageService(&messages); }
    void TearDown() override { ui::SetMessageService(nullptr); }
    ui::ScriptedMessageService messages;
};

TEST_F(ShelfDeskDialogsTest, ArgumentDialogSelectsTheTypeAndOffersDefaultsOnlyWhereKept) {
    struct Case {
        std::uint16_t type;
        const char* entry;
        bool defaultOffered;
    };
    const Case cases[] = {
        {VT_R4, "Вещ32", true}, {VT_I1, "Цел8", false}, {VT_I4, "Цел32", false}, {VT_BOOL, "Лог", true}};
    for (const Case& each : cases) {
        ArgumentDlgModel model;
        model.editable = true;
        model.data = FuncArgData{"x", each.type, 0, ""};
        FuncArgDlg dialog(model);
        EXPECT_EQ(Control<QComboBox>(dialog, 1041)->currentText().toStdString(), each.entry);
        EXPECT_EQ(Control<QCheckBox>(dialog, 1061)->isEnabled(), each.defaultOffered) << each.entry;
        // The 0 in the data leaves the default switched off, so the edit field is disabled even
        // for the types that may have one; ticking 1061 is what enables it.
        EXPECT_FALSE(Control<QLineEdit>(dialog, 1038)->isEnabled());
    }
}

TEST_F(ShelfDeskDialogsTest, ArgumentDialogRefusesAnEmptyDefaultAndCancelKeepsTheModel) {
    ArgumentDlgModel model;
    model.isNew = true;
    model.editable = true;
    FuncArgDlg dialog(model);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Новый аргумент");
    Control<QLineEdit>(dialog, 1000)->setText(QStringLiteral("скорость"));
    Control<QCheckBox>(dialog, 1061)->setChecked(true);
    EXPECT_TRUE(Control<QLineEdit>(dialog, 1038)->isEnabled());
    // A tick without a text is refused: the message appears, the dialog is not accepted and the
    // model keeps its empty name although one was typed. Only a successful accept writes to the
    // model.
    dialog.accept();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Не задано значение по умолчанию");
    EXPECT_EQ(messages.shown[0].caption, "Новый аргумент");
    // A dialog that was never finished reports Rejected as well, so this shows only that accept
    // did not go through.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(model.data.name, "");
    QTest::keyClicks(Control<QLineEdit>(dialog, 1038), QStringLiteral("1.5"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(model.data.name, "скорость");
    EXPECT_EQ(model.data.defaultText, "1.5");
}

TEST_F(ShelfDeskDialogsTest, AReadOnlyArgumentDialogOnlyShows) {
    ArgumentDlgModel model;
    // `editable` keeps its default here, which makes the dialog read-only; the data is filled so
    // that the controls are disabled for that reason and not for want of content.
    model.data = FuncArgData{"x", VT_I2, 1, "3"};
    FuncArgDlg dialog(model);
    for (const int id : {1000, 1041, 1061, 1038}) {
        EXPECT_FALSE(Control<QWidget>(dialog, id)->isEnabled()) << id;
    }
    EXPECT_FALSE(OkButton(dialog)->isEnabled());
}

TEST_F(ShelfDeskDialogsTest, FunctionDialogOfAnOrdinaryLibraryAndItsListButtons) {
    FunctionDlgModel model;
    model.editable = true;
    model.data.args = {{"a", VT_I2, 0, ""}, {"b", VT_BOOL, 1, "1"}};
    FunctionDlg dialog(model);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Свойства функции");
    EXPECT_EQ(Control<QLineEdit>(dialog, 1046)->text().toStdString(), "0");
    EXPECT_FALSE(Control<QLineEdit>(dialog, 1046)->isEnabled());
    // The current row is the first: up impossible, down possible.
    EXPECT_FALSE(Control<QToolButton>(dialog, 1025)->isEnabled());
    EXPECT_TRUE(Control<QToolButton>(dialog, 1026)->isEnabled());
    EXPECT_FALSE(Control<QToolButton>(dialog, 1035)->isEnabled());
    // Two clicks remove both arguments, one per click. With the list empty there is no row left to
    // act on, so the remove button and 1027 turn themselves off.
    Control<QToolButton>(dialog, 1024)->click();
    Control<QToolButton>(dialog, 1024)->click();
    EXPECT_FALSE(Control<QToolButton>(dialog, 1024)->isEnabled());
    EXPECT_FALSE(Control<QToolButton>(dialog, 1027)->isEnabled());
    // Refused for want of a name. The dialog stays usable, so the names can be typed and accept
    // called again, and only then does the model show the emptied argument list.
    dialog.accept();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Не задано имя функции");
    QTest::keyClicks(Control<QLineEdit>(dialog, 1023), QStringLiteral("F"));
    QTest::keyClicks(Control<QLineEdit>(dialog, 1028), QStringLiteral("f"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(model.data.args.empty());
    EXPECT_EQ(model.data.name2, "F");
}

// The argument and result rows' buttons: each a picture of our set and a tip (the two rows share their pictures).
TEST_F(ShelfDeskDialogsTest, TheFunctionDialogsListButtonsShowPictogramsOfOurSet) {
    FunctionDlgModel model;
    FunctionDlg dialog(model);
    const QList<QToolButton*> buttons = dialog.findChildren<QToolButton*>();
    // Also guards the loop below, which would pass without checking anything if no buttons were
    // found.
    EXPECT_EQ(buttons.size(), 10);
    for (const QToolButton* button : buttons) {
        SCOPED_TRACE(button->toolTip().toStdString());
        EXPECT_FALSE(ui::testing::ShownPictogram(button->icon()).isEmpty());
        EXPECT_FALSE(button->toolTip().isEmpty());
    }
}

TEST_F(ShelfDeskDialogsTest, AReadOnlyFunctionDialogStillOpensItsLists) {
    FunctionDlgModel model;
    // One argument is needed for a current row; with an empty list 1027 would be disabled in an
    // editable dialog too. Read-only blocks OK and 1019 but still lets the row be opened.
    model.data.args = {{"a", VT_I2, 0, ""}};
    FunctionDlg dialog(model);
    EXPECT_FALSE(OkButton(dialog)->isEnabled());
    EXPECT_FALSE(Control<QToolButton>(dialog, 1019)->isEnabled());
    EXPECT_TRUE(Control<QToolButton>(dialog, 1027)->isEnabled());
}

TEST_F(ShelfDeskDialogsTest, LibraryPropertiesKeepTheFileAndShowNoPassword) {
    LibraryDlgModel model;
    model.editable = true;
    model.name = "L";
    model.file = "/tmp/l.kli";
    model.protect = model.hasStoredPassword = true;
    LibraryDlg dialog(model);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Свойства библиотеки");
    EXPECT_TRUE(Control<QLineEdit>(dialog, 1001)->isReadOnly());
    EXPECT_FALSE(Control<QToolButton>(dialog, 1002)->isEnabled());
    // The stored password is not put into the field; the model only says that there is one. The
    // field is enabled because protection is on, and clearing 1013 disables it.
    EXPECT_TRUE(Control<QLineEdit>(dialog, 1014)->text().isEmpty());
    EXPECT_TRUE(Control<QLineEdit>(dialog, 1014)->isEnabled());
    EXPECT_FALSE(Control<QCheckBox>(dialog, 1040)->isEnabled());
    Control<QCheckBox>(dialog, 1013)->setChecked(false);
    EXPECT_FALSE(Control<QLineEdit>(dialog, 1014)->isEnabled());
}

TEST_F(ShelfDeskDialogsTest, ChoosingAModuleKeepsOnlyItsFileName) {
    LibraryDlgModel model;
    model.isNew = model.editable = true;
    LibraryDlg dialog(model);
    // Replaces the file chooser with a fixed answer, so no modal dialog opens and waits for input.
    dialog.chooseModuleFile = [](const QString&) { return QStringLiteral("/opt/modules/libfast.so"); };
    Control<QToolButton>(dialog, 1010)->click();
    EXPECT_EQ(Control<QLineEdit>(dialog, 1006)->text().toStdString(), "libfast.so");
    // A new library may still choose its file, unlike the existing one in the test above, where
    // this button is disabled.
    EXPECT_TRUE(Control<QToolButton>(dialog, 1002)->isEnabled());
}

// "Сохранить как...": a name typed without ".kli" gets it before the file dialog looks for the file, so that
// replacing an existing library is asked about; a name with another extension, which the library is saved under
// ".kli" all the same, is asked about too.
TEST_F(ShelfDeskDialogsTest, SaveAsAsksBeforeReplacingAnExistingLibrary) {
    testing_peers::TemporaryFolder folder;
    std::ofstream(folder.File("mylib.kli")) << "old";
    QWidget owner;
    QtCommandDialogs dialogs(&owner);
    // Queues the input for a file dialog that isn't open yet: ChooseLibraryToSave blocks in a
    // modal loop, and the timer fires inside it. Call this before ChooseLibraryToSave. `name` and
    // `then` are captured by value because the timer runs after this lambda has returned.
    const auto type = [&folder](const char* name, const std::function<void(QFileDialog&)>& then) {
        QTimer::singleShot(0, [&folder, name, then] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->setDirectory(QString::fromStdString(folder.Path().string()));
            // "fileNameEdit" is the object name inside Qt's own file dialog, so this works only
            // while the dialog is not a native one.
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QString::fromUtf8(name));
            then(*dialog);
        });
    };

    QString asked;
    type("mylib", [&asked](QFileDialog& dialog) {
        // Has to be queued before accept is called, since accept opens the question box and does
        // not return until it is answered.
        QTimer::singleShot(0, [&asked, &dialog] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            asked = box->text();
            box->button(QMessageBox::No)->click();
            // Answering No closes only the question and leaves the file dialog open, so it is
            // rejected in a further step; otherwise ChooseLibraryToSave would never return.
            QTimer::singleShot(0, &dialog, &QDialog::reject);
        });
        // QFileDialog declares accept as protected; going through the meta-object calls it as a
        // slot.
        QMetaObject::invokeMethod(&dialog, "accept");
    });
    EXPECT_EQ(dialogs.ChooseLibraryToSave(""), std::nullopt);
    EXPECT_TRUE(asked.contains(QStringLiteral("mylib.kli"))) << asked.toStdString();

    // Qt's dialog finds no mylib.txt and so asks nothing. The question about mylib.kli comes
    // through the message service instead, and the scripted No makes the result empty.
    messages.answers = {ui::MessageAnswer::No};
    type("mylib.txt", [](QFileDialog& dialog) { QMetaObject::invokeMethod(&dialog, "accept"); });
    EXPECT_EQ(dialogs.ChooseLibraryToSave(""), std::nullopt);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Файл " + folder.File("mylib.kli") + " уже существует.\nЗаменить его?");

    type("other", [](QFileDialog& dialog) { QMetaObject::invokeMethod(&dialog, "accept"); });
    EXPECT_EQ(dialogs.ChooseLibraryToSave(""), folder.File("other.kli"));
    // Still the one message from the previous step: other.kli does not exist, so nothing is asked.
    EXPECT_EQ(messages.shown.size(), 1u);
}

} // namespace
} // namespace shelfdesk
