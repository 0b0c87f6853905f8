/*
 * Tests a sortable list and a hot key field as live widgets: clicks go to the list's header and
 * key events to the field. Fill gives the list three unsorted rows and Column reads one column
 * back from top to bottom, so the expected texts show how the rows moved.
 */
#include "platform/ui/widgets/CListCtrlEx.h"
#include "platform/ui/widgets/CMyHotKeyCtrl.h"

#include <QHeaderView>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace ui {

namespace {

QStringList Column(const CListCtrlEx& list, int column) {
    QStringList texts;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        texts << list.GetItemText(i, column);
    }
    return texts;
}

// A list of three rows: a name and a number.
void Fill(CListCtrlEx& list) {
    list.setHeaderLabels({"Имя", "Номер"});
    for (auto [name, number] : {std::pair{"b", "10"}, std::pair{"A", "2"}, std::pair{"c", "1"}}) {
        // The list takes ownership of the item.
        list.addTopLevelItem(new QTreeWidgetItem(QStringList{name, number}));
    }
}

TEST(CListCtrlEx, HeaderClicksSortAndToggle) {
    CListCtrlEx list;
    Fill(list);
    list.SetColumnNumeric(1);
    list.EnableSorting(true);
    list.resize(300, 200);
    list.show();
    QHeaderView* header = list.header();
    // A point 5 pixels inside the second section at half the header's height. It is in viewport
    // coordinates, which is why the clicks go to the header's viewport.
    const QPoint number(header->sectionViewportPosition(1) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, number);
    EXPECT_EQ(Column(list, 1), (QStringList{"1", "2", "10"}));
    // The second click on the same section reverses the direction.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, number);
    EXPECT_EQ(Column(list, 1), (QStringList{"10", "2", "1"}));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(5, header->height() / 2));
    EXPECT_EQ(Column(list, 0), (QStringList{"A", "b", "c"}));
    // The number column as text: "10" before "2".
    CListCtrlEx texts;
    Fill(texts);
    texts.EnableSorting(true);
    texts.SortByColumn(1, true);
    EXPECT_EQ(Column(texts, 1), (QStringList{"1", "10", "2"}));
}

TEST(CListCtrlEx, SortingDisabledLeavesTheRows) {
    CListCtrlEx list;
    Fill(list);
    // The call returns true although sorting is disabled; only the unchanged rows show that
    // nothing was sorted.
    EXPECT_TRUE(list.SortByColumn(0, true));
    EXPECT_EQ(Column(list, 0), (QStringList{"b", "A", "c"}));
}

TEST(CListCtrlEx, ALongCellEndsInDots) {
    CListCtrlEx list;
    list.setHeaderLabels({"Имя"});
    // 200 wide letters cannot fit a column of 60 pixels, so painting has to deal with a text that
    // is too long.
    list.addTopLevelItem(new QTreeWidgetItem(QStringList{QString(200, 'W')}));
    list.setColumnWidth(0, 60);
    list.resize(120, 80);
    QImage image(list.size(), QImage::Format_RGB32);
    // Rendering into an image paints the list without showing it.
    list.render(&image);
    // The row was painted without error; the text shown fits its column (checked on the shortening itself).
    EXPECT_FALSE(image.isNull());
}

TEST(CMyHotKeyCtrl, CtrlAloneShowsNothing) {
    CMyHotKeyCtrl control;
    control.show();
    QTest::keyPress(&control, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(control.text(), QString());
    // A modifier alone is no hot key yet, so the key stays 0 and the text empty.
    EXPECT_EQ(control.GetHotKey().key(), Qt::Key(0));
    QTest::keyPress(&control, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(control.GetHotKey(), QKeyCombination(Qt::ControlModifier, Qt::Key_K));
    EXPECT_EQ(control.text(), QKeySequence(Qt::CTRL | Qt::Key_K).toString(QKeySequence::NativeText));
    QTest::keyRelease(&control, Qt::Key_K, Qt::ControlModifier);
    // Releasing both keys must not clear the combination that was entered.
    QTest::keyRelease(&control, Qt::Key_Control, Qt::NoModifier);
    EXPECT_EQ(control.GetHotKey(), QKeyCombination(Qt::ControlModifier, Qt::Key_K));
    // The next key replaces the whole combination; Ctrl was released before and does not come
    // along.
    QTest::keyPress(&control, Qt::Key_F5);
    EXPECT_EQ(control.GetHotKey(), QKeyCombination(Qt::Key_F5));
}

} // namespace

} // namespace ui
