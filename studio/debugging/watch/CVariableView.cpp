/*
 * Runs a watch grid between its document, which holds the names, and the debugged program, whose
 * values come through that document. Load lays out the names and ShowValues fills the other cells,
 * reading many rows at once. Edits arrive as grid notifications or commands and end in tidying:
 * rows without a name go, one empty row stays for typing, and the rows are numbered again. Focus,
 * resizing and scrolling trigger refreshes as well. The host's value-refresh flag decides whether
 * a refresh colours what changed, and bulkEditing_ holds back the per-cell handling while several
 * cells are emptied.
 */
#include "studio/debugging/watch/CVariableView.h"

#include "platform/ui/CommandRegistry.h"
#include "platform/ui/StandardCommandIds.h"
#include "platform/ui/grid/QtGridTextMetrics.h"
#include "studio/debugging/watch/CVariableComponent.h"
#include "studio/debugging/watch/CVariableDoc.h"
#include "studio/debugging/watch/WatchCommands.h"
#include "studio/debugging/watch/WatchGridModel.h"
#include "studio/debugging/watch/WatchPaneHost.h"
#include "studio/shell/CKeyWordsStore.h"
#include "studio/shell/WatchValueText.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTimerEvent>
#include <utility>

namespace studio {

namespace {

using ui::CCellID;
namespace Command = ui::StandardCommandId;

constexpr ui::COLORREF Red = ui::RGB(255, 0, 0);
constexpr ui::COLORREF Black = ui::RGB(0, 0, 0);
// Milliseconds between the ticks that let a scroll ask for values again.
constexpr int RefreshTick = 50;

// Both tables are indexed by the column constants, so they keep five entries each in the order
// NumberColumn to ValueColumn, the count Load sets.
const char* const Headers[] = {"№", "Имя", "Индекс", "Тип", "Значение"};
constexpr int Widths[] = {25, 200, 50, 50, 200};

// Comparing as QString folds the case of Cyrillic letters too, which a byte comparison of the
// UTF-8 text would not.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

// The name in a text pasted or dropped in: without leading blanks, up to the first of the ends.
std::string NameIn(const std::string& text, const char* ends) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    // With the dropped ends, "  Speed rpm" starts at 2 and ends at 7, giving the 5 letters
    // "Speed"; with the pasted ends it gives "Speed rpm". When no end is found the length exceeds
    // the text and substr takes the rest. A text whose first non-blank is a tab gives an empty
    // name.
    return text.substr(first, text.find_first_of(ends, first) - first);
}

// A pasted text keeps its blanks inside: it ends only at a tab or a line end. A dropped one ends at a blank too.
constexpr const char* PastedNameEnds = "\t\r\n";
constexpr const char* DroppedNameEnds = " \t\r\n";

// The model is built before the grid itself exists, so the constructor passes the parent and the
// text metrics start from the parent's font.
std::unique_ptr<WatchGridModel> MakeModel(const QWidget& widget) {
    return std::make_unique<WatchGridModel>(&ui::QtGridTextMetrics::Shared(),
                                            ui::QtGridTextMetrics::FromQFont(widget.font()));
}

} // namespace

CVariableView::CVariableView(CVariableComponent& owner, CVariableDoc& document, WatchPaneHost& host, QWidget* parent)
    : ui::CGridCtrl(parent, MakeModel(*parent)), owner_(owner), host_(host), document_(document) {
    // A sort moves the empty row and the row numbers along with the rest. The empty row is
    // therefore dropped and appended again at the end, and the numbers are rewritten from the top.
    // Passing false leaves the focus alone. The cast relies on MakeModel having supplied a
    // WatchGridModel.
    static_cast<WatchGridModel&>(Model()).SetAfterSort([this] {
        RemoveEmptyRows();
        EnsureEmptyLastRow(false);
        NumberRows();
    });
    Model().Settings().allowRowResize = false;
    connect(this, &ui::CGridCtrl::notify, this, &CVariableView::OnGridNotify);
    Handle(
        Command::EditCut, [this] { OnEditCut(); },
        [this] {
            const bool can = Model().GetSelectedCount() > 0 && Model().Settings().editable;
            return ui::CommandState{can, false};
        });
    Handle(
        Command::EditCopy, [this] { EditCommands().OnEditCopy(); },
        [this] {
            return ui::CommandState{Model().GetSelectedCount() > 0, false};
        });
    Handle(
        Command::EditPaste, [this] { OnEditPaste(); },
        [this] {
            return ui::CommandState{CanPaste(), false};
        });
    Handle(
        Command::EditDeleteSelection, [this] { OnDeleteSelection(); },
        [this] {
            return ui::CommandState{Model().GetSelectedCount() > 0, false};
        });
    Handle(WatchCommands::AddTab, [this] { owner_.AddNewTab(); });
    Handle(WatchCommands::RemoveTab, [this] { owner_.ConfirmRemoveActiveTab(); });
    Handle(WatchCommands::RenameTab, [this] { owner_.RenameActiveTab(); });
    refreshTimer_.start(RefreshTick, this);
    // Drags over a scroll area are delivered to its viewport, so the filter sits there and not on
    // the grid. Qt runs the filter installed last first.
    viewport()->installEventFilter(this);
}

bool CVariableView::eventFilter(QObject* watched, QEvent* event) {
    if (watched != viewport())
        return ui::CGridCtrl::eventFilter(watched, event);
    // Returning true stops a drag event here, so the grid's own handling never sees it; other
    // viewport events pass on with false.
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // One cast serves both cases because QDragEnterEvent derives from QDragMoveEvent.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        const ui::CCellID cell =
            Geometry().GetCellFromPt({drag->position().toPoint().x(), drag->position().toPoint().y()}, false);
        if (OnDragOver(cell, drag->mimeData() != nullptr && drag->mimeData()->hasText()) == ui::DropEffect::Move) {
            drag->setDropAction(Qt::MoveAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        return true;
    }
    case QEvent::DragLeave:
        ClearDropHighlight();
        return true;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        // A drop without text is still handed on as an empty string, because OnDrop also has to
        // clear the highlight and the drop cell.
        OnDrop(drop->mimeData() != nullptr && drop->mimeData()->hasText() ? drop->mimeData()->text().toStdString()
                                                                          : std::string());
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        return true;
    }
    default:
        return false;
    }
}

// Works on the cell dropCell_ names at the moment, so OnDragOver and OnDrop call it before they
// change dropCell_. Only the highlight bit is removed; a selection or read-only bit on the cell
// survives.
void CVariableView::ClearDropHighlight() {
    if (!Model().IsValid(dropCell_))
        return;
    Model().SetItemState(dropCell_.row, dropCell_.col,
                         Model().GetItemState(dropCell_.row, dropCell_.col) & ~std::uint32_t{ui::CellDropHighlighted});
    Model().NotifyCellChanged(dropCell_.row, dropCell_.col);
}

ui::DropEffect CVariableView::OnDragOver(ui::CCellID cell, bool offersText) {
    if (AcceptsDroppedNames() && offersText && Model().Settings().editable && Model().IsValid(cell) &&
        Model().IsCellEditable(cell)) {
        // Move events keep coming while the pointer rests in one cell, so states change and cells
        // repaint only when the cell does.
        if (cell != dropCell_) {
            ClearDropHighlight();
            dropCell_ = cell;
            Model().SetItemState(cell.row, cell.col,
                                 Model().GetItemState(cell.row, cell.col) | ui::CellDropHighlighted);
            Model().NotifyCellChanged(cell.row, cell.col);
        }
        return ui::DropEffect::Move;
    }
    ClearDropHighlight();
    dropCell_ = {};
    return ui::DropEffect::None;
}

void CVariableView::OnDrop(const std::string& text) {
    ClearDropHighlight();
    const ui::CCellID before = std::exchange(dropCell_, {});
    const std::string name = NameIn(text, DroppedNameEnds);
    // Row 0 holds the headers and column 0 the numbers, so a drop on either adds nothing.
    if (!AcceptsDroppedNames() || !Model().IsValid(before) || before.row < 1 || before.col < 1 || name.empty())
        return;
    // The new row takes the target's place and pushes it down: a drop on row 3 makes the name row
    // 3 and the old row 3 becomes 4. A drop on the empty last row thus leaves that row last.
    const int row = Model().InsertRow("", before.row);
    Model().SetItemText(row, NameColumn, name);
    MarkNameRow(row);
    NumberRows();
    FocusCellAboveLastRow({row, NameColumn});
    setFocus();
    UpdateRow(row);
}

// Changes only the read-only bit of each cell. The value cell follows the pane's current editing
// mode, so a row added while the program stands is editable like the rows EnableValueEditing has
// already switched.
void CVariableView::MarkNameRow(int row) {
    ui::GridModel& model = Model();
    model.SetItemState(row, IndexColumn, model.GetItemState(row, IndexColumn) | ui::CellReadOnly);
    model.SetItemState(row, TypeColumn, model.GetItemState(row, TypeColumn) | ui::CellReadOnly);
    const std::uint32_t value = model.GetItemState(row, ValueColumn) & ~ui::CellReadOnly;
    model.SetItemState(row, ValueColumn, owner_.IsValueEditing() ? value : value | ui::CellReadOnly);
}

void CVariableView::Load() {
    ui::GridModel& model = Model();
    model.DeleteAllItems();
    const std::vector<std::string>& names = document_.GetNames();
    model.SetColumnCount(5);
    // The extra row is the header. Three names give rows 0 to 3, and EnsureEmptyLastRow below
    // appends row 4 for typing.
    model.SetRowCount(static_cast<int>(names.size()) + 1);
    model.SetFixedRowCount(1);
    model.SetFixedColumnCount(1);
    model.Settings().sortOnClick = true;
    // Sorted as text, "10" would come before "9", so the two columns that hold numbers are
    // compared as numbers.
    model.SetNumericSortColumn(NumberColumn);
    model.SetNumericSortColumn(IndexColumn);
    for (int col = 0; col < 5; ++col) {
        model.SetItemText(0, col, Headers[col]);
        model.SetColumnWidth(col, Widths[col]);
    }
    for (std::size_t n = 0; n < names.size(); ++n) {
        const int row = static_cast<int>(n) + 1;
        model.SetItemText(row, NameColumn, names[n]);
        MarkNameRow(row);
    }
    EnsureEmptyLastRow(true);
    NumberRows();
    RefreshValues(false, true);
}

void CVariableView::StoreNames() {
    RefreshValues(false, true);
    std::vector<std::string> names;
    for (int row = 1; row < Model().GetRowCount(); ++row) {
        const std::string_view name = Model().GetItemText(row, NameColumn);
        if (!name.empty())
            names.emplace_back(name);
    }
    document_.SetNames(std::move(names));
}

void CVariableView::UpdateRow(int row) {
    ShowValues({row});
}

// Rows without a name are blanked and left out of the request. The lists named, names and values
// stay parallel: entry n of each belongs to the same grid row.
void CVariableView::ShowValues(const std::vector<int>& rows) {
    ui::GridModel& model = Model();
    std::vector<int> named;
    std::vector<std::string> names;
    for (const int row : rows) {
        const std::string name(model.GetItemText(row, NameColumn));
        if (name.empty()) {
            for (const int col : {IndexColumn, TypeColumn, ValueColumn})
                model.SetItemText(row, col, "");
        } else {
            named.push_back(row);
            names.push_back(name);
        }
    }
    const std::vector<WatchedValue> values = names.empty() ? std::vector<WatchedValue>{} : document_.GetValues(names);
    // Set by RefreshPausing around its refresh. Other refreshes change the texts but leave the
    // colours as they were.
    const bool markChanges = host_.IsValueRefresh();
    for (std::size_t n = 0; n < named.size(); ++n) {
        const int row = named[n];
        const std::string index = values[n].index != 0 ? std::to_string(values[n].index) : std::string();
        const WatchValueDisplay shown = DisplayWatchValue(values[n].value);
        if (markChanges) {
            // The cell still holds the previous text here, which is what the new one is compared
            // with, so the colours must be set before the texts below.
            model.SetItemFgColour(row, IndexColumn,
                                  SameIgnoringCase(index, std::string(model.GetItemText(row, IndexColumn))) ? Black
                                                                                                            : Red);
            model.SetItemFgColour(
                row, ValueColumn,
                SameIgnoringCase(shown.value, std::string(model.GetItemText(row, ValueColumn))) ? Black : Red);
        }
        model.SetItemText(row, IndexColumn, index);
        model.SetItemText(row, TypeColumn, shown.type);
        model.SetItemText(row, ValueColumn, shown.value);
    }
    Refresh();
}

void CVariableView::RefreshValues(bool force, bool allRows) {
    if (!isVisible() && !force)
        return;
    std::vector<int> rows;
    if (allRows) {
        for (int row = 1; row < Model().GetRowCount(); ++row)
            rows.push_back(row);
    } else {
        const ui::CCellRange visible = Geometry().GetVisibleNonFixedCellRange();
        // The row >= 1 test ends the loop at once for a range that starts above the first name
        // row, so such a range asks for nothing.
        for (int row = visible.minRow; row >= 1 && row <= visible.maxRow; ++row)
            rows.push_back(row);
    }
    ShowValues(rows);
    // A forced refresh ends with every row black, wiping earlier change marks even in rows it did
    // not read again.
    if (force) {
        for (int row = 1; row < Model().GetRowCount(); ++row) {
            Model().SetItemFgColour(row, IndexColumn, Black);
            Model().SetItemFgColour(row, ValueColumn, Black);
        }
    }
}

bool CVariableView::WriteValue(int row) {
    ui::GridModel& model = Model();
    const std::string name(model.GetItemText(row, NameColumn));
    if (name.empty()) {
        for (int col = NameColumn; col <= ValueColumn; ++col)
            model.SetItemText(row, col, "");
        return true;
    }
    // The type names the project's platform knows.
    CKeyWordsStore words;
    words.Rebuild(host_.GetPlatformVersion());
    // The type comes from the text of the type column, which an earlier ShowValues filled in, and
    // it decides how the typed text is read.
    const int type = words.GetVariantType(std::string(model.GetItemText(row, TypeColumn)));
    const std::string text(model.GetItemText(row, ValueColumn));
    const WatchValueInput input = ReadWatchValue(type, text);
    if (!input.value) {
        lastError_ = input.error;
        return false;
    }
    lastError_.clear();
    document_.SetValue(name, *input.value);
    RefreshValues(false, true);
    // The colour compares what was typed with the text saved when the edit began: 12 typed over 12
    // stays black, 13 turns red. The typed text was copied above because the refresh overwrites
    // the cell.
    model.SetItemFgColour(row, ValueColumn, SameIgnoringCase(text, textBeforeEdit_) ? Black : Red);
    return true;
}

int CVariableView::EnsureEmptyLastRow(bool selectPrevious) {
    ui::GridModel& model = Model();
    if (model.GetRowCount() <= model.GetFixedRowCount()) {
        const int row = model.InsertRow("");
        MarkNameRow(row);
        NumberRows();
        return row;
    }
    // An empty name in any row counts, not just in the last one. Callers that may have left gaps
    // remove them first, otherwise nothing would be appended at the end.
    for (int row = 1; row < model.GetRowCount(); ++row) {
        if (model.GetItemText(row, NameColumn).empty())
            return 0;
    }
    const int row = model.InsertRow("");
    MarkNameRow(row);
    NumberRows();
    if (row == 1) {
        FocusCellAboveLastRow({row, NameColumn});
    } else if (selectPrevious) {
        // The focus goes to the last named row, not the new one: with row 4 appended, row 3 gets
        // it.
        FocusCellAboveLastRow({row - 1, NameColumn});
    }
    Refresh();
    return row;
}

void CVariableView::FocusCellAboveLastRow(CCellID cell) {
    Model().ResetSelectedRange();
    Model().SetFocusCell(cell);
    Model().SetItemState(cell.row, cell.col, Model().GetItemState(cell.row, cell.col) | ui::CellSelected);
}

void CVariableView::DeleteRowIfNameEmpty(int row, int col) {
    // The last row is spared, being the one kept empty for a new name.
    if (col == NameColumn && row >= 1 && row < Model().GetRowCount() - 1 &&
        Model().GetItemText(row, NameColumn).empty())
        Model().DeleteRow(row);
}

void CVariableView::RemoveEmptyRows() {
    // Runs from the bottom up because a deletion moves the rows below it up by one; going down
    // would skip the row after each deleted one.
    for (int row = Model().GetRowCount() - 1; row >= 1; --row) {
        if (Model().GetItemText(row, NameColumn).empty())
            Model().DeleteRow(row);
    }
}

// Numbers are plain cell texts and do not follow the rows, so this has to run after rows are
// inserted, deleted or sorted.
void CVariableView::NumberRows() {
    for (int row = 1; row < Model().GetRowCount(); ++row)
        Model().SetItemText(row, NumberColumn, std::to_string(row));
}

void CVariableView::EnableValueEditing(bool enable) {
    for (int row = 1; row < Model().GetRowCount(); ++row) {
        const std::uint32_t state = Model().GetItemState(row, ValueColumn);
        Model().SetItemState(row, ValueColumn, enable ? state & ~ui::CellReadOnly : state | ui::CellReadOnly);
    }
}

void CVariableView::OnGridNotify(int code, int row, int col) {
    // Kept for WriteValue, which needs the old text once the edit has replaced it.
    if (code == ui::NotifyBeginEdit)
        textBeforeEdit_ = std::string(Model().GetItemText(row, col));
    else if (code == ui::NotifyEndEdit)
        OnEndEditCell(row, col);
}

void CVariableView::OnEndEditCell(int row, int col) {
    // Cells emptied together are tidied once all are empty, rows shifting under the others otherwise.
    if (row < 1 || bulkEditing_)
        return;
    // A changed name only reads: the row's value is fetched under the new name. A changed value is
    // sent to the program, and a refused one is replaced by the error text while the reason stays
    // in lastError_.
    if (col == NameColumn) {
        UpdateRow(row);
    } else if (col == ValueColumn) {
        if (!WriteValue(row))
            Model().SetItemText(row, ValueColumn, WatchCommands::ErrorText);
    } else {
        return;
    }
    // Deletion goes first, since a row emptied in the middle would satisfy EnsureEmptyLastRow and
    // no empty row would be added at the end.
    DeleteRowIfNameEmpty(row, col);
    EnsureEmptyLastRow(true);
    NumberRows();
    Refresh();
}

void CVariableView::AfterRowsChanged() {
    // Taken before the tidying, which deletes rows and moves the focus itself.
    const ui::CCellRange selected = Model().GetSelectedCellRange();
    RemoveEmptyRows();
    EnsureEmptyLastRow(true);
    NumberRows();
    // The selection returns to the same row number if a named row now stands there. With names in
    // rows 1 to 4 and rows 2 and 3 emptied, two names and the empty row 3 remain, so row 2,
    // formerly row 4, gets the focus. If row 4 alone was emptied it is now the empty last row, and
    // the focus stays where EnsureEmptyLastRow left it.
    if (selected.IsValid() && selected.minRow < Model().GetRowCount() - 1) {
        for (int row = 1; row < Model().GetRowCount(); ++row)
            Model().SetItemState(row, NameColumn, Model().GetItemState(row, NameColumn) & ~ui::CellSelected);
        FocusCellAboveLastRow({selected.minRow, selected.minCol});
    }
    Refresh();
}

// While the flag is up OnEndEditCell returns at once, so value cells emptied this way are not
// written to the program and no row disappears under the loop. The flag must be down again before
// later single edits, which rely on that handler.
void CVariableView::EditTogether(const std::function<void()>& edit) {
    bulkEditing_ = true;
    edit();
    bulkEditing_ = false;
    AfterRowsChanged();
}

void CVariableView::OnDeleteSelection() {
    EditTogether([this] { EditCommands().OnDeleteSelection(); });
}

void CVariableView::OnEditCut() {
    EditTogether([this] { EditCommands().OnEditCut(); });
}

bool CVariableView::CanPaste() const {
    const CCellID focus = Model().GetFocusCell();
    // Only a name cell takes a paste; the other columns are filled from the program or typed.
    return focus.col == NameColumn && Model().IsValid(focus) && Model().IsCellEditable(focus) &&
           QApplication::clipboard()->mimeData() != nullptr && QApplication::clipboard()->mimeData()->hasText();
}

void CVariableView::OnEditPaste() {
    const CCellID focus = Model().GetFocusCell();
    const QString text = QApplication::clipboard()->text();
    if (!Model().IsValid(focus) || text.isEmpty())
        return;
    // The begin and end notices are sent by hand so that a paste is handled like a typed edit: the
    // old text is remembered, then the new name's value is read and the rows are tidied.
    Model().SendMessageToParent(focus.row, focus.col, ui::NotifyBeginEdit);
    Model().SetItemText(focus.row, focus.col, NameIn(text.toStdString(), PastedNameEnds));
    Model().SendMessageToParent(focus.row, focus.col, ui::NotifyEndEdit);
    Model().SetModified(true, focus.row, focus.col);
    Model().SetItemState(focus.row, focus.col, Model().GetItemState(focus.row, focus.col) & ~ui::CellSelected);
    Refresh();
    EnsureEmptyLastRow(true);
    UpdateRow(focus.row);
}

void CVariableView::keyPressEvent(QKeyEvent* event) {
    // During an edit the Delete key belongs to the cell's editor. Otherwise it can empty a whole
    // selection, so the rows are tidied once afterwards.
    if (event->key() == Qt::Key_Delete && !IsEditing())
        EditTogether([this, event] { ui::CGridCtrl::keyPressEvent(event); });
    else
        ui::CGridCtrl::keyPressEvent(event);
}

void CVariableView::RefreshPausing(bool allRows) {
    // Remembered once so that the program is set running again only if it was paused here. The
    // refresh flag is up just for the read in between, which is what turns changed values red.
    const bool pause = host_.IsDebugSessionActive();
    if (pause)
        host_.PauseDebug();
    host_.SetValueRefresh(true);
    RefreshValues(false, allRows);
    host_.SetValueRefresh(false);
    if (pause)
        host_.RunProgram();
}

void CVariableView::OnFocusReceived() {
    // While no grid is current, the one that gets the focus only becomes current, without pausing
    // the program. After that each focus refreshes the rows in view.
    if (owner_.GetCurrentView() != nullptr)
        RefreshPausing(false);
    owner_.SetCurrentView(this);
}

void CVariableView::focusInEvent(QFocusEvent* event) {
    ui::CGridCtrl::focusInEvent(event);
    OnFocusReceived();
}

bool CVariableView::RefreshesAfterScrolling() const {
    return host_.IsDebugging();
}

void CVariableView::resizeEvent(QResizeEvent* event) {
    ui::CGridCtrl::resizeEvent(event);
    // Resizing also happens while the window is being laid out; without a debug session there is
    // nothing to read.
    if (host_.IsDebugging())
        RefreshValues(false, true);
}

void CVariableView::scrollContentsBy(int dx, int dy) {
    ui::CGridCtrl::scrollContentsBy(dx, dy);
    // The values follow a scroll at most once a tick, so that dragging the bar does not ask the debugger for
    // every row passed.
    if (timerFired_ && RefreshesAfterScrolling()) {
        RefreshValues(false, true);
        timerFired_ = false;
    }
}

void CVariableView::timerEvent(QTimerEvent* event) {
    // The tick only permits the next scroll to refresh and reads nothing itself. Other timers of
    // the widget arrive here too and go on to the grid.
    if (event->timerId() == refreshTimer_.timerId()) {
        timerFired_ = true;
        return;
    }
    ui::CGridCtrl::timerEvent(event);
}

void CVariableView::ShowContextMenu(const QPoint& globalPosition) {
    QMenu menu(QString::fromUtf8(WatchCommands::MenuTitle), this);
    const struct {
        std::uint32_t id;
        std::string text;
        bool tabCommand;
    } items[] = {
        {Command::EditCut, ui::StandardCommandRegistry().ContextText(Command::EditCut), false},
        {Command::EditCopy, ui::StandardCommandRegistry().ContextText(Command::EditCopy), false},
        {Command::EditPaste, ui::StandardCommandRegistry().ContextText(Command::EditPaste), false},
        {Command::EditDeleteSelection, ui::StandardCommandRegistry().ContextText(Command::EditDeleteSelection), false},
        {WatchCommands::AddTab, WatchCommands::AddTabText, true},
        {WatchCommands::RemoveTab, WatchCommands::RemoveTabText, true},
        {WatchCommands::RenameTab, WatchCommands::RenameTabText, true},
    };
    for (const auto& item : items) {
        QAction* action = menu.addAction(QString::fromStdString(item.text));
        ui::CommandState state;
        // The state comes from the conditions registered in the constructor, so an entry is greyed
        // by the same rule as the command elsewhere, paste for one unless a name cell has the
        // focus.
        OnUpdateCommand(item.id, state);
        action->setEnabled(!item.tabCommand && state.enabled);
        connect(action, &QAction::triggered, this, [this, id = item.id] { OnCommand(id); });
    }
    // Blocks until the menu closes, which lets the menu and its entries live on the stack.
    menu.exec(globalPosition);
}

void CVariableView::contextMenuEvent(QContextMenuEvent* event) {
    ShowContextMenu(event->globalPos());
}

} // namespace studio
