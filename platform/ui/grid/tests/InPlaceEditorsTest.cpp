#include "platform/ui/grid/InPlaceEditors.h"

#include "platform/ui/MessageService.h"
#include "platform/ui/grid/CGridCellCombo.h"
#include "platform/ui/grid/CGridCtrl.h"
#include "platform/ui/grid/CInPlaceEdit.h"
#include "platform/ui/grid/CInPlaceList.h"
#include "platform/ui/grid/GridClipboardText.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QPixmap>
#include <QTest>
#include <gtest/gtest.h>

namespace ui {

namespace {

// The pictures of a window, kept in the temporary folder for a person to look at.
void SaveForLooking(const QPixmap& picture, const QString& name) {
    picture.save(QDir::temp().filePath("velmor_" + name + ".png"));
}

// The grid window with its own editors: a grid of 3 rows and 3 columns of 60 × 24 pixels beside a fixed row and
// column, "r<row>c<col>" in every cell, in an active window.
class GridWindow : public ::testing::Test {
protected:
    void SetUp() override {
        SetMessageService(&messages);
        GridModel& model = grid.Model();
        model.SetRowCount(4);
        model.SetColumnCount(4);
        model.SetFixedRowCount(1);
        model.SetFixedColumnCount(1);
        for (int row = 0; row < 4; ++row) {
            model.SetRowHeight(row, 24);
            for (int col = 0; col < 4; ++col) {
                model.SetItemText(row, col, "r" + std::to_string(row) + "c" + std::to_string(col));
            }
        }
        for (int col = 0; col < 4; ++col) {
            model.SetColumnWidth(col, 60);
        }
        grid.SetReservedNames(reserved);
        grid.resize(320, 200);
        grid.show();
        grid.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
        grid.setFocus();
    }
    void TearDown() override {
        // An editor still open hands its text back to the grid as it goes.
        grid.EndEditing();
        SetMessageService(nullptr);
    }

    void Click(int row, int col) {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, grid.CellRect(row, col).center());
    }
    QWidget* Focus() const { return QApplication::focusWidget(); }

    const ReservedNameList reserved{{"программа"}, {"ва"}};
    ScriptedMessageService messages;
    CGridCtrl grid;
};

TEST_F(GridWindow, EditsInPlaceUnderTheCellsEditMode) {
    grid.Model().SetCellEditMode(2, 1, EditDigits);
    Click(2, 1);
    // A letter is refused as the first key of a digits cell: the editor opens empty.
    QTest::keyClick(&grid, Qt::Key_A);
    auto* editor = qobject_cast<CInPlaceEdit*>(Focus());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QString());
    QTest::keyClicks(editor, "4x2");
    SaveForLooking(grid.grab(), QStringLiteral("grid_editor"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(grid.Model().GetItemText(2, 1), "42");
    EXPECT_TRUE(grid.Model().GetModified(2, 1));
    // Escape gives the grid the text the editor opened with.
    QTest::keyClick(&grid, Qt::Key_F2);
    QTest::keyClicks(Focus(), "7");
    QTest::keyClick(Focus(), Qt::Key_Escape);
    EXPECT_EQ(grid.Model().GetItemText(2, 1), "42");
    EXPECT_EQ(Focus(), &grid);
}

TEST_F(GridWindow, AComboCellOpensItsListButNotWithReturn) {
    grid.Model().SetCellType(2, 2, [] { return std::make_unique<CGridCellCombo>(); });
    auto* combo = dynamic_cast<CGridCellCombo*>(grid.Model().GetCell(2, 2));
    ASSERT_NE(combo, nullptr);
    combo->SetOptions({"Вещ32", "Цел16", "r2c2 и другое"});
    Click(2, 2);
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_FALSE(grid.IsEditing());
    QTest::keyClick(&grid, Qt::Key_F2);
    auto* list = qobject_cast<CInPlaceList*>(grid.viewport()->findChild<CInPlaceList*>());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->currentText(), QStringLiteral("r2c2 и другое"));
    // Tab ends the list, and the editing goes on in the next cell.
    QTest::keyClick(list, Qt::Key_Tab);
    EXPECT_EQ(grid.Model().GetItemText(2, 2), "r2c2 и другое");
    EXPECT_EQ(grid.Model().GetFocusCell(), (CCellID{2, 3}));
    auto* next = qobject_cast<CInPlaceEdit*>(Focus());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->text(), QStringLiteral("r2c3"));
}

TEST_F(GridWindow, APasteThatBreaksAColumnsRuleChangesNothing) {
    grid.Model().SetDictionaryKind(DictionaryVariables);
    QApplication::clipboard()->setText(QStringLiteral("ва12"));
    Click(2, 1);
    QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid.Model().GetItemText(2, 1), "r2c1");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, RefusedPasteMessage);
}

} // namespace

} // namespace ui
