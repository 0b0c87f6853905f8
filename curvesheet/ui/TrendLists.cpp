/*
 * Keeps the rows of the plotter and pen lists in step with the configuration. A row holds nothing
 * but texts, so an operation takes the selected rows, reads the ID back from column 0, finds the
 * record by it, changes that and writes the row again from the result. Deleting therefore has to
 * read the IDs before the rows go. The shared base does the columns, selection, row texts and
 * context menu, and the two derived lists add the model side. The lists do not mark the document
 * as modified; that is left to the caller, as in the plotter editor.
 */
#include "curvesheet/ui/TrendLists.h"

#include "curvesheet/CurveSheetCommands.h"
#include "curvesheet/FieldRules.h"
#include "curvesheet/RowTexts.h"
#include "curvesheet/ui/BandedHeader.h"
#include "platform/ui/CommandActions.h"
#include "platform/ui/StandardCommandIds.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <algorithm>

namespace curvesheet {
namespace {

// The order is a contract: the row texts are written by position, and the plotter editor reads
// them by the same column numbers. Equal first lines on neighbours, as in columns 4 and 5 or 6 to
// 10, make a band.
const std::vector<TrendList::Column> PlotterColumns = {{"ID\nсамописца", 65},
                                                       {"Единица\nвремени\n(мс)", 70},
                                                       {"Тип источника\nданных", 70},
                                                       {"Дискретность\nтренда", 90},
                                                       {"Оперативный тренд\nЁмкость", 90},
                                                       {"Оперативный тренд\nКоличество\n точек", 90},
                                                       {"Архивный тренд\nЁмкость", 90},
                                                       {"Архивный тренд\nКоличество\nточек", 90},
                                                       {"Архивный тренд\nПериод\nсохранения", 90},
                                                       {"Архивный тренд\nСжатие", 90},
                                                       {"Архивный тренд\nКоличество\nфайлов", 90}};

const std::vector<TrendList::Column> PenColumns = {{"ID\nпера", 55},
                                                   {"Источник данных\nТип переменной БД", 180},
                                                   {"Источник данных\nНомер переменной БД", 140},
                                                   {"Источник данных\nАпертура", 90},
                                                   {"Источник данных\nТип значения", 90}};

} // namespace

TrendList::TrendList(TrendDocument& document, const std::vector<Column>& columns, QWidget* parent)
    : QTreeWidget(parent), document_(document), menu_(new QMenu(this)) {
    // The header is replaced first, because the labels, alignment and widths below go to it and
    // CaptionWidth measures with its font.
    setHeader(new BandedHeader(this));
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setColumnCount(static_cast<int>(columns.size()));
    QStringList captions;
    for (const Column& column : columns) {
        captions << QString::fromUtf8(column.caption);
    }
    setHeaderLabels(captions);
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        // The width in the table is a minimum; a longer caption widens the column.
        setColumnWidth(i, std::max(columns[i].width, CaptionWidth(columns, i)));
        headerItem()->setTextAlignment(i, Qt::AlignCenter);
    }
}

// The widest line of the column's own caption, so that each shows on its line in the interface's font (the header
// is as high as the captions have lines, and a line wrapped in two would be cut); a first line that neighbours share
// is their band, which spans them all.
int TrendList::CaptionWidth(const std::vector<Column>& columns, int column) const {
    const auto firstLine = [&columns](int i) {
        return QString::fromUtf8(columns[i].caption).section(QLatin1Char('\n'), 0, 0);
    };
    QStringList lines = QString::fromUtf8(columns[column].caption).split(QLatin1Char('\n'));
    // Column 4 shares its first line with column 5, so only "Ёмкость" is measured; column 3 shares
    // with neither neighbour, so both of its lines count.
    const bool banded = (column > 0 && firstLine(column - 1) == lines.front()) ||
                        (column + 1 < static_cast<int>(columns.size()) && firstLine(column + 1) == lines.front());
    if (banded) {
        lines.removeFirst();
    }
    int widest = 0;
    for (const QString& line : lines) {
        widest = std::max(widest, header()->fontMetrics().horizontalAdvance(line.trimmed()));
    }
    constexpr int Padding = 12;
    return widest + Padding;
}

// Qt promises no order for the selected items, and DeleteRows relies on an ascending one, hence
// the sort.
std::vector<int> TrendList::SelectedRows() const {
    std::vector<int> rows;
    for (const QTreeWidgetItem* item : selectedItems()) {
        rows.push_back(indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)));
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The row must exist and have its texts already, since the ID is parsed from what column 0 shows.
std::uint16_t TrendList::RowId(int row) const {
    return static_cast<std::uint16_t>(UnsignedValue(topLevelItem(row)->text(0).toStdString()));
}

std::vector<std::uint16_t> TrendList::SelectedIds() const {
    std::vector<std::uint16_t> ids;
    for (const int row : SelectedRows()) {
        ids.push_back(RowId(row));
    }
    return ids;
}

std::vector<std::string> TrendList::RowTexts(int row) const {
    std::vector<std::string> texts;
    for (int column = 0; column < columnCount(); ++column) {
        texts.push_back(topLevelItem(row)->text(column).toStdString());
    }
    return texts;
}

// The item appends itself to the tree on construction, so the last row is the new one. That holds
// only while the list is not sorted by Qt. The ID column keeps the default alignment.
template <std::size_t N> void TrendList::AppendRow(const std::array<std::string, N>& texts) {
    auto* item = new QTreeWidgetItem(this);
    for (std::size_t column = 1; column < N; ++column) {
        item->setTextAlignment(static_cast<int>(column), Qt::AlignRight | Qt::AlignVCenter);
    }
    SetRowTexts(topLevelItemCount() - 1, texts);
}

template <std::size_t N> void TrendList::SetRowTexts(int row, const std::array<std::string, N>& texts) {
    QTreeWidgetItem* item = topLevelItem(row);
    for (std::size_t column = 0; column < N; ++column) {
        item->setText(static_cast<int>(column), QString::fromStdString(texts[column]));
    }
}

// Going from the last row up keeps the remaining numbers valid: for rows 1 and 3, taking 1 first
// would turn 3 into 2. A taken item no longer belongs to the tree, so it is deleted here.
void TrendList::DeleteRows(const std::vector<int>& ascending) {
    for (auto row = ascending.rbegin(); row != ascending.rend(); ++row) {
        delete takeTopLevelItem(*row);
    }
}

// The action goes both to the menu, which shows it, and to the list itself, which makes its keys
// work while the menu is closed.
QAction* TrendList::AddContextCommand(std::uint32_t id) {
    QAction* action = ui::MakeCommandAction(CurveSheetCommands(), id, this);
    action->setText(QString::fromStdString(CurveSheetCommands().ContextText(id)));
    action->setShortcutContext(Qt::WidgetShortcut);
    menu_->addAction(action);
    addAction(action);
    return action;
}

void TrendList::contextMenuEvent(QContextMenuEvent* event) {
    if (selectedItems().isEmpty()) {
        return;
    }
    // Opened from the keyboard, the menu appears near the list's corner, as the mouse may be
    // anywhere.
    const QPoint where =
        event->reason() == QContextMenuEvent::Keyboard ? mapToGlobal(QPoint(5, 5)) : event->globalPos();
    menu_->popup(where);
}

CListPlotter::CListPlotter(TrendDocument& document, QWidget* parent) : TrendList(document, PlotterColumns, parent) {
    editAction = AddContextCommand(CommandId::EditRow);
    deleteAction = AddContextCommand(ui::StandardCommandId::EditDeleteSelection);
    pensAction = AddContextCommand(CommandId::PlotterPens);
    // The pen dialog takes one plotter, so the item is set by the selection each time the menu is
    // about to open.
    connect(&ContextMenu(), &QMenu::aboutToShow, this, [this] { pensAction->setEnabled(selectedItems().size() <= 1); });
}

void CListPlotter::Fill() {
    clear();
    for (const Plotter& plotter : document_.Config().plotters) {
        InsertRow(plotter.params);
    }
}

void CListPlotter::InsertRow(const PlotterParams& params) {
    AppendRow(PlotterRowTexts(params));
}

void CListPlotter::AddPlotter(PlotterParams params) {
    document_.Config().AddPlotter(params);
    InsertRow(params);
}

// The record is found by ID and the row rewritten from the stored result, so fields left unset in
// params show their old values. A row whose plotter is not found is skipped.
bool CListPlotter::ApplyToSelected(const PlotterParams& params) {
    const std::vector<int> rows = SelectedRows();
    for (const int row : rows) {
        if (Plotter* plotter = document_.Config().FindPlotter(RowId(row))) {
            plotter->params.Apply(params, false);
            SetRowTexts(row, PlotterRowTexts(plotter->params));
        }
    }
    return !rows.empty();
}

// The model goes first, because the IDs are read from the rows deleted afterwards.
void CListPlotter::DeleteSelected() {
    const std::vector<int> rows = SelectedRows();
    for (const int row : rows) {
        document_.Config().RemovePlotter(RowId(row));
    }
    DeleteRows(rows);
}

CListPen::CListPen(TrendDocument& document, QWidget* parent) : TrendList(document, PenColumns, parent) {
    editAction = AddContextCommand(CommandId::EditRow);
    deleteAction = AddContextCommand(ui::StandardCommandId::EditDeleteSelection);
}

// The plotter is looked up on each call and no pointer is kept, so one removed meanwhile gives
// null.
Plotter* CListPen::CurrentPlotter() const {
    return document_.Config().FindPlotter(plotterId_);
}

// The value 1 is the driver's index in the plotter editor's source box. It affects how the pen
// texts are made; a missing plotter counts as not driven.
bool CListPen::DriverPlotter() const {
    const Plotter* plotter = CurrentPlotter();
    return plotter != nullptr && plotter->params.externalFill.value == 1;
}

void CListPen::Fill(std::uint16_t plotterId) {
    clear();
    // The ID has to be stored before the lookup and the inserts, which both go by it.
    plotterId_ = plotterId;
    if (const Plotter* plotter = CurrentPlotter()) {
        for (const PenParams& pen : plotter->pens) {
            InsertRow(pen);
        }
    }
}

void CListPen::InsertRow(const PenParams& pen) {
    AppendRow(PenRowTexts(pen, DriverPlotter()));
}

bool CListPen::AddPen(PenParams pen) {
    Plotter* plotter = CurrentPlotter();
    if (plotter == nullptr) {
        return false;
    }
    // The row is made from the record the plotter returns, so it shows the ID given there. If no
    // ID is free, the exception leaves before any row is added.
    InsertRow(plotter->AddPen(pen));
    return true;
}

bool CListPen::ApplyToSelected(const PenParams& pen) {
    const std::vector<int> rows = SelectedRows();
    Plotter* plotter = CurrentPlotter();
    if (rows.empty() || plotter == nullptr) {
        return false;
    }
    // The count goes up once for the whole edit, so changing three pens adds 1, not 3; without a
    // selection or plotter it stays.
    ++plotter->params.archiveId.value;
    for (const int row : rows) {
        if (PenParams* stored = plotter->FindPen(RowId(row))) {
            stored->Apply(pen, false);
            SetRowTexts(row, PenRowTexts(*stored, DriverPlotter()));
        }
    }
    return true;
}

// Works by ID whether the pen is selected or not, and leaves the rows alone when the model had no
// such pen. The search stops at the deletion, since the row numbers have shifted.
void CListPen::DeletePen(std::uint16_t id) {
    Plotter* plotter = CurrentPlotter();
    if (plotter == nullptr || !plotter->RemovePen(id)) {
        return;
    }
    for (int row = 0; row < topLevelItemCount(); ++row) {
        if (RowId(row) == id) {
            DeleteRows({row});
            return;
        }
    }
}

// The rows go even when the plotter no longer exists, as there is then no pen behind them.
void CListPen::DeleteSelected() {
    const std::vector<int> rows = SelectedRows();
    if (Plotter* plotter = CurrentPlotter()) {
        for (const int row : rows) {
            plotter->RemovePen(RowId(row));
        }
    }
    DeleteRows(rows);
}

} // namespace curvesheet
