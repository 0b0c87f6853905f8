#pragma once
// The interface of every cell of a grid: the state word, and operations that a cell class may give meaning to.
// The base class keeps only the state; CGridCell keeps text, colours, format and the rest.

#include "platform/ui/grid/GridCellPool.h"
#include "platform/ui/grid/GridTypes.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace ui {

class CGridDefaultCell;
class GridModel;

class CGridCellBase {
public:
    CGridCellBase() = default;
    CGridCellBase(const CGridCellBase&) = delete;
    CGridCellBase& operator=(const CGridCellBase&) = delete;
    virtual ~CGridCellBase() = default;

    // Cells come from their grid's pool when the grid makes them, else from the general heap.
    static void* operator new(std::size_t size) { return GridCellPool::Allocate(size, nullptr); }
    static void* operator new(std::size_t size, GridCellPool& pool) { return GridCellPool::Allocate(size, &pool); }
    static void operator delete(void* cell) noexcept { GridCellPool::Free(cell); }
    static void operator delete(void* cell, GridCellPool&) noexcept { GridCellPool::Free(cell); }

    virtual void SetText(std::string_view) {}
    virtual void SetImage(int) {}
    virtual void SetData(std::intptr_t) {}
    virtual void SetState(std::uint32_t state) { state_ = state; }
    virtual void SetFormat(std::uint32_t) {}
    virtual void SetTextClr(COLORREF) {}
    virtual void SetBackClr(COLORREF) {}
    // None drops a font of the cell's own.
    virtual void SetFont(const GridFont*) {}
    virtual void SetMargin(unsigned) {}
    virtual void SetGrid(GridModel*) {}
    virtual void SetCoords(int, int) {}
    virtual void SetEditMode(int) {}
    virtual void SetRecordId(int) {}

    virtual std::string_view GetText() const { return {}; }
    virtual std::string_view GetTipText() const { return GetText(); }
    virtual int GetImage() const { return -1; }
    virtual std::intptr_t GetData() const { return 0; }
    virtual std::uint32_t GetState() const { return state_; }
    virtual std::uint32_t GetFormat() const { return 0; }
    virtual COLORREF GetTextClr() const { return 0; }
    virtual COLORREF GetBackClr() const { return 0; }
    virtual const GridFont* GetFont() const { return nullptr; }
    virtual GridModel* GetGrid() const { return nullptr; }
    virtual unsigned GetMargin() const { return 0; }
    virtual int GetEditMode() const { return EditAny; }
    virtual int GetRecordId() const { return 0; }
    // The grid's default cell for this cell's fixed-row and fixed-column bits; none without a grid.
    const CGridDefaultCell* GetDefaultCell() const;

    virtual bool IsDefaultFont() const { return false; }
    virtual bool IsEditing() const { return false; }
    bool IsFocused() const { return (GetState() & CellFocused) != 0; }
    bool IsFixed() const { return (GetState() & CellFixed) != 0; }
    bool IsFixedCol() const { return (GetState() & CellFixedColumn) != 0; }
    bool IsFixedRow() const { return (GetState() & CellFixedRow) != 0; }
    bool IsSelected() const { return (GetState() & CellSelected) != 0; }
    bool IsReadOnly() const { return (GetState() & CellReadOnly) != 0; }
    bool IsModified() const { return (GetState() & CellModified) != 0; }
    bool IsDropHighlighted() const { return (GetState() & CellDropHighlighted) != 0; }

    // Copies every property through the source's getters: format and margin arrive resolved, colours as stored.
    void Assign(const CGridCellBase& source);
    virtual void Reset() { state_ = 0; }

    // The size of `text` drawn in this cell, margins included; the default cell's size without a measure.
    GridSize GetTextExtent(std::string_view text) const;
    GridSize GetCellExtent() const { return GetTextExtent(GetText()); }

    // The in-place editor's open and close; a cell that cannot be edited answers false.
    virtual bool BeginEdit() { return false; }
    virtual void OnEndEdit() {}

private:
    std::uint32_t state_ = 0;
};

} // namespace ui
