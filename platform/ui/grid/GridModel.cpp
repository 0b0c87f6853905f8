/*
 * Keeps a grid as rows of owned cell slots beside parallel arrays of row heights and column
 * widths. Structural calls change slots, sizes, fixed counts and focus together, because IsValid
 * and the edge lookups index by those counts. New cells come from CreateCell, which asks the
 * factory and marks the fixed ones; removed cells pass through DestroyCell while their position
 * still exists. The pixel edges are a cache: a size change drops it, and the next edge query
 * rebuilds it. A structural change ends by telling the listener, if there is one and drawing is
 * allowed.
 */
#include "platform/ui/grid/GridModel.h"

#include "platform/ui/grid/CGridCell.h"

#include <algorithm>
#include <new>

namespace ui {

namespace {

// The two flags act as bits 1 and 2, so a corner cell, fixed both ways, gets index 3.
constexpr std::size_t DefaultCellIndex(bool fixedRow, bool fixedCol) {
    return (fixedRow ? 1 : 0) + (fixedCol ? 2 : 0);
}

// A cell entering or leaving a fixed row (own bit CellFixedRow) or column (CellFixedColumn). One that stays fixed
// the other way stays fixed and keeps its colours; the others take their default cell's colours.
void MarkFixed(CGridCellBase* cell, std::uint32_t ownBit, bool fixed, bool fixedOtherWay) {
    // A slot may be empty, for instance when the factory gave no cell.
    if (!cell)
        return;
    std::uint32_t state = cell->GetState();
    if (fixed)
        state |= CellFixed | ownBit;
    else
        state &= fixedOtherWay ? ~ownBit : ~(CellFixed | ownBit);
    cell->SetState(state);
    // Entering a fixed row or column resets the colours even if the cell is already fixed the
    // other way. The reset is skipped just for a cell that leaves one way and stays fixed the
    // other.
    if (fixed || !fixedOtherWay) {
        cell->SetTextClr(CLR_DEFAULT);
        cell->SetBackClr(CLR_DEFAULT);
    }
}

} // namespace

// The factory lambda holds this and allocates from this model's pool, so it must not outlive the
// model or be handed to another one.
GridModel::GridModel(const GridTextMetrics* metrics, const GridFont& font)
    : metrics_(metrics), cellPool_(GridCellPool::Create()),
      cellFactory_([this] { return std::unique_ptr<CGridCellBase>(new (*cellPool_) CGridCell); }) {
    // The default cells must exist before rows or columns are added: the sizing code calls
    // GetDefaultCell and uses the pointer without a test.
    for (auto& cell : defaultCells_) {
        cell = std::make_unique<CGridDefaultCell>();
        cell->SetGrid(this);
        cell->SetFont(&font);
    }
    SetupDefaultCells();
    settings_.gridBkColour = systemColours_.shadow3d;
}

GridModel::~GridModel() = default;

// Index 0, the ordinary cell, takes the window background; the three fixed kinds share the face
// colour.
void GridModel::SetupDefaultCells() {
    for (std::size_t i = 0; i < defaultCells_.size(); ++i) {
        defaultCells_[i]->SetTextClr(systemColours_.windowText);
        defaultCells_[i]->SetBackClr(i == 0 ? systemColours_.window : systemColours_.face3d);
    }
}

CGridDefaultCell* GridModel::GetDefaultCell(bool fixedRow, bool fixedCol) const {
    return defaultCells_[DefaultCellIndex(fixedRow, fixedCol)].get();
}

// A default cell counts as still using a system colour when its colour equals the old system
// value. A colour set by hand that happens to equal it therefore moves along too.
void GridModel::OnSysColorChange(const GridSystemColours& colours) {
    for (std::size_t i = 0; i < defaultCells_.size(); ++i) {
        CGridDefaultCell& cell = *defaultCells_[i];
        if (cell.GetTextClr() == systemColours_.windowText)
            cell.SetTextClr(colours.windowText);
        const COLORREF oldBack = i == 0 ? systemColours_.window : systemColours_.face3d;
        if (cell.GetBackClr() == oldBack)
            cell.SetBackClr(i == 0 ? colours.window : colours.face3d);
    }
    if (settings_.gridBkColour == systemColours_.shadow3d)
        settings_.gridBkColour = colours.shadow3d;
    // Stored last, because the comparisons above need the old colours.
    systemColours_ = colours;
    NotifyChanged();
}

// Structure

bool GridModel::SetRowCount(int rows) {
    if (rows < 0)
        return false;
    if (rows == GetRowCount())
        return true;
    // The fixed count may not exceed the row count; GetFixedRowHeight uses it as an index into the
    // edges.
    if (rows < fixedRows_)
        fixedRows_ = rows;
    if (focusCell_.row >= rows)
        SetFocusCell({-1, -1});
    bool ok = true;
    if (rows < GetRowCount()) {
        // Resizing alone would free the cells but bypass the virtual DestroyCell and its clearing
        // of the cell state, so each cell goes through it while its row is still there.
        for (int row = rows; row < GetRowCount(); ++row)
            for (int col = 0; col < columnCount_; ++col)
                DestroyCell(row, col);
        rows_.resize(static_cast<std::size_t>(rows));
        rowHeights_.resize(static_cast<std::size_t>(rows));
    } else {
        // With both arrays reserved first, adding the height cannot fail after its row was added,
        // so the two stay the same length. If memory runs out midway, the rows added so far remain
        // and the result is false.
        try {
            rows_.reserve(static_cast<std::size_t>(rows));
            rowHeights_.reserve(static_cast<std::size_t>(rows));
            const int height = GetDefaultCell(false, false)->GetHeight();
            while (GetRowCount() < rows) {
                rows_.emplace_back(static_cast<std::size_t>(columnCount_));
                rowHeights_.push_back(height);
                FillRow(GetRowCount() - 1);
            }
        } catch (const std::bad_alloc&) {
            ok = false;
        }
    }
    // The cache is dropped before the listener is told, so a listener that asks for edges at once
    // gets the new ones.
    InvalidateEdges();
    SetModified(true, -1, -1);
    NotifyChanged();
    return ok;
}

void GridModel::FillRow(int row) {
    Row& cells = rows_[static_cast<std::size_t>(row)];
    for (int col = 0; col < columnCount_; ++col)
        cells[static_cast<std::size_t>(col)] = CreateCell(row, col);
}

bool GridModel::SetColumnCount(int columns) {
    if (columns < 0)
        return false;
    if (columns == columnCount_)
        return true;
    if (columns < fixedCols_)
        fixedCols_ = columns;
    if (focusCell_.col >= columns)
        SetFocusCell({-1, -1});
    bool ok = true;
    const int oldCount = columnCount_;
    if (columns < oldCount) {
        // columnCount_ still holds the old count here; DestroyCell checks IsValid, which would
        // refuse the dropped columns if the count were already lowered.
        for (int row = 0; row < GetRowCount(); ++row)
            for (int col = columns; col < oldCount; ++col)
                DestroyCell(row, col);
    }
    try {
        columnWidths_.resize(static_cast<std::size_t>(columns), GetDefaultCell(false, true)->GetWidth());
        for (Row& cells : rows_)
            cells.resize(static_cast<std::size_t>(columns));
        columnCount_ = columns;
        for (int row = 0; row < GetRowCount(); ++row)
            for (int col = oldCount; col < columns; ++col)
                rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = CreateCell(row, col);
    } catch (const std::bad_alloc&) {
        columnCount_ = columns;
        ok = false;
    }
    InvalidateEdges();
    SetModified(true, -1, -1);
    NotifyChanged();
    return ok;
}

bool GridModel::SetFixedRowCount(int fixedRows) {
    if (fixedRows < 0)
        return false;
    if (fixedRows == fixedRows_)
        return true;
    ResetSelectedRange();
    // Rows added here are created under the old fixed count, hence as ordinary ones; the loop
    // below then marks them.
    if (fixedRows > GetRowCount() && !SetRowCount(fixedRows))
        return false;
    const bool growing = fixedRows > fixedRows_;
    // Just the rows between the old and the new count change kind. Going from 1 fixed row to 3
    // marks rows 1 and 2, and going back from 3 to 1 releases the same two. Cells left of
    // fixedCols_ are fixed by their column as well.
    for (int row = std::min(fixedRows, fixedRows_); row < std::max(fixedRows, fixedRows_); ++row)
        for (int col = 0; col < columnCount_; ++col)
            MarkFixed(GetCell(row, col), CellFixedRow, growing, col < fixedCols_);
    fixedRows_ = fixedRows;
    InvalidateEdges();
    NotifyChanged();
    return true;
}

bool GridModel::SetFixedColumnCount(int fixedCols) {
    if (fixedCols < 0)
        return false;
    if (fixedCols == fixedCols_)
        return true;
    // On failure the fixed count stays as it was, even if some columns were added.
    if (fixedCols > columnCount_ && !SetColumnCount(fixedCols))
        return false;
    ResetSelectedRange();
    const bool growing = fixedCols > fixedCols_;
    for (int col = std::min(fixedCols, fixedCols_); col < std::max(fixedCols, fixedCols_); ++col)
        for (int row = 0; row < GetRowCount(); ++row)
            MarkFixed(GetCell(row, col), CellFixedColumn, growing, row < fixedRows_);
    fixedCols_ = fixedCols;
    InvalidateEdges();
    NotifyChanged();
    return true;
}

int GridModel::InsertRow(std::string_view heading, int before) {
    // A negative position appends. Otherwise the first allowed place is directly below the fixed
    // rows and the last is the row count itself, which also appends.
    if (before >= 0 && (before < fixedRows_ || before > GetRowCount()))
        return -1;
    ResetSelectedRange();
    if (columnCount_ == 0 && !SetColumnCount(1))
        return -1;
    const int row = before < 0 ? GetRowCount() : before;
    try {
        rowHeights_.insert(rowHeights_.begin() + row, 0);
        rows_.emplace(rows_.begin() + row, static_cast<std::size_t>(columnCount_));
    } catch (const std::bad_alloc&) {
        return -1;
    }
    FillRow(row);
    SetItemText(row, 0, heading, false, false);
    // Measured after the row is filled, because GetTextExtent needs the cell; until then the
    // height is a placeholder of 0. An empty heading falls back to the fixed row default height.
    rowHeights_[static_cast<std::size_t>(row)] =
        heading.empty() ? GetDefaultCell(true, false)->GetHeight() : GetTextExtent(row, 0, heading).cy;
    InvalidateEdges();
    NotifyChanged();
    SetModified(true, -1, -1);
    return row;
}

int GridModel::InsertColumn(std::string_view heading, std::uint32_t format, int before) {
    if (before >= 0 && (before < fixedCols_ || before > columnCount_))
        return -1;
    ResetSelectedRange();
    if (GetRowCount() == 0 && !SetRowCount(1))
        return -1;
    const int col = before < 0 ? columnCount_ : before;
    try {
        columnWidths_.insert(columnWidths_.begin() + col, 0);
        for (Row& cells : rows_)
            cells.emplace(cells.begin() + col);
    } catch (const std::bad_alloc&) {
        return -1;
    }
    // The count rises once each row has its new slot. GetTextExtent below reaches the new column
    // through GetCell, which refuses it until the count includes it.
    ++columnCount_;
    for (int row = 0; row < GetRowCount(); ++row)
        rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = CreateCell(row, col);
    SetItemText(0, col, heading, false, false);
    // The format goes to the whole column, while the heading text goes to row 0 alone.
    for (int row = 0; row < GetRowCount(); ++row)
        SetItemFormat(row, col, format);
    columnWidths_[static_cast<std::size_t>(col)] = GetTextExtent(0, col, heading).cx;
    InvalidateEdges();
    NotifyChanged();
    SetModified(true, -1, -1);
    return col;
}

bool GridModel::DeleteRow(int row) {
    if (row < 0 || row >= GetRowCount())
        return false;
    for (int col = 0; col < columnCount_; ++col)
        DestroyCell(row, col);
    rows_.erase(rows_.begin() + row);
    rowHeights_.erase(rowHeights_.begin() + row);
    if (row < fixedRows_)
        --fixedRows_;
    // The focus is lost with its own row and follows its cell when a row above is deleted: with
    // focus on row 5, deleting row 3 leaves it on row 4.
    if (focusCell_.row == row)
        focusCell_ = {-1, -1};
    else if (focusCell_.row > row)
        --focusCell_.row;
    // The selection names cells by position: the selected cells below the row are now one row higher.
    std::set<std::uint64_t> moved;
    // A key holds the row in its upper 32 bits, so subtracting 1 shifted left by 32 lowers the row
    // by one and leaves the lower half alone. After deleting row 3, a key for row 5, column 2
    // becomes row 4, column 2.
    for (std::uint64_t key : selected_) {
        const int keyRow = static_cast<int>(key >> 32);
        moved.insert(keyRow > row ? key - (std::uint64_t{1} << 32) : key);
    }
    selected_ = std::move(moved);
    InvalidateEdges();
    NotifyChanged();
    SetModified(true, -1, -1);
    return true;
}

bool GridModel::DeleteColumn(int col) {
    if (col < 0 || col >= columnCount_)
        return false;
    // Unlike DeleteRow, which renumbers the selected keys, this resets the selection before the
    // columns shift.
    ResetSelectedRange();
    for (int row = 0; row < GetRowCount(); ++row)
        DestroyCell(row, col);
    for (Row& cells : rows_)
        cells.erase(cells.begin() + col);
    columnWidths_.erase(columnWidths_.begin() + col);
    --columnCount_;
    if (col < fixedCols_)
        --fixedCols_;
    if (focusCell_.col == col)
        focusCell_ = {-1, -1};
    else if (focusCell_.col > col)
        --focusCell_.col;
    InvalidateEdges();
    NotifyChanged();
    SetModified(true, -1, -1);
    return true;
}

void GridModel::DeleteNonFixedRows() {
    // Runs from the bottom up so that a deletion does not shift the rows still to be visited. With
    // 5 rows and 2 fixed, it deletes 4, 3 and 2. Each step notifies the listener separately.
    for (int row = GetRowCount() - 1; row >= fixedRows_; --row)
        DeleteRow(row);
}

void GridModel::DeleteAllItems() {
    ResetSelectedRange();
    rowHeights_.clear();
    columnWidths_.clear();
    for (int row = 0; row < GetRowCount(); ++row)
        for (int col = 0; col < columnCount_; ++col)
            DestroyCell(row, col);
    rows_.clear();
    focusCell_ = {-1, -1};
    // Zeroed after the loop above, which needs the old column count, as does the IsValid test in
    // DestroyCell.
    columnCount_ = fixedRows_ = fixedCols_ = 0;
    InvalidateEdges();
    NotifyChanged();
    SetModified(true, -1, -1);
}

// Cells

CGridCellBase* GridModel::GetCell(int row, int col) const {
    // Null means either a position outside the grid or an empty slot. A returned cell still
    // belongs to the model, and the pointer dies when the cell is replaced or destroyed.
    if (!IsValid(row, col))
        return nullptr;
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)].get();
}

bool GridModel::SetCell(int row, int col, std::unique_ptr<CGridCellBase> cell) {
    if (!IsValid(row, col))
        return false;
    if (cell)
        cell->SetCoords(row, col);
    // The previous cell is destroyed here, and a null argument simply leaves the slot empty.
    rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = std::move(cell);
    return true;
}

std::unique_ptr<CGridCellBase> GridModel::CreateCell(int row, int col) {
    if (!cellFactory_)
        return nullptr;
    std::unique_ptr<CGridCellBase> cell = cellFactory_();
    if (!cell)
        return nullptr;
    cell->SetGrid(this);
    cell->SetCoords(row, col);
    // The fixed bits are added to whatever state the factory gave the cell. A corner cell gets
    // both the row and the column bit, which lets MarkFixed later remove one and keep the other.
    std::uint32_t state = cell->GetState();
    if (col < fixedCols_)
        state |= CellFixed | CellFixedColumn;
    if (row < fixedRows_)
        state |= CellFixed | CellFixedRow;
    cell->SetState(state);
    if (const CGridDefaultCell* defaultCell = cell->GetDefaultCell())
        cell->SetFormat(defaultCell->GetFormat());
    return cell;
}

void GridModel::DestroyCell(int row, int col) {
    // The state is cleared while the cell still exists. The slot itself remains, empty; callers
    // that shrink the grid erase or resize it afterwards.
    SetItemState(row, col, 0);
    if (IsValid(row, col))
        rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)].reset();
}

bool GridModel::SetCellType(int row, int col, const GridCellFactory& factory) {
    CGridCellBase* old = GetCell(row, col);
    if (!old || !factory)
        return false;
    std::unique_ptr<CGridCellBase> cell = factory();
    if (!cell)
        return false;
    // The properties must be copied before SetCell, which destroys the old cell. If the factory
    // yields nothing, the old cell stays untouched.
    cell->Assign(*old);
    return SetCell(row, col, std::move(cell));
}

bool GridModel::SetDefaultCellType(GridCellFactory factory) {
    if (!factory)
        return false;
    // Affects cells created from now on; existing ones keep their class.
    cellFactory_ = std::move(factory);
    return true;
}

// Sizes

int GridModel::GetRowHeight(int row) const {
    // The -1 for an invalid row keeps it distinct from 0, the height of a hidden one.
    return row >= 0 && row < GetRowCount() ? rowHeights_[static_cast<std::size_t>(row)] : -1;
}

int GridModel::GetColumnWidth(int col) const {
    return col >= 0 && col < columnCount_ ? columnWidths_[static_cast<std::size_t>(col)] : -1;
}

bool GridModel::SetRowHeight(int row, int height) {
    // Zero is accepted, but a negative height would make the running edges go backwards.
    if (row < 0 || row >= GetRowCount() || height < 0)
        return false;
    rowHeights_[static_cast<std::size_t>(row)] = height;
    InvalidateEdges();
    NotifyChanged();
    return true;
}

bool GridModel::SetColumnWidth(int col, int width) {
    if (col < 0 || col >= columnCount_ || width < 0)
        return false;
    columnWidths_[static_cast<std::size_t>(col)] = width;
    InvalidateEdges();
    NotifyChanged();
    return true;
}

void GridModel::RebuildEdges() const {
    const auto build = [](const std::vector<int>& sizes, std::vector<long long>& edges) {
        // There is one entry more than sizes, each the sum of the sizes before it. Heights 20, 0
        // and 15 give 0, 20, 20, 35: the hidden row starts and ends at the same edge. The sums are
        // long long so that many large sizes do not overflow an int.
        edges.assign(sizes.size() + 1, 0);
        for (std::size_t i = 0; i < sizes.size(); ++i)
            edges[i + 1] = edges[i] + sizes[i];
    };
    build(rowHeights_, rowEdges_);
    build(columnWidths_, columnEdges_);
    // One flag covers both arrays, so a changed row height also rebuilds the column edges.
    edgesValid_ = true;
}

const std::vector<long long>& GridModel::RowEdges() const {
    if (!edgesValid_)
        RebuildEdges();
    return rowEdges_;
}

const std::vector<long long>& GridModel::ColumnEdges() const {
    if (!edgesValid_)
        RebuildEdges();
    return columnEdges_;
}

int GridModel::GetFixedRowHeight() const {
    // The top edge of the first non-fixed row equals the height of the fixed ones. If every row is
    // fixed, the index reaches the extra last entry.
    return static_cast<int>(RowEdges()[static_cast<std::size_t>(fixedRows_)]);
}

int GridModel::GetFixedColumnWidth() const {
    return static_cast<int>(ColumnEdges()[static_cast<std::size_t>(fixedCols_)]);
}

int GridModel::GetVirtualHeight() const {
    // An empty grid still has the single edge 0, so back() is valid and the height is 0.
    return static_cast<int>(RowEdges().back());
}

int GridModel::GetVirtualWidth() const {
    return static_cast<int>(ColumnEdges().back());
}

GridSize GridModel::GetTextExtent(int row, int col, std::string_view text) const {
    const CGridCellBase* cell = GetCell(row, col);
    return cell ? cell->GetTextExtent(text) : GridSize{};
}

GridSize GridModel::GetCellExtent(int row, int col) const {
    const CGridCellBase* cell = GetCell(row, col);
    return cell ? cell->GetCellExtent() : GridSize{};
}

// Notifications

void GridModel::SendMessageToParent(int row, int col, GridNotifyCode code) const {
    // Sent even while drawing is switched off, unlike the two change notices below.
    if (listener_)
        listener_->OnGridNotify(code, {row, col});
}

void GridModel::NotifyChanged() {
    // With drawing off the notice is dropped, not kept for later, so changes made meanwhile need a
    // new call once drawing is on. The cached edges are not touched here; size changes invalidate
    // them beforehand.
    if (listener_ && settings_.allowDraw)
        listener_->OnGridChanged();
}

void GridModel::NotifyCellChanged(int row, int col) const {
    if (listener_ && settings_.allowDraw && IsValid(row, col))
        listener_->OnGridCellChanged({row, col});
}

} // namespace ui
