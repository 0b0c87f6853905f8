/*
 * Drives the new-module, tab-rename and comment dialogs through their real widgets, filling fields
 * and calling accept() directly instead of running a modal loop. The fixture swaps in a scripted
 * message service, so a refusal is recorded for the test to read. The module tests check the
 * returned file name and kind, the remembered mark and the pictures, while the last test checks
 * the length limits.
 */
#include "platform/ui/MessageService.h"
#include "platform/ui/Pictograms.h"
#include "studio/shell/dialogs/CCommentDlg.h"
#include "studio/shell/dialogs/CDlgFileNew.h"
#include "studio/shell/dialogs/CDlgTabRename.h"
#include "studio/shell/dialogs/NewModuleName.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace studio {

namespace {

class NamingDialogs : public testing::Test {
protected:
    void SetUp() override { ui::SetMessageService(&messages_); }
    // The service is installed by raw pointer and the fixture member dies after the test, so the
    // pointer has to be cleared here.
    void TearDown() override { ui::SetMessageService(nullptr); }

    ui::ScriptedMessageService messages_;
};

TEST_F(NamingDialogs, NewModuleTakesTheChosenKindsExtension) {
    int remembered = 4;
    CDlgFileNew dialog(nullptr, remembered, "/home/user/project");
    // The mark starts at the kind used last, but the kind stays the first until the user picks one.
    EXPECT_EQ(dialog.GetKindList()->currentRow(), 4);
    // Row 4 is current but not selected, which is why accepting now gives kind 0 and the .dfb
    // extension.
    EXPECT_TRUE(dialog.GetKindList()->selectedItems().isEmpty());
    dialog.GetNameEdit()->setText("Main");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetFileName(), "Main.dfb");
    EXPECT_EQ(dialog.GetKind(), 0);

    CDlgFileNew text(nullptr, remembered, "/home/user/project");
    // Selecting the item, unlike merely marking it as current, changes the kind: the same name now
    // becomes Main.lg.
    text.GetKindList()->item(4)->setSelected(true);
    text.GetNameEdit()->setText("Main");
    text.accept();
    EXPECT_EQ(text.GetFileName(), "Main.lg");
    EXPECT_EQ(text.GetKind(), 4);
    EXPECT_TRUE(messages_.shown.empty());
}

// Each kind of a new module shows a drawing of the set, and no two kinds look alike.
TEST_F(NamingDialogs, EachNewModuleKindShowsItsOwnPicture) {
    int remembered = 0;
    CDlgFileNew dialog(nullptr, remembered, "");
    ASSERT_EQ(dialog.GetKindList()->count(), static_cast<int>(ModuleKinds().size()));
    std::vector<QImage> shown;
    for (int i = 0; i < dialog.GetKindList()->count(); ++i) {
        SCOPED_TRACE(i);
        const QImage picture = dialog.GetKindList()->item(i)->icon().pixmap(32).toImage();
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture, ui::Pictogram(QString::fromUtf8(ModuleKinds()[i].pictogram)).pixmap(32).toImage());
        // Compared with the earlier pictures only, since this one is added afterwards; together
        // the passes cover every pair.
        EXPECT_EQ(std::count(shown.begin(), shown.end(), picture), 0);
        shown.push_back(picture);
    }
}

TEST_F(NamingDialogs, ARefusedNameKeepsTheDialogOpenAndStoresTheMark) {
    int remembered = 0;
    CDlgFileNew dialog(nullptr, remembered, "");
    dialog.show();
    dialog.GetKindList()->setCurrentRow(2);
    dialog.GetNameEdit()->setText("Main.lg");
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    // The mark is written back even though the name was refused, so row 2 replaces the initial 0.
    EXPECT_EQ(remembered, 2);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, "Задан не верный тип файла");
    EXPECT_EQ(messages_.shown[0].caption, "ОШИБКА");
    EXPECT_EQ(dialog.GetNameEdit()->text(), "Main.lg");
}

TEST_F(NamingDialogs, TabNameAndCommentStopAtTheirLimits) {
    CDlgTabRename rename;
    rename.SetName("Закладка");
    EXPECT_EQ(rename.GetNameEdit()->text(), "Закладка");
    rename.GetNameEdit()->clear();
    // Typed key by key so that the edit's own limit applies: 70 characters go in and 64 stay.
    QTest::keyClicks(rename.GetNameEdit(), QString(70, 'x'));
    EXPECT_EQ(rename.GetNameEdit()->text().size(), 64);
    rename.GetNameEdit()->clear();
    rename.accept();
    EXPECT_EQ(rename.GetName(), "");

    CCommentDlg comment;
    comment.SetText("Начало");
    // The text is set whole at 1030 characters, and after accept() 1023 of them come back.
    comment.GetTextEdit()->setPlainText(QString(1030, 'y'));
    comment.accept();
    EXPECT_EQ(comment.GetText(), std::string(1023, 'y'));
}

} // namespace

} // namespace studio
