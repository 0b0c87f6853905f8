/*
 * Tests the drop-down list that edits a combo cell, first by itself in a plain window and then
 * through the function that picks an editor for a cell of a grid model. The window must be active
 * and the ends of editing are collected in a list, from which the tests read text, cell and ending
 * key. The factory tests also follow the cell's editing mark, which is set on opening and cleared
 * on ending. The last test passes an ended edit through the keyboard logic and opens the next
 * editor from its answer.
 */
#include "platform/ui/grid/CInPlaceList.h"

#include "platform/ui/grid/CGridCellCombo.h"
#include "platform/ui/grid/GridGeometry.h"
#include "platform/ui/grid/GridKeyboard.h"
#include "platform/ui/grid/InPlaceEditors.h"
#include "platform/ui/grid/tests/GridTestSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

namespace ui {

namespace {

// The order matters: an empty pick-only field shows the first option, and one step down from it is
// the second.
const std::vector<std::string> TypeNames = {"Вещ32", "Цел16", "Лог"};

class ListWindow : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(300, 200);
        window.setFocusPolicy(Qt::StrongFocus);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    CInPlaceList* Open(int style, const QString& text, EditStart start = EditStart::Mouse, char32_t typed = 0,
                       const std::vector<std::string>& options = TypeNames) {
        // The window owns the list, so the raw pointer is good until the list ends and is deleted.
        auto* list = new CInPlaceList(&window, {10, 10, 80, 20}, style, 1, 2, options, text, start, typed);
        QObject::connect(list, &CInPlaceList::EditEnded, [this](const GridDispInfo& info) { ended.push_back(info); });
        return list;
    }

    QWidget window;
    std::vector<GridDispInfo> ended;
};

struct ListCase {
    const char* name;
    int style;
    QString text;
    EditStart start;
    char32_t typed;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::string result;
    unsigned lastKey;
};

class ListEditing : public ListWindow, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ListEditing, EndsWithTheFieldsTextAndTheKey) {
    const ListCase& c = GetParam();
    // Turns null once the list is deleted, which is checked below.
    QPointer<CInPlaceList> list = Open(c.style, c.text, c.start, c.typed);
    QTest::keyClick(list, c.key, c.modifiers);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].text, c.result);
    EXPECT_EQ(ended[0].lastKey, c.lastKey);
    EXPECT_EQ(ended[0].row, 1);
    EXPECT_EQ(ended[0].col, 2);
    // Carries out the deletion the list asked for when it ended. Going away must not report a
    // second end.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(list.isNull());
    EXPECT_EQ(ended.size(), 1u);
}

// A text that begins an option is completed to it, so "цел" ends as "Цел16", while "Стр" begins
// none and is kept in both styles. A typed key replaces the text, but Escape returns the original
// "вещ" and not the completed option. An empty pick-only cell ends as "Вещ32" with Tab and stays
// empty with Escape. Unlike in the text editor, Tab ends the editing here and is handed on.
INSTANTIATE_TEST_SUITE_P(Lists, ListEditing,
                         ::testing::Values(
                             // The first option the text begins, ignoring case.
                             ListCase{"PrefixPicksTheOption", CBS_DROPDOWN, "цел", EditStart::Mouse, 0, Qt::Key_Return,
                                      Qt::NoModifier, "Цел16", VK_RETURN},
                             ListCase{"UnknownTextStays", CBS_DROPDOWN, "Стр", EditStart::Mouse, 0, Qt::Key_Tab,
                                      Qt::NoModifier, "Стр", VK_TAB},
                             ListCase{"TypedKeyReplacesTheText", CBS_DROPDOWN, "Лог", EditStart::TypedCharacter, U'x',
                                      Qt::Key_Return, Qt::NoModifier, "x", VK_RETURN},
                             ListCase{"EscapeRestores", CBS_DROPDOWN, "вещ", EditStart::TypedCharacter, U'q',
                                      Qt::Key_Escape, Qt::NoModifier, "вещ", VK_ESCAPE},
                             ListCase{"CtrlDownHandsTheKeyOn", CBS_DROPDOWNLIST, "Лог", EditStart::Mouse, 0,
                                      Qt::Key_Down, Qt::ControlModifier, "Лог", VK_DOWN},
                             ListCase{"PickOnlyList", CBS_DROPDOWNLIST, "в", EditStart::Mouse, 0, Qt::Key_Return,
                                      Qt::NoModifier, "Вещ32", VK_RETURN},
                             // An empty cell ends with the option its field shows.
                             ListCase{"PickOnlyListOfAnEmptyCell", CBS_DROPDOWNLIST, "", EditStart::Mouse, 0,
                                      Qt::Key_Tab, Qt::NoModifier, "Вещ32", VK_TAB},
                             ListCase{"EscapeLeavesAnEmptyCellEmpty", CBS_DROPDOWNLIST, "", EditStart::Mouse, 0,
                                      Qt::Key_Escape, Qt::NoModifier, "", VK_ESCAPE},
                             ListCase{"AnUnknownTypeOfAPickOnlyListStays", CBS_DROPDOWNLIST, "Стр", EditStart::Mouse, 0,
                                      Qt::Key_Return, Qt::NoModifier, "Стр", VK_RETURN}),
                         [](const ::testing::TestParamInfo<ListCase>& info) { return info.param.name; });

TEST_F(ListWindow, TheListDropsAtTheWidthOfItsWidestOptionUpToALimit) {
    CInPlaceList* shortList = Open(CBS_DROPDOWN, "");
    const QFontMetrics metrics(shortList->font());
    // The width is the sum of the widest option, a scroll bar and one digit as margin, measured in
    // the list's own font.
    EXPECT_EQ(shortList->GetDropWidth(), metrics.horizontalAdvance(QStringLiteral("Вещ32")) +
                                             shortList->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                                             metrics.horizontalAdvance(QStringLiteral("0")));
    EXPECT_TRUE(shortList->view()->isVisible());
    // Ended before the second list opens, so the two do not compete for the focus.
    shortList->EndEdit();
    // A hundred wide letters go past the limit, so the width is cut to the maximum.
    CInPlaceList* longList = Open(CBS_DROPDOWN, "", EditStart::Mouse, 0, {std::string(100, 'W')});
    EXPECT_EQ(longList->GetDropWidth(), CInPlaceList::MaxDropWidth);
}

TEST_F(ListWindow, TheFieldOfAnEmptyPickOnlyCellShowsTheOptionItEndsWith) {
    CInPlaceList* list = Open(CBS_DROPDOWNLIST, "");
    EXPECT_EQ(list->currentText(), QStringLiteral("Вещ32"));
    list->EndEdit();
    // Without a key or a choice the shown option still becomes the cell's text, so what the user
    // sees is what gets stored.
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].text, "Вещ32");
}

TEST_F(ListWindow, ReturnInTheDroppedListTakesTheOptionAndEnds) {
    CInPlaceList* list = Open(CBS_DROPDOWN, "Вещ32");
    bool picked = false;
    QObject::connect(list, &CInPlaceList::OptionPicked, [&picked] { picked = true; });
    ASSERT_TRUE(list->view()->isVisible());
    // The keys go to the dropped view and not to the field, because the view is what handles them
    // while it is open. Down moves from the first option to the second.
    QTest::keyClick(list->view(), Qt::Key_Down);
    QTest::keyClick(list->view(), Qt::Key_Return);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].text, "Цел16");
    EXPECT_EQ(ended[0].lastKey, VK_RETURN);
    EXPECT_FALSE(list->view()->isVisible());
    // The pick is announced by a signal of its own, besides the end of editing.
    EXPECT_TRUE(picked);
}

class EditorFactory : public ListWindow {
protected:
    void SetUp() override {
        ListWindow::SetUp();
        gridtest::FillGrid(grid, 3, 3);
        grid.SetCellType(1, 2, [] { return std::make_unique<CGridCellCombo>(); });
        auto* combo = dynamic_cast<CGridCellCombo*>(grid.GetCell(1, 2));
        // Checked before use: if the cell had not become a combo, the cast would give null and
        // setting the options would crash.
        ASSERT_NE(combo, nullptr);
        combo->SetOptions(TypeNames);
        grid.SetCellEditMode(1, 1, EditDigits);
    }
    // As the grid window must: an editor still open ends as it goes, and its end handler needs the grid.
    void TearDown() override { qDeleteAll(window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)); }
    QWidget* Open(int row, int col, unsigned firstKey) {
        // Opens through the same function for both kinds of cell; the kind of cell and the first
        // key decide which editor comes back, or none.
        return OpenInPlaceEditor(&window, grid, row, col, {10, 10, 80, 20}, firstKey, NoReservedNames(),
                                 [this](const GridDispInfo& info) { ended.push_back(info); });
    }

    // A member of the derived fixture, so it is destroyed before the window in the base class.
    // That is why open editors are deleted in TearDown and not left to the window.
    GridModel grid;
};

TEST_F(EditorFactory, AComboCellOpensAListAndNoneWithReturn) {
    // Return on a combo cell opens nothing and must not leave the cell marked as being edited.
    EXPECT_EQ(Open(1, 2, VK_RETURN), nullptr);
    EXPECT_FALSE(grid.IsItemEditing(1, 2));
    auto* list = qobject_cast<CInPlaceList*>(Open(1, 2, VK_LBUTTON));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(grid.IsItemEditing(1, 2));
    list->EndEdit();
    EXPECT_FALSE(grid.IsItemEditing(1, 2));
    ASSERT_EQ(ended.size(), 1u);
    // The filler text begins none of the options, so it comes back unchanged.
    EXPECT_EQ(ended[0].text, "r1c2");
}

TEST_F(EditorFactory, AnOrdinaryCellOpensAnEditorOfItsEditMode) {
    auto* editor = qobject_cast<CInPlaceEdit*>(Open(1, 1, U'a'));
    ASSERT_NE(editor, nullptr);
    // The letter replaces the cell's text but is refused by the digits mode, so the editor starts
    // empty and not with "r1c1".
    EXPECT_EQ(editor->text(), QString());
    EXPECT_TRUE(grid.IsItemEditing(1, 1));
    QTest::keyClicks(editor, "12");
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].text, "12");
    EXPECT_FALSE(grid.IsItemEditing(1, 1));
}

// Ctrl with an arrow ends the editor; the grid moves on with the key and opens the next cell's editor, which shows
// that cell's text and types nothing (the arrow's code would otherwise arrive as a character).
TEST_F(EditorFactory, CtrlArrowCarriesTheEditingOnWithTheNextCellsText) {
    GridGeometry geometry(grid);
    geometry.SetWindowSize(300, 200);
    GridKeyboard keyboard(grid, geometry);
    // The keyboard moves on from the focus cell, so it has to be the one being edited.
    grid.SetFocusCell({1, 1});
    QTest::keyClick(Open(1, 1, VK_LBUTTON), Qt::Key_Down, Qt::ControlModifier);
    ASSERT_EQ(ended.size(), 1u);
    // Hands on the reported end, ending key included; from that key the keyboard works out the
    // move and asks for another edit.
    const GridKeyResult result =
        keyboard.OnEndInPlaceEdit(ended[0].row, ended[0].col, ended[0].text, ended[0].lastKey, {false, true});
    ASSERT_EQ(result.command, GridCommand::Edit);
    const CCellID next = grid.GetFocusCell();
    ASSERT_NE(next, (CCellID{1, 1}));
    // The character from the answer is passed on as the first key, and it must be one that opens
    // the editor with the cell's text and types nothing.
    auto* editor = qobject_cast<CInPlaceEdit*>(Open(next.row, next.col, result.editCharacter));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text().toStdString(), grid.GetItemText(next.row, next.col));
}

} // namespace

} // namespace ui
