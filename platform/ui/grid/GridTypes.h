#pragma once
// The plain values a grid's cells are made of: colours, text formats, fonts, sizes and the state bits.

#include <cstdint>
#include <string>

namespace ui {

using COLORREF = std::uint32_t;
// A cell without a colour of its own takes its default cell's.
constexpr COLORREF CLR_DEFAULT = 0xFF000000;
constexpr COLORREF RGB(int red, int green, int blue) {
    return static_cast<COLORREF>(red & 0xFF) | static_cast<COLORREF>(green & 0xFF) << 8 |
           static_cast<COLORREF>(blue & 0xFF) << 16;
}

// Text layout flags of a cell, with the values the cells store.
enum GridTextFormat : std::uint32_t {
    DT_LEFT = 0x0000,
    DT_CENTER = 0x0001,
    DT_RIGHT = 0x0002,
    DT_VCENTER = 0x0004,
    DT_BOTTOM = 0x0008,
    DT_WORDBREAK = 0x0010,
    DT_SINGLELINE = 0x0020,
    DT_NOCLIP = 0x0100,
    DT_NOPREFIX = 0x0800,
    DT_END_ELLIPSIS = 0x8000,
};
constexpr std::uint32_t DefaultCellFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;

enum GridCellState : std::uint32_t {
    CellFocused = 0x01,
    CellSelected = 0x02,
    CellDropHighlighted = 0x04,
    CellReadOnly = 0x08,
    CellFixed = 0x10,
    CellFixedRow = 0x20,
    CellFixedColumn = 0x40,
    CellModified = 0x80,
};

// The character class a cell's in-place editor accepts.
enum GridEditMode : int { EditAny = 0, EditIdentifier = 1, EditNoQuote = 2, EditDigits = 3, EditNumber = 4 };

struct GridFont {
    std::string face = "Tahoma";
    int height = -11; // negative: the character height in pixels
    int weight = 400;
    bool italic = false;
    int escapement = 0; // 900 or -900 turns the text on its side
    friend bool operator==(const GridFont&, const GridFont&) = default;
};

struct GridSize {
    int cx = 0;
    int cy = 0;
    friend bool operator==(const GridSize&, const GridSize&) = default;
};

// Inclusive right and bottom edges, as every cell rectangle has.
struct GridRect {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
    friend bool operator==(const GridRect&, const GridRect&) = default;
};

} // namespace ui
