#pragma once
// The cells of a grid without its window: rows and columns with their fixed leading ones, the cell objects and
// their properties, the sizes of rows and columns, the focus cell, the selection and the modified state. The
// window (CGridCtrl) paints this model and turns input into calls on it; the side programs and the tests use it
// as it is.

#include "platform/ui/grid/CGridCellBase.h"
#include "platform/ui/grid/CGridDefaultCell.h"
#include "platform/ui/grid/CellRange.h"
#include "platform/ui/grid/GridItem.h"
#include "platform/ui/grid/GridNotification.h"
#include "platform/ui/grid/GridSettings.h"
#include "platform/ui/grid/GridTextMetrics.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// Compares the item data of two cells with the caller's data: below 0, 0 or above 0.
using GridCompareFunc = std::function<int(std::intptr_t, std::intptr_t, std::intptr_t)>;

// Makes the cells of a grid; a grid without one holds no cell objects.
using GridCellFactory = std::function<std::unique_ptr<CGridCellBase>()>;

// Which dictionary a grid shows; the type column and the array rule depend on it.
// A key typed on the type column of a dictionary that sets the type of the selected rows: the Latin and the Cyrillic
// letter of one key of the Russian keyboard, in both cases; the type's name; whether only constants take it.
struct GridQuickTypeKey {
    char32_t keys[4];
    std::string type;
    bool constantsOnly;
};

enum GridDictionaryKind : int {
    DictionaryNone = 0,
    DictionaryVariables = 1,
    DictionaryConstants = 2,
    DictionaryParameters = 3
};

// The mouse's current action; the keyboard selects through the same modes.
enum GridMouseMode : int {
    MouseNothing = 0,
    MouseSelectAll = 1,
    MouseSelectColumns = 2,
    MouseSelectRows = 3,
    MouseSelectCells = 4,
    MouseOverRowDivide = 6,
    MouseSizingRow = 7,
    MouseOverColDivide = 8,
    MouseSizingCol = 9,
    MousePrepareEdit = 10,
    MousePrepareDrag = 11,
    MouseDragging = 12,
};

// State flags and walk directions of FindNextCell.
enum GridFindFlags : unsigned {
    FindFocused = 0x01,
    FindSelected = 0x02,
    FindDropHighlighted = 0x04,
    FindReadOnly = 0x08,
    FindFixed = 0x10,
    FindModified = 0x20,
    FindAbove = 0x100,
    FindBelow = 0x200,
    FindToLeft = 0x400,
    FindToRight = 0x800,
};

class GridModel {
public:
    // Without a measure the default cells keep their fallback sizes, and texts measure as their default cell.
    explicit GridModel(const GridTextMetrics* metrics = nullptr, const GridFont& font = {});
    GridModel(const GridModel&) = delete;
    GridModel& operator=(const GridModel&) = delete;
    virtual ~GridModel();

    void SetListener(GridListener* listener) { listener_ = listener; }
    const GridTextMetrics* GetTextMetrics() const { return metrics_; }
    GridSettings& Settings() { return settings_; }
    const GridSettings& Settings() const { return settings_; }

    // Structure.
    int GetRowCount() const { return static_cast<int>(rows_.size()); }
    int GetColumnCount() const { return columnCount_; }
    int GetFixedRowCount() const { return fixedRows_; }
    int GetFixedColumnCount() const { return fixedCols_; }
    bool SetRowCount(int rows);
    bool SetColumnCount(int columns);
    bool SetFixedRowCount(int fixedRows);
    bool SetFixedColumnCount(int fixedCols);
    // The index of the new row or column; -1 for a place among the fixed ones or past the end.
    int InsertRow(std::string_view heading, int before = -1);
    int InsertColumn(std::string_view heading, std::uint32_t format = DT_CENTER | DT_VCENTER | DT_SINGLELINE,
                     int before = -1);
    bool DeleteRow(int row);
    bool DeleteColumn(int column);
    void DeleteNonFixedRows();
    void DeleteAllItems();

    // Cells.
    CGridCellBase* GetCell(int row, int col) const;
    // Puts a cell object in place of the one there; false outside the grid.
    bool SetCell(int row, int col, std::unique_ptr<CGridCellBase> cell);
    virtual std::unique_ptr<CGridCellBase> CreateCell(int row, int col);
    virtual void DestroyCell(int row, int col);
    // A cell of another class, keeping every property of the one it replaces.
    bool SetCellType(int row, int col, const GridCellFactory& factory);
    bool SetDefaultCellType(GridCellFactory factory);
    CGridDefaultCell* GetDefaultCell(bool fixedRow, bool fixedCol) const;
    // Moves the default cells that still use the system colours to the new ones.
    void OnSysColorChange(const GridSystemColours& colours);

    // Sizes in pixels; 0 hides a row or column.
    int GetRowHeight(int row) const;
    int GetColumnWidth(int col) const;
    bool SetRowHeight(int row, int height);
    bool SetColumnWidth(int col, int width);
    int GetFixedRowHeight() const;
    int GetFixedColumnWidth() const;
    int GetVirtualHeight() const;
    int GetVirtualWidth() const;
    // The top edge of each row counted from row 0, and one more entry for the bottom of the last row.
    const std::vector<long long>& RowEdges() const;
    const std::vector<long long>& ColumnEdges() const;
    GridSize GetTextExtent(int row, int col, std::string_view text) const;
    GridSize GetCellExtent(int row, int col) const;

    // Cell properties: getters give the stated default without a cell, setters false.
    // `store` and `commit` are for grids that keep the text elsewhere too; this grid ignores them.
    virtual bool SetItemText(int row, int col, std::string_view text, bool store = false, bool commit = false);
    std::string_view GetItemText(int row, int col) const;
    bool SetItemData(int row, int col, std::intptr_t data);
    std::intptr_t GetItemData(int row, int col) const;
    bool SetItemImage(int row, int col, int image);
    int GetItemImage(int row, int col) const;
    bool SetItemState(int row, int col, std::uint32_t state);
    std::uint32_t GetItemState(int row, int col) const;
    bool SetItemFormat(int row, int col, std::uint32_t format);
    std::uint32_t GetItemFormat(int row, int col) const;
    bool SetItemBkColour(int row, int col, COLORREF colour);
    COLORREF GetItemBkColour(int row, int col) const;
    bool SetItemFgColour(int row, int col, COLORREF colour);
    COLORREF GetItemFgColour(int row, int col) const;
    bool SetItemFont(int row, int col, const GridFont& font);
    const GridFont* GetItemFont(int row, int col) const;
    bool IsItemEditing(int row, int col) const;
    bool SetCellEditMode(int row, int col, int mode);
    bool SetItem(const GV_ITEM& item);
    bool GetItem(GV_ITEM& item) const;

    // Validity, state and the modified flags.
    bool IsValid(int row, int col) const { return row >= 0 && row < GetRowCount() && col >= 0 && col < columnCount_; }
    bool IsValid(CCellID cell) const { return IsValid(cell.row, cell.col); }
    bool IsValid(const CCellRange& range) const;
    bool IsCellFixed(int row, int col) const { return row < fixedRows_ || col < fixedCols_; }
    bool IsCellEditable(int row, int col) const;
    bool IsCellEditable(CCellID cell) const { return IsCellEditable(cell.row, cell.col); }
    bool IsCellSelected(int row, int col) const;
    bool IsCellSelected(CCellID cell) const { return IsCellSelected(cell.row, cell.col); }
    void SetModified(bool modified = true, int row = -1, int col = -1);
    bool GetModified(int row = -1, int col = -1) const;
    CCellRange GetCellRange() const { return {0, 0, GetRowCount() - 1, columnCount_ - 1}; }
    CCellID FindNextCell(CCellID start, unsigned flags) const;

    // Focus and selection.
    CCellID GetFocusCell() const { return focusCell_; }
    // The previous focus cell; a fixed row or column is raised to the first non-fixed one.
    CCellID SetFocusCell(CCellID cell);
    CCellID GetSelectionStartCell() const { return selectionStartCell_; }
    void SetSelectionStartCell(CCellID cell) { selectionStartCell_ = cell; }
    int GetMouseMode() const { return mouseMode_; }
    void SetMouseMode(int mode) { mouseMode_ = mode; }
    // The selected cells, row by row.
    std::vector<CCellID> GetSelectedCells() const;
    int GetSelectedCount() const { return static_cast<int>(selected_.size()); }
    // The smallest range holding every selected cell; not valid when nothing is selected.
    CCellRange GetSelectedCellRange() const;
    void SetSelectedRange(const CCellRange& range, bool dropOld = true, bool select = true);
    void ResetSelectedRange();
    void SelectAllCells();
    void SelectColumns(CCellID cell, bool select = true);
    void SelectRows(CCellID cell, bool dropOld = true, bool select = true);
    void SelectCells(CCellID cell, bool dropOld = true, bool select = true);
    // Extends the selection to a cell as the mouse mode says.
    void OnSelecting(CCellID cell, bool dropOld);
    // The cells that stay selected beside a new range (those selected before a press with Ctrl).
    void SetPreviousSelection(std::vector<CCellID> cells);
    // Empties the text of every selected editable cell that is shown.
    virtual void EmptySelectedCells();

    // Sorting: texts ignoring case, numeric columns by their leading whole number.
    bool SetNumericSortColumn(int col);
    bool SetColumnUnsortable(int col);
    bool IsColumnUnsortable(int col) const;
    virtual bool SortTextItems(int col, bool ascending);
    bool SortRowRange(int col, bool ascending, int firstRow, int lastRow = -1);
    // The same by the item data of the column, compared by the caller.
    bool SortByCallback(const GridCompareFunc& compare, int col, bool ascending, std::intptr_t data);
    bool SortRowRangeByCallback(const GridCompareFunc& compare, int col, bool ascending, std::intptr_t data,
                                int firstRow, int lastRow = -1);
    int GetSortColumn() const { return sortColumn_; }
    void SetSortColumn(int col);
    bool GetSortAscending() const { return sortAscending_; }
    // Selection by whole rows: the selection and the sort are forgotten, heading clicks no longer select columns.
    void SetListMode(bool on);
    void SetSortAscending(bool ascending) { sortAscending_ = ascending; }

    // Editing.
    int GetDictionaryKind() const { return dictionaryKind_; }
    void SetDictionaryKind(int kind) { dictionaryKind_ = kind; }
    // The type letters of the dictionary; none until the dictionary's owner, who knows the types, gives them.
    void SetQuickTypeKeys(std::vector<GridQuickTypeKey> keys) { quickTypeKeys_ = std::move(keys); }
    // A type letter typed on the type column sets the type of every selected row; true when the key was one,
    // and then no editor opens.
    bool ApplyQuickTypeKey(char32_t character);
    // Takes an edited text back into the cell.
    virtual void OnEndEditCell(int row, int col, std::string_view text);
    void NumberRecordIds();
    // In the variable dictionary an array's value cell is shaded; the shade goes when the size goes to 0.
    void UpdateArrayShading();

    void SendMessageToParent(int row, int col, GridNotifyCode code) const;
    // A structural or size change: the cached edges and the window follow.
    void NotifyChanged();
    void NotifyCellChanged(int row, int col) const;

private:
    using Row = std::vector<std::unique_ptr<CGridCellBase>>;
    static std::uint64_t SelectionKey(int row, int col);
    void SetupDefaultCells();
    void FillRow(int row);
    void InvalidateEdges() const { edgesValid_ = false; }
    void RebuildEdges() const;
    void SortRange(int col, bool ascending, int first, int last, bool numeric);
    void SwapRows(int first, int second);

    const GridTextMetrics* metrics_;
    GridListener* listener_ = nullptr;
    GridSettings settings_;
    GridSystemColours systemColours_;
    // Ordinary, fixed row, fixed column, both.
    std::array<std::unique_ptr<CGridDefaultCell>, 4> defaultCells_;
    // Before the rows: the cells go back to it.
    GridCellPool::Handle cellPool_;
    GridCellFactory cellFactory_;

    std::vector<Row> rows_;
    int columnCount_ = 0;
    int fixedRows_ = 0;
    int fixedCols_ = 0;
    std::vector<int> rowHeights_;
    std::vector<int> columnWidths_;
    mutable std::vector<long long> rowEdges_;
    mutable std::vector<long long> columnEdges_;
    mutable bool edgesValid_ = false;

    CCellID focusCell_;
    CCellID selectionStartCell_;
    std::set<std::uint64_t> selected_;
    std::vector<CCellID> previousSelection_;
    int mouseMode_ = MouseNothing;

    bool modified_ = false;
    int sortColumn_ = -1;
    bool sortAscending_ = true;
    std::vector<int> numericColumns_;
    std::vector<int> unsortableColumns_;
    int dictionaryKind_ = DictionaryNone;
    std::vector<GridQuickTypeKey> quickTypeKeys_;
};

} // namespace ui
