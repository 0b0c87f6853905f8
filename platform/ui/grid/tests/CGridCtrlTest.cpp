/*
 * Drives live grid widgets with synthetic mouse, key and wheel events and checks the outcome in
 * the model, in the notifications and in the painted pixels. Each test fills its grid through one
 * helper, and the expected positions and texts rest on the sizes and the text pattern that helper
 * sets. Pixel checks grab the viewport and sample points counted from a cell's rectangle, away
 * from its text. The editing tests open an editor by click or key, type into whichever widget then
 * has the focus and read the model once the edit has ended.
 */
#include "platform/ui/grid/CGridCtrl.h"

#include "platform/ui/MessageService.h"
#include "platform/ui/grid/CGridCellCombo.h"
#include "platform/ui/grid/GridCellPainter.h"
#include "platform/ui/grid/QtGridTextMetrics.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ui {

namespace {

constexpr int ColumnWidth = 60;
constexpr int RowHeight = 24;

// A grid of rows x cols with one fixed row and column, "r<row>c<col>" in every cell and fixed sizes, shown in a
// window of the given size.
void Fill(CGridCtrl& grid, int rows, int cols, int width = 320, int height = 200) {
    GridModel& model = grid.Model();
    // Drawing stays off while the cells are filled and comes on again before the grid is sized and
    // shown.
    grid.SetRedraw(false);
    model.SetRowCount(rows);
    model.SetColumnCount(cols);
    model.SetFixedRowCount(1);
    model.SetFixedColumnCount(1);
    for (int row = 0; row < rows; ++row) {
        model.SetRowHeight(row, RowHeight);
        for (int col = 0; col < cols; ++col)
            model.SetItemText(row, col, "r" + std::to_string(row) + "c" + std::to_string(col));
    }
    for (int col = 0; col < cols; ++col)
        model.SetColumnWidth(col, ColumnWidth);
    grid.SetRedraw(true, true);
    grid.resize(width, height);
    grid.show();
    // Delivers the pending show and resize events, so that positions and scroll bars are settled
    // before a test relies on them.
    QApplication::processEvents();
}

QImage Paint(CGridCtrl& grid) {
    // Grabbing the viewport and not the whole grid makes image positions the same as those of
    // CellRect, provided one image pixel stands for one widget pixel.
    return grid.viewport()->grab().toImage();
}

// The pictures the tests check pixels of, kept in the temporary folder for a person to look at.
void SaveForLooking(const QImage& image, const QString& name) {
    // The result is not looked at: a picture that cannot be written does not fail the test, and a
    // later run replaces the file of the same name.
    image.save(QDir::temp().filePath("velmor_" + name + ".png"));
}

// The middle of a cell in viewport pixels.
QPoint Centre(const CGridCtrl& grid, int row, int col) {
    return grid.CellRect(row, col).center();
}

TEST(CGridCtrl, PaintsTheGridLinesOfEachMode) {
    struct Case {
        int mode;
        bool vertical;
        bool horizontal;
    };
    const Case cases[] = {
        {GVL_NONE, false, false}, {GVL_HORZ, false, true}, {GVL_VERT, true, false}, {GVL_BOTH, true, true}};
    for (const Case& c : cases) {
        // A new grid for each mode, so no setting or painted state carries over from the mode
        // before.
        CGridCtrl grid;
        Fill(grid, 5, 4);
        grid.SetGridLines(c.mode);
        const QImage image = Paint(grid);
        SaveForLooking(image, QString("grid_lines_%1").arg(c.mode));
        // The expected colours are read from the model and not written out. The check tells a line
        // from a cell only while the two colours differ.
        const QColor line = ToQColor(grid.Model().Settings().gridLineColour);
        const QColor cell = ToQColor(grid.Model().GetDefaultCell(false, false)->GetBackClr());
        // The last pixel column of cell (2, 1), away from its text, and the last pixel row of cell (2, 2).
        const QRect first = grid.CellRect(2, 1);
        const QRect second = grid.CellRect(2, 2);
        // A cell's rectangle includes its grid lines: the vertical one is its last pixel column,
        // the horizontal one its last pixel row. The point lies three pixels below the top, so a
        // horizontal line cannot be mistaken for the vertical one.
        EXPECT_EQ(image.pixelColor(first.right(), first.top() + 3), c.vertical ? line : cell) << "mode " << c.mode;
        EXPECT_EQ(image.pixelColor(second.right() - 3, second.bottom()), c.horizontal ? line : cell)
            << "mode " << c.mode;
        // Inside the cell, away from its text, is the cell's own background.
        EXPECT_EQ(image.pixelColor(second.right() - 3, second.top() + 1), cell) << "mode " << c.mode;
    }
}

TEST(CGridCtrl, PaintsSelectionFocusHeadingsAndTheBackgroundBeyondTheCells) {
    CGridCtrl grid;
    Fill(grid, 3, 3, 400, 300);
    // Two cells of row 1 are selected and the second of them also takes the focus, so the plain
    // selected look and the focus frame can be checked side by side.
    grid.Model().SetSelectedRange({1, 1, 1, 2});
    grid.Model().SetFocusCell({1, 2});
    const QImage image = Paint(grid);
    SaveForLooking(image, "grid_selection");
    // Selection colours come from the widget's palette, unlike the cell and heading colours below,
    // which come from the model.
    const QColor highlight = grid.palette().color(QPalette::Highlight);
    const QRect selected = grid.CellRect(1, 1);
    EXPECT_EQ(image.pixelColor(selected.right() - 3, selected.top() + 2), highlight);
    // The focus cell is framed in its text colour.
    const QRect focus = grid.CellRect(1, 2);
    EXPECT_EQ(image.pixelColor(focus.center().x(), focus.top()), grid.palette().color(QPalette::HighlightedText));
    // Three pixels inside the frame the focus cell still has the selection's background.
    EXPECT_EQ(image.pixelColor(focus.right() - 3, focus.top() + 3), highlight);
    // A heading is drawn in the fixed cells' colour; right of the last column lies the grid's background.
    const QRect heading = grid.CellRect(0, 2);
    EXPECT_EQ(image.pixelColor(heading.right() - 4, heading.top() + 3),
              ToQColor(grid.Model().GetDefaultCell(true, false)->GetBackClr()));
    // Three columns of 60 pixels end at x = 180, so x = 200 lies beyond the cells but well inside
    // the window of 400.
    EXPECT_EQ(image.pixelColor(3 * ColumnWidth + 20, 10), ToQColor(grid.Model().Settings().gridBkColour));
}

TEST(CGridCtrl, ShadesTheValueCellOfAnArrayInTheVariableDictionary) {
    CGridCtrl grid;
    Fill(grid, 3, 6, 420, 200);
    grid.Model().SetDictionaryKind(DictionaryVariables);
    // The number in column 4 is what makes row 1 an array here; its value cell in column 3 is the
    // one expected to be shaded.
    grid.Model().SetItemText(1, 4, "3");
    // The picture checked is that of the second painting, so the shade has to be there after a
    // repeated paint too.
    Paint(grid);
    const QImage image = Paint(grid);
    const QRect value = grid.CellRect(1, 3);
    EXPECT_EQ(image.pixelColor(value.right() - 3, value.top() + 3), QColor(0xEB, 0xEB, 0xEB));
    // Row 2 still has the filler text "r2c4" in column 4, which is no number, so its value cell
    // keeps the default background.
    const QRect plain = grid.CellRect(2, 3);
    EXPECT_EQ(image.pixelColor(plain.right() - 3, plain.top() + 3),
              ToQColor(grid.Model().GetDefaultCell(false, false)->GetBackClr()));
}

TEST(CGridCtrl, TheScrollBarsFollowTheGeometry) {
    CGridCtrl grid;
    // Forty rows of 24 pixels make 960, far more than the window's 200, so a vertical bar is
    // needed.
    Fill(grid, 40, 4, 300, 200);
    EXPECT_TRUE(grid.verticalScrollBar()->isVisible());
    // The geometry must count with the area left beside the bars. If it used the whole window,
    // cells hidden behind a bar would pass for visible.
    EXPECT_EQ(grid.viewport()->width(), grid.Geometry().GetClientWidth());
    EXPECT_EQ(grid.viewport()->height(), grid.Geometry().GetClientHeight());
    // A step of the bar moves one whole row.
    grid.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // Row 0 is fixed, so scrolling starts with row 1 on top and one step brings up row 2. The bar
    // counts pixels, one row being 24.
    EXPECT_EQ(grid.Geometry().GetTopLeftNonFixedCell().row, 2);
    EXPECT_EQ(grid.verticalScrollBar()->value(), RowHeight);
    // Three wheel lines a notch.
    QWheelEvent wheel(QPointF(50, 50), grid.viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // The angle of -120 is one notch downwards. The top row goes from 2 to 2 + 3 = 5; four rows
    // are then scrolled away, so the bar stands at 4 * 24 = 96.
    QApplication::sendEvent(grid.viewport(), &wheel);
    EXPECT_EQ(grid.Geometry().GetTopLeftNonFixedCell().row, 5);
    EXPECT_EQ(grid.verticalScrollBar()->value(), 4 * RowHeight);
}

TEST(CGridCtrl, ClicksAndKeysSelectAndMoveTheFocus) {
    CGridCtrl grid;
    Fill(grid, 8, 4);
    // Connected after the grid is filled, so it records only what the input below causes.
    QSignalSpy notifications(&grid, &CGridCtrl::notify);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, Centre(grid, 2, 1));
    EXPECT_EQ(grid.Model().GetFocusCell(), CCellID(2, 1));
    ASSERT_FALSE(notifications.isEmpty());
    // The first value of the signal is the kind of notification. Only the last signal is compared,
    // so others may come before the click's.
    EXPECT_EQ(notifications.last().value(0).toInt(), int{NotifyClick});
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ShiftModifier, Centre(grid, 3, 2));
    // Shift keeps the cell clicked first as the anchor: from (2, 1) to (3, 2) the selection is a
    // block of two rows and two columns.
    EXPECT_EQ(grid.Model().GetSelectedCellRange(), CCellRange(2, 1, 3, 2));
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.Model().GetFocusCell(), CCellID(4, 2));
    // Without Shift the arrow starts from the focus cell (3, 2) and shrinks the selection to the
    // one cell it arrives at.
    EXPECT_EQ(grid.Model().GetSelectedCellRange(), CCellRange(4, 2, 4, 2));
    QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
    // The anchor stays at (4, 2) while the focus goes down to row 5.
    EXPECT_EQ(grid.Model().GetSelectedCellRange(), CCellRange(4, 2, 5, 2));
    // Tab on the last column goes on in the next row, and stays in the grid.
    QTest::keyClick(&grid, Qt::Key_Tab);
    QTest::keyClick(&grid, Qt::Key_Tab);
    // From (5, 2) the first Tab reaches the last column at (5, 3). The second wraps to column 1 of
    // row 6, because column 0 is fixed and cannot take the focus.
    EXPECT_EQ(grid.Model().GetFocusCell(), CCellID(6, 1));
    EXPECT_TRUE(grid.hasFocus());
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid.Model().GetFocusCell(), CCellID(7, 3));
}

TEST(CGridCtrl, AHeadingClickSortsAndASecondOneReverses) {
    CGridCtrl grid;
    Fill(grid, 4, 3);
    // Has to be switched on before the click for the heading to sort.
    grid.Model().Settings().sortOnClick = true;
    grid.Model().SetItemText(1, 2, "b");
    grid.Model().SetItemText(2, 2, "A");
    grid.Model().SetItemText(3, 2, "c");
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, Centre(grid, 0, 2));
    // The order is now A, b, c in rows 1 to 3. The heading in row 0 takes no part; its text "r0c2"
    // would otherwise have ended up below "c".
    EXPECT_EQ(grid.Model().GetItemText(1, 2), "A");
    EXPECT_EQ(grid.Model().GetItemText(3, 2), "c");
    SaveForLooking(Paint(grid), "grid_sorted");
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, Centre(grid, 0, 2));
    // The same heading again turns the order round, which puts c on top, and the model remembers
    // the direction.
    EXPECT_EQ(grid.Model().GetItemText(1, 2), "c");
    EXPECT_FALSE(grid.Model().GetSortAscending());
}

TEST(CGridCtrl, AColumnBorderDraggedByTheMouseSizesTheColumn) {
    struct Case {
        int offset;
        bool sized;
    };
    // The border can be caught up to three pixels to its right; at four the press belongs to the
    // next column and no width changes.
    for (const Case c : {Case{3, true}, Case{4, false}}) {
        CGridCtrl grid;
        Fill(grid, 4, 4);
        // The right edge of column 1: the fixed column and column 1 take 60 pixels each, so it
        // lies at x = 120.
        const int border = 2 * ColumnWidth;
        const QPoint press(border + c.offset, RowHeight / 2);
        // The pointer hovers over the spot before the button goes down, as a real mouse would.
        QTest::mouseMove(grid.viewport(), press);
        QTest::mousePress(grid.viewport(), Qt::LeftButton, Qt::NoModifier, press);
        QTest::mouseMove(grid.viewport(), press + QPoint(25, 0));
        QTest::mouseRelease(grid.viewport(), Qt::LeftButton, Qt::NoModifier, press + QPoint(25, 0));
        // The border goes to where the pointer is let go and does not keep the distance of the
        // press. With offset 3 that is 120 + 3 + 25 = 148, and less the column's start at 60 the
        // width is 88.
        EXPECT_EQ(grid.Model().GetColumnWidth(1), c.sized ? ColumnWidth + 25 + c.offset : ColumnWidth)
            << "offset " << c.offset;
    }
}

// An editor of a derived grid: a line edit that hands its text back on Return or when it loses the focus.
class LineEditor : public QLineEdit {
public:
    // Parented to the viewport, so the rectangle, which is in viewport pixels, can be used as it
    // is, and the editor goes with the grid at the latest.
    LineEditor(CGridCtrl& grid, CCellID cell, const QRect& rect, unsigned character)
        : QLineEdit(grid.viewport()), grid_(grid), cell_(cell) {
        setGeometry(rect);
        // The character tells how the editing began: the mouse button's code keeps the cell's
        // text, and other codes are taken as a typed character that replaces it.
        setText(character == VK_LBUTTON ? QString::fromUtf8(grid.Model().GetItemText(cell.row, cell.col).data())
                                        : QString(QChar(static_cast<char16_t>(character))));
        show();
        setFocus();
    }

protected:
    // Return is kept from the line edit and ends the editing; other keys edit the text as usual.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return)
            Finish(VK_RETURN);
        else
            QLineEdit::keyPressEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        // Key 0 tells the grid that no key ended the edit.
        Finish(0);
    }

private:
    void Finish(unsigned key) {
        if (finished_)
            return;
        // Must be set before hide(): hiding the focused editor takes its focus away, which runs
        // focusOutEvent and comes back here. Without the flag the grid would be told twice.
        finished_ = true;
        hide();
        // Deletion has to wait for the event loop, because this runs inside the editor's own event
        // handler and text() is still read below.
        deleteLater();
        grid_.OnEndInPlaceEdit(cell_.row, cell_.col, text().toStdString(), key);
    }
    CGridCtrl& grid_;
    CCellID cell_;
    bool finished_ = false;
};

TEST(CGridCtrl, EditsInPlaceThroughTheEditorOfADerivedGrid) {
    CGridCtrl grid;
    Fill(grid, 4, 3);
    // Collects the cells the grid wants an editor for, so the test can tell a request from an
    // editor that was merely open already.
    std::vector<CCellID> asked;
    grid.SetEditorFactory([&](CGridCtrl& owner, CCellID cell, const QRect& rect, unsigned character) {
        asked.push_back(cell);
        return new LineEditor(owner, cell, rect, character);
    });
    QSignalSpy notifications(&grid, &CGridCtrl::notify);
    // The first click only moves the focus to the cell; the second, on the cell that has the
    // focus, opens the editor.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, Centre(grid, 2, 1));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, Centre(grid, 2, 1));
    ASSERT_EQ(asked, (std::vector<CCellID>{{2, 1}}));
    ASSERT_TRUE(grid.IsEditing());
    EXPECT_TRUE(grid.Model().IsItemEditing(2, 1));
    QWidget* editor = QApplication::focusWidget();
    // Guards the typing below: if the grid still had the focus, the keys would go to the grid and
    // not to an editor.
    ASSERT_NE(editor, &grid);
    QTest::keyClicks(editor, "!");
    QTest::keyClick(editor, Qt::Key_Return);
    // The text was "r2c1" and the typed mark is added at its end. The model has it as soon as
    // Return is handled, with no event loop in between.
    EXPECT_EQ(grid.Model().GetItemText(2, 1), "r2c1!");
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_FALSE(grid.Model().IsItemEditing(2, 1));
    EXPECT_TRUE(grid.Model().GetModified(2, 1));
    EXPECT_EQ(notifications.last().value(0).toInt(), int{NotifyEndEdit});
    // A typed letter opens the editor with the letter alone; read-only cells open none.
    QTest::keyClick(&grid, Qt::Key_X);
    ASSERT_TRUE(grid.IsEditing());
    // Looked up anew, because the first editor is finished and this one is another widget.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(grid.Model().GetItemText(2, 1), "x");
    // The bit is added to the state already there, so the cell's other flags stay set.
    grid.Model().SetItemState(2, 1, grid.Model().GetItemState(2, 1) | CellReadOnly);
    QTest::keyClick(&grid, Qt::Key_F2);
    EXPECT_FALSE(grid.IsEditing());
    // One request from the mouse and one from the letter. F2 on the read-only cell must not even
    // reach the factory.
    EXPECT_EQ(asked.size(), 2u);
}

TEST(CGridCtrl, EditsInPlaceWithItsOwnEditor) {
    CGridCtrl grid;
    Fill(grid, 4, 3);
    QSignalSpy notifications(&grid, &CGridCtrl::notify);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, Centre(grid, 2, 1));
    // No factory is set here, so the grid falls back on the editor it brings along.
    QTest::keyClick(&grid, Qt::Key_F2);
    ASSERT_TRUE(grid.IsEditing());
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, &grid);
    // End drops any selection and puts the cursor behind the text, so the x is appended and does
    // not replace anything.
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, "x");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(grid.Model().GetItemText(2, 1), "r2c1x");
    EXPECT_FALSE(grid.IsEditing());
    // The focus has to come back to the grid, or the next key would not reach it when a person
    // types.
    EXPECT_TRUE(grid.hasFocus());
    EXPECT_EQ(notifications.last().value(0).toInt(), int{NotifyEndEdit});
    // Ctrl with Down ends the edit and goes on in the cell below, opened with its own text.
    QTest::keyClick(&grid, Qt::Key_F2);
    ASSERT_TRUE(grid.IsEditing());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(grid.Model().GetFocusCell(), CCellID(3, 1));
    // The editor open now belongs to row 3, so it must be asked for again through the focus.
    ASSERT_TRUE(grid.IsEditing());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    // Return without typing writes back the cell's own text. An arrow key that arrived as a
    // character would show here.
    EXPECT_EQ(grid.Model().GetItemText(3, 1), "r3c1");
}

TEST(CGridCtrl, CopiesAndPastesThroughTheClipboardWithTheKeys) {
    ScriptedMessageService messages;
    // Messages go to the scripted service for the length of the test. The service is a local, so
    // it has to be taken out again at the end.
    SetMessageService(&messages);
    CGridCtrl grid;
    Fill(grid, 5, 4);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, Centre(grid, 1, 1));
    // Together with the click before it this selects (1, 1) and (1, 2), a block one row high and
    // two columns wide.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ShiftModifier, Centre(grid, 1, 2));
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, Centre(grid, 3, 2));
    QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    // The block is laid down from the focus cell: its two columns land in (3, 2) and (3, 3), and
    // row 4 below is not touched.
    EXPECT_EQ(grid.Model().GetItemText(3, 2), "r1c1");
    EXPECT_EQ(grid.Model().GetItemText(3, 3), "r1c2");
    EXPECT_EQ(grid.Model().GetItemText(4, 2), "r4c2");
    // A read-only cell is not pasted over.
    grid.Model().SetItemState(4, 3, grid.Model().GetItemState(4, 3) | CellReadOnly);
    // Pasting the same two cells from (4, 2) would reach (4, 3), the one made read-only above.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, Centre(grid, 4, 2));
    QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(grid.Model().GetItemText(4, 3), "r4c3");
    SetMessageService(nullptr);
}

TEST(CGridCtrl, ATitleTipShowsTheWholeTextOfACutCell) {
    CGridCtrl grid;
    Fill(grid, 4, 3);
    grid.Model().SetItemText(2, 1, "a text far too long for a column of sixty pixels");
    grid.activateWindow();
    // Stops here if the window does not become active, since the hovering below would then prove
    // nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    // The tip is a top-level window of its own and is looked for by class name, so the test does
    // not need its header or a pointer to it.
    const auto tipShown = [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->inherits("ui::CTitleTip") && widget->isVisible())
                return true;
        return false;
    };
    // The short text "r1c1" fits into its column, so hovering over it brings no tip.
    QTest::mouseMove(grid.viewport(), Centre(grid, 1, 1));
    EXPECT_FALSE(tipShown());
    QTest::mouseMove(grid.viewport(), Centre(grid, 2, 1));
    EXPECT_TRUE(tipShown());
    // A key on the grid takes it away.
    QTest::keyClick(&grid, Qt::Key_Shift);
    // Shift alone moves no focus and changes no text, so it is the key press itself that hides the
    // tip.
    EXPECT_FALSE(tipShown());
}

TEST(CGridCtrl, ACombosButtonIsPaintedOnlyWhenTheCellCanBeEditedAndIsNot) {
    struct Case {
        const char* name;
        bool gridEditable;
        bool cellReadOnly;
        bool editing;
        bool button;
    };
    // The button needs an editable grid, a cell that is not read-only and no editing in progress;
    // each of the last three rows breaks just one of these conditions.
    const Case cases[] = {
        {"editable", true, false, false, true},
        {"read-only grid", false, false, false, false},
        {"read-only cell", true, true, false, false},
        {"being edited", true, false, true, false},
    };
    for (const Case& c : cases) {
        CGridCtrl grid;
        Fill(grid, 4, 3);
        GridModel& model = grid.Model();
        model.SetCellType(2, 1, [] { return std::make_unique<CGridCellCombo>(); });
        // One letter keeps the text at the left, clear of the corner where the button is looked
        // for.
        model.SetItemText(2, 1, "W");
        model.Settings().editable = c.gridEditable;
        if (c.cellReadOnly)
            model.SetItemState(2, 1, model.GetItemState(2, 1) | CellReadOnly);
        // Puts the cell into its editing state directly, without opening an editor that would
        // cover what is painted.
        if (c.editing)
            model.GetCell(2, 1)->BeginEdit();
        grid.viewport()->update();
        const QImage image = Paint(grid);
        // The number in the name is the case's index. It works only because c is a reference into
        // the array; a copy would have an unrelated address.
        SaveForLooking(image, QString("grid_combo_%1").arg(&c - cases));
        const QRect cell = grid.CellRect(2, 1);
        const QColor background = ToQColor(model.GetDefaultCell(false, false)->GetBackClr());
        // The button's width follows the style's scroll bar, so the corner searched is as wide as
        // that in whatever style runs the test.
        const int extent = grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        // Reports whether a pixel in the area differs from the background. That finds a button or
        // a text without knowing how the style or font draws it.
        const auto drawnIn = [&](const QRect& area) {
            for (int x = area.left(); x <= area.right(); ++x)
                for (int y = area.top(); y <= area.bottom(); ++y)
                    if (image.pixelColor(x, y) != background)
                        return true;
            return false;
        };
        // The button's corner of the cell, short of the grid lines; the short text stays far from it.
        EXPECT_EQ(
            drawnIn(QRect(QPoint(cell.right() - extent + 1, cell.top()), QPoint(cell.right() - 1, cell.bottom() - 1))),
            c.button)
            << c.name;
        // A combo being edited lies under its list and shows no text.
        EXPECT_EQ(drawnIn(QRect(cell.left() + 1, cell.top() + 1, 20, cell.height() - 3)), !c.editing) << c.name;
    }
}

TEST(CGridCtrl, TheDefaultCellsFollowTheWindowsFont) {
    CGridCtrl grid;
    Fill(grid, 4, 3);
    // This cell gets a font of its own before the change, to show that only cells without one
    // follow the window.
    grid.Model().SetItemFont(3, 2, GridFont{"DejaVu Serif", -9});
    const int oldHeight = grid.Model().GetDefaultCell(false, false)->GetHeight();
    QFont larger(QStringLiteral("DejaVu Sans"));
    // Thirty pixels, so that the default cells clearly need more height than before.
    larger.setPixelSize(30);
    grid.setFont(larger);
    const GridFont expected = QtGridTextMetrics::FromQFont(larger);
    // There is a separate default cell for each of the four pairings of fixed and ordinary rows
    // and columns, and each must take the new font.
    for (const bool fixedRow : {false, true})
        for (const bool fixedCol : {false, true})
            EXPECT_EQ(*grid.Model().GetDefaultCell(fixedRow, fixedCol)->GetFont(), expected) << fixedRow << fixedCol;
    // An ordinary cell without its own font reports that of its default cell.
    EXPECT_EQ(*grid.Model().GetItemFont(2, 1), expected);
    EXPECT_EQ(*grid.Model().GetItemFont(3, 2), (GridFont{"DejaVu Serif", -9}));
    EXPECT_GT(grid.Model().GetDefaultCell(false, false)->GetHeight(), oldHeight);
    // A row added now is as high as the new font needs.
    const int row = grid.Model().InsertRow("");
    // A row's height is taken from the default cell of the fixed row, hence the first argument.
    EXPECT_EQ(grid.Model().GetRowHeight(row), grid.Model().GetDefaultCell(true, false)->GetHeight());
}

TEST(CGridCtrl, SavesItsTextsAndLoadsThemBackEndingAnOpenEditorFirst) {
    // The folder and the file in it are removed when this goes out of scope.
    QTemporaryDir folder;
    const std::string path = folder.filePath("grid.csv").toStdString();
    CGridCtrl saved;
    Fill(saved, 30, 3);
    ASSERT_TRUE(saved.SaveToFile(path));

    CGridCtrl grid;
    // Smaller than the saved grid in both directions, so loading has to add rows and a column. Its
    // three rows take 72 pixels, which is why no bar shows yet.
    Fill(grid, 3, 2);
    EXPECT_FALSE(grid.verticalScrollBar()->isVisible());
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, Centre(grid, 2, 1));
    QTest::keyClick(&grid, Qt::Key_F2);
    ASSERT_TRUE(grid.IsEditing());
    // Leaves an unfinished edit in (2, 1), a cell the loaded file also fills.
    QTest::keyClicks(QApplication::focusWidget(), "edited");
    ASSERT_TRUE(grid.LoadFromFile(path));
    EXPECT_FALSE(grid.IsEditing());
    // Gives a late focus change of the old editor its chance to write before the texts are
    // compared. If the edit ended after loading, "edited" would turn up in (2, 1).
    grid.setFocus();
    QApplication::processEvents();
    ASSERT_EQ(grid.Model().GetRowCount(), 30);
    ASSERT_EQ(grid.Model().GetColumnCount(), 3);
    for (int row = 0; row < 30; ++row)
        for (int col = 0; col < 3; ++col)
            EXPECT_EQ(grid.Model().GetItemText(row, col), "r" + std::to_string(row) + "c" + std::to_string(col));
    // The loaded rows are more than the window shows.
    EXPECT_TRUE(grid.verticalScrollBar()->isVisible());
}

} // namespace

} // namespace ui
