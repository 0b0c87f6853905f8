/*
 * Drives the editor's main window and its dialogs as a user would, with real widgets and a real
 * database in a temporary folder. A scripted message service records each message and supplies the
 * answers, so no test waits in a modal box. Tests open the database through the presenter, select
 * tree items, and then check the page shown, the grid and the bytes of the record. The dialog
 * tests stand alone and build their dialog directly.
 */
#include "stationbase/MainFrame.h"

#include "platform/ui/MessageService.h"
#include "platform/ui/grid/CGridCtrl.h"
#include "platform/ui/tests/ProgramButtons.h"
#include "platform/ui/widgets/HelpWindow.h"
#include "stationbase/AttributePage.h"
#include "stationbase/ControllerDbKind.h"
#include "stationbase/CreateDbCheck.h"
#include "stationbase/CreateDbDialog.h"
#include "stationbase/TypeChangeDialog.h"
#include "stationbase/tests/FakeAttributeTable.h"
#include "testing/TemporaryFolder.h"
#include "version/VelmorVersion.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace stationbase {
namespace {

// The frame with the type-change warning answered without a modal loop.
class TestFrame : public MainFrame {
public:
    using MainFrame::MainFrame;
    // Counts the calls instead of opening the dialog, which would block the test until someone
    // pressed a button.
    bool WarnOfTypeChange() override {
        ++warnings;
        return false;
    }
    int warnings = 0;
};

class MainFrameTest : public ::testing::Test {
protected:
    // Creates the database through a separate object, so the frame knows nothing of it until a
    // test calls OpenDb and reads the files. The counts make ten analog outputs, three analog
    // inputs and one of each other kind.
    MainFrameTest() {
        ui::SetMessageService(&messages);
        CControllerDataBase maker;
        maker.Create(temporary.File("db"), {10, 3, 1, 1, 1}, false, false);
        frame.show();
    }
    // The body runs before the members are destroyed, so the global service is detached while the
    // scripted one still exists.
    ~MainFrameTest() override { ui::SetMessageService(nullptr); }

    // Finds a group by the code kept in the item's user data, so it does not depend on order or
    // text. A database must be open, because without one the tree has no root; an unknown code
    // gives null.
    QTreeWidgetItem* Group(int code) {
        QTreeWidgetItem* root = frame.Tree()->topLevelItem(0);
        for (int index = 0; index < root->childCount(); ++index) {
            if (root->child(index)->data(0, Qt::UserRole).toInt() == code) {
                return root->child(index);
            }
        }
        return nullptr;
    }
    QStringList Children(int code) {
        QStringList texts;
        for (int index = 0; index < Group(code)->childCount(); ++index) {
            texts << Group(code)->child(index)->text(0);
        }
        return texts;
    }
    // The model behind the attribute page, for whichever variable is selected. Row 0 is the
    // heading, so attribute 1 is row 1; names stand in column 1 and values in column 3.
    ui::GridModel& Grid() { return frame.Attributes()->Grid().Model(); }

    testing_peers::TemporaryFolder temporary;
    ui::ScriptedMessageService messages;
    // The order of these three matters: the attribute info points to the table and the frame uses
    // the attribute info, so each is built after what it relies on and destroyed before it.
    stationbase_tests::FakeAttributeTable table;
    TamoVarAttrInfo attributes{&table};
    TestFrame frame{attributes};
};

TEST_F(MainFrameTest, StartsEmptyWithTheDatabaseCommandsOff) {
    EXPECT_EQ(frame.windowTitle(), "Редактор БД Контроллера");
    EXPECT_EQ(frame.Tree()->topLevelItemCount(), 0);
    EXPECT_EQ(frame.Pages()->currentIndex(), 0);
    EXPECT_FALSE(frame.SaveAction()->isEnabled());
    // The shortcut must be off along with the action. If it still ran, a save without a database
    // could bring up a message.
    QTest::keyClick(&frame, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MainFrameTest, OpensIntoTheTreeAndFollowsTheSelection) {
    ASSERT_TRUE(frame.Presenter().OpenDb(temporary.File("db")));
    QTreeWidgetItem* root = frame.Tree()->topLevelItem(0);
    // Ends the test here if nothing was opened, since the lines below read through the root.
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0), "БД контроллера");
    ASSERT_EQ(root->childCount(), 5);
    EXPECT_EQ(root->child(0)->text(0), "Переменные АВ");
    EXPECT_EQ(root->child(1)->text(0), "Переменные ВA");
    EXPECT_EQ(Children(AnalogInputGroup), (QStringList{"ВА1", "ВА2", "ВА3"}));
    EXPECT_EQ(frame.Tree()->currentItem(), root);
    // The page follows the kind of item selected: 0 without a database, 1 for the root, 2 for a
    // group and 3 for a single variable.
    EXPECT_EQ(frame.Pages()->currentIndex(), 1);
    EXPECT_TRUE(frame.SaveAction()->isEnabled());
    EXPECT_EQ(frame.windowTitle(), "Редактор БД контроллера: " + QString::fromStdString(temporary.File("db")));

    frame.Tree()->setCurrentItem(Group(DiscreteOutputGroup));
    EXPECT_EQ(frame.Pages()->currentIndex(), 2);
    EXPECT_EQ(frame.CountLabel()->text(), "ДВ:");
    EXPECT_EQ(frame.CountEdit()->text(), "1");

    frame.Tree()->setCurrentItem(Group(AnalogInputGroup)->child(1));
    EXPECT_EQ(frame.Pages()->currentIndex(), 3);
    EXPECT_EQ(frame.Attributes()->Title(), "ВА2");
    // Five attributes and the heading row make six.
    EXPECT_EQ(Grid().GetRowCount(), 6);
    EXPECT_EQ(Grid().GetItemText(3, 1), "Верхняя граница");
    // Attribute 3 is the real at offset 38, where Create puts 100.0 in a new analog input.
    EXPECT_EQ(Grid().GetItemText(3, 3), "100.000000");
    EXPECT_TRUE(Grid().GetItemState(3, 1) & ui::CellReadOnly);
    EXPECT_FALSE(Grid().GetItemState(3, 3) & ui::CellReadOnly);
}

TEST_F(MainFrameTest, EveryToolbarButtonShowsAPictogramOfOurSetAndATip) {
    QToolBar* toolbar = frame.findChild<QToolBar*>();
    ASSERT_NE(toolbar, nullptr);
    QList<QAction*> buttons;
    for (QAction* action : toolbar->actions()) {
        // Separators are actions of the toolbar too, but they have neither picture nor tip.
        if (!action->isSeparator()) {
            buttons << action;
        }
    }
    EXPECT_EQ(buttons.size(), 7);
    ui::testing::ExpectEachDressed(buttons);
}

// Each kind of variable has its picture, on its group and on each of its variables.
TEST_F(MainFrameTest, TheTreeShowsTheKindOfEachGroupAndVariable) {
    ASSERT_TRUE(frame.Presenter().OpenDb(temporary.File("db")));
    EXPECT_EQ(ui::testing::ShownPictogram(frame.Tree()->topLevelItem(0)->icon(0)), "controller-db");
    QSet<QString> kinds;
    for (const KindInfo& kind : Kinds()) {
        SCOPED_TRACE(kind.groupText);
        QTreeWidgetItem* group = Group(kind.code);
        ASSERT_NE(group, nullptr);
        const QString pictogram = ui::testing::ShownPictogram(group->icon(0));
        EXPECT_EQ(pictogram, QString::fromLatin1(kind.pictogram));
        kinds.insert(pictogram);
        for (int index = 0; index < group->childCount(); ++index) {
            EXPECT_EQ(ui::testing::ShownPictogram(group->child(index)->icon(0)), pictogram);
        }
    }
    // A set keeps one copy of each name, so five entries mean that no two kinds share a picture.
    EXPECT_EQ(kinds.size(), 5);
}

TEST_F(MainFrameTest, F1OpensTheEditorsPageAndAboutShowsTheBuildsVersion) {
    frame.activateWindow();
    // Keys reach a shortcut only in an active window, and activation may take a moment after the
    // request.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    QTest::keyClick(&frame, Qt::Key_F1);
    auto* help = frame.findChild<ui::HelpWindow*>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->Browser().source().fileName(), "stationbase.html");
    EXPECT_TRUE(messages.shown.empty());
    help->close();

    // The action is found by its text. If none matched, no message would appear and the size check
    // below would fail.
    for (QAction* action : frame.findChildren<QAction*>()) {
        if (action->text() == "О программе...") {
            action->trigger();
        }
    }
    ASSERT_EQ(messages.shown.size(), 1U);
    EXPECT_EQ(messages.shown[0].text, std::string("Редактор БД контроллера. V ") + version::Text);
}

TEST_F(MainFrameTest, TheCountPageRemovesTheLastVariablesAfterAsking) {
    ASSERT_TRUE(frame.Presenter().OpenDb(temporary.File("db")));
    frame.Tree()->setCurrentItem(Group(AnalogOutputGroup));
    frame.CountEdit()->setText("7");
    // The answer has to be ready before the click, because the question is asked and answered
    // within it.
    messages.answers = {ui::MessageAnswer::Ok};
    QTest::mouseClick(frame.ApplyButton(), Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    // Going from 10 to 7 removes three from the end, so АВ8 to АВ10 disappear and the first seven
    // keep their names.
    EXPECT_EQ(messages.shown[0].text, "Внимание! Будут удалены 3 переменных с конца списка.\nПродолжить?");
    EXPECT_EQ(Children(AnalogOutputGroup), (QStringList{"АВ1", "АВ2", "АВ3", "АВ4", "АВ5", "АВ6", "АВ7"}));

    frame.CountEdit()->setText("9");
    QTest::mouseClick(frame.ApplyButton(), Qt::LeftButton);
    EXPECT_EQ(Children(AnalogOutputGroup).last(), "АВ9");
    // Items count from 0, so index 8 is the ninth variable. Selecting it shows that a newly added
    // one can be opened like the rest.
    frame.Tree()->setCurrentItem(Group(AnalogOutputGroup)->child(8));
    EXPECT_EQ(frame.Attributes()->Title(), "АВ9");
}

TEST_F(MainFrameTest, AnEditedCellShowsWhatTheRecordKept) {
    ASSERT_TRUE(frame.Presenter().OpenDb(temporary.File("db")));
    frame.Tree()->setCurrentItem(Group(AnalogInputGroup)->child(0));
    // Ends a cell edit directly, as the grid does after typing. Row 4 is an integer attribute, so
    // 12.9 is stored as 12 and the cell must show the stored value, not the typed one.
    frame.Attributes()->Grid().OnEndInPlaceEdit(4, AttributePage::ValueColumn, "12.9", 0);
    EXPECT_EQ(Grid().GetItemText(4, 3), "12");
    EXPECT_TRUE(frame.Presenter().IsModified());

    EXPECT_EQ(Grid().GetItemText(5, 3), "☐");
    const QRect box = frame.Attributes()->Grid().CellRect(5, AttributePage::ValueColumn);
    // An empty rectangle would mean that the cell is not on screen, and the click below would then
    // prove nothing.
    ASSERT_FALSE(box.isEmpty());
    QTest::mouseClick(frame.Attributes()->Grid().viewport(), Qt::LeftButton, {}, box.center());
    EXPECT_EQ(Grid().GetItemText(5, 3), "☑");
    // The attribute lies in byte 107 with shift 3, so ticking the box sets 1 shifted left by 3,
    // which is 0x08.
    EXPECT_EQ(frame.Presenter().Database().GetRecord(common::DbVarAnalogInput, 0)[107], 0x08);

    // Space acts on the cell with the focus, so the focus is set first. The second toggle must
    // clear the same bit.
    Grid().SetFocusCell({5, AttributePage::ValueColumn});
    QTest::keyClick(&frame.Attributes()->Grid(), Qt::Key_Space);
    EXPECT_EQ(Grid().GetItemText(5, 3), "☐");
    EXPECT_EQ(frame.Presenter().Database().GetRecord(common::DbVarAnalogInput, 0)[107], 0x00);
}

TEST_F(MainFrameTest, AManualInputOfTheTextTypeGreysTheOtherRows) {
    ASSERT_TRUE(frame.Presenter().OpenDb(temporary.File("db")));
    // The type is written straight into the record before the variable is selected, so the page is
    // built for a text input from the start.
    frame.Presenter().Database().GetRecord(common::DbVarManualInput, 0)[27] = 1;
    frame.Tree()->setCurrentItem(Group(ManualInputGroup)->child(0));
    ASSERT_EQ(Grid().GetRowCount(), 20);
    EXPECT_EQ(Grid().GetItemText(4, 3), "1--Строковый");
    EXPECT_TRUE(Grid().GetItemState(5, 3) & ui::CellReadOnly);
    // A greyed row shows a plain 0, whereas a zero real in use reads 0.000000.
    EXPECT_EQ(Grid().GetItemText(5, 3), "0");
    EXPECT_FALSE(Grid().GetItemState(12, 3) & ui::CellReadOnly);

    // The choice is stored as the number before the dashes, here 0 for a real. The page must then
    // swap the rows at once: the real in row 5 opens and the text in row 12 closes.
    frame.Attributes()->Grid().OnEndInPlaceEdit(4, AttributePage::ValueColumn, "0--Вещественный", 0);
    EXPECT_EQ(frame.warnings, 1);
    EXPECT_FALSE(Grid().GetItemState(5, 3) & ui::CellReadOnly);
    EXPECT_TRUE(Grid().GetItemState(12, 3) & ui::CellReadOnly);
}

TEST_F(MainFrameTest, ClosingWithChangesAsks) {
    ASSERT_TRUE(frame.Presenter().OpenDb(temporary.File("db")));
    // Clicking the option box changes the database without touching a record, and that alone must
    // bring up the question.
    frame.LongPositionsBox()->click();
    // Cancel has to stop the window from closing, and No closes it with the change unsaved.
    messages.answers = {ui::MessageAnswer::Cancel};
    EXPECT_FALSE(frame.close());
    EXPECT_TRUE(frame.isVisible());
    EXPECT_EQ(messages.shown.back().text, "База данных контроллера была изменена. Сохранить изменения?");
    messages.answers = {ui::MessageAnswer::No};
    EXPECT_TRUE(frame.close());
}

// OK and Отмена stay within reach on a screen of 800 by 600.
TEST(CreateDbDialogTest, FitsAScreenOf800By600) {
    CreateDbDialog dialog(nullptr, [] { return std::string(); });
    dialog.show();
    // Fits the dialog to its contents first, so the size measured is the one its layout asks for.
    dialog.adjustSize();
    EXPECT_LE(dialog.width(), 800);
    EXPECT_LE(dialog.height(), 600);
}

TEST(CreateDbDialogTest, ACheckThatFailsKeepsTheDialogAndFocusesItsField) {
    ui::ScriptedMessageService messages;
    ui::SetMessageService(&messages);
    // The second argument stands in for the folder chooser, so the browse button gets its answer
    // without a system dialog.
    CreateDbDialog dialog(nullptr, [] { return std::string("/chosen"); });
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // Starts the focus on another field, so finding it on the path afterwards proves that the
    // failed check moved it. The name is empty too, but the path is checked first.
    dialog.NameEdit()->setFocus();
    dialog.accept();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Не задан путь к БД контроллера");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), dialog.PathEdit());

    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == "...") {
            button->click();
        }
    }
    EXPECT_EQ(dialog.PathEdit()->text(), "/chosen");
    dialog.NameEdit()->setText("db");
    dialog.accept();
    // With a path and a name given, the remaining defaults must pass: one analog output, and both
    // options on.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const CreateDbRequest request = dialog.Request();
    EXPECT_EQ(request.path, "/chosen");
    EXPECT_EQ(request.analogOutputs, 1);
    EXPECT_TRUE(request.longPositions && request.eventProtocolV2);
    // The service is global and this one is local, so it is detached before it goes out of scope.
    ui::SetMessageService(nullptr);
}

TEST(TypeChangeDialogTest, EndsOnlyThroughOkAndTellsTheChoice) {
    TypeChangeDialog dialog(nullptr);
    dialog.show();
    // Escape and the window's close button lead to reject in a Qt dialog, so it must leave this
    // one open.
    dialog.reject();
    EXPECT_TRUE(dialog.isVisible());
    dialog.StopWarningBox()->setChecked(true);
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
    // The choice stays readable after the dialog has closed, which is when a caller asks for it.
    EXPECT_TRUE(dialog.StopWarning());
}

} // namespace
} // namespace stationbase
