/*
 * Small value types for naming cells and blocks of cells, usable in constant expressions. Both
 * start at -1, which IsValid reports as unset, and the range's other methods work on closed bounds
 * without checking them first.
 */
#pragma once
// A cell's position in the grid and an inclusive rectangle of cells.

namespace ui {

struct CCellID {
    int row = -1;
    int col = -1;

    constexpr CCellID() = default;
    constexpr CCellID(int r, int c) : row(r), col(c) {}
    constexpr bool IsValid() const { return row >= 0 && col >= 0; }
    friend constexpr bool operator==(const CCellID&, const CCellID&) = default;
};

struct CCellRange {
    int minRow = -1;
    int minCol = -1;
    int maxRow = -1;
    int maxCol = -1;

    constexpr CCellRange() = default;
    constexpr CCellRange(int r0, int c0, int r1, int c1) : minRow(r0), minCol(c0), maxRow(r1), maxCol(c1) {}

    constexpr void Set(int r0, int c0, int r1, int c1) { *this = CCellRange(r0, c0, r1, c1); }
    // All bounds set and in order; whether the range fits a grid is the grid's question.
    constexpr bool IsValid() const {
        return minRow >= 0 && minCol >= 0 && maxRow >= 0 && maxCol >= 0 && minRow <= maxRow && minCol <= maxCol;
    }
    constexpr bool InRange(int row, int col) const {
        return row >= minRow && row <= maxRow && col >= minCol && col <= maxCol;
    }
    constexpr bool InRange(CCellID cell) const { return InRange(cell.row, cell.col); }
    // Rows 2 to 4 and columns 1 to 3 give 3 * 3 = 9. An unset range gives 1, not 0, so test
    // IsValid first.
    constexpr int Count() const { return (maxRow - minRow + 1) * (maxCol - minCol + 1); }
    constexpr CCellID GetTopLeft() const { return {minRow, minCol}; }
    // Ranges that do not meet give bounds out of order: rows 0 to 2 and 5 to 6 become 5 to 2,
    // which IsValid rejects.
    constexpr CCellRange Intersect(const CCellRange& other) const {
        return {minRow > other.minRow ? minRow : other.minRow, minCol > other.minCol ? minCol : other.minCol,
                maxRow < other.maxRow ? maxRow : other.maxRow, maxCol < other.maxCol ? maxCol : other.maxCol};
    }
    friend constexpr bool operator==(const CCellRange&, const CCellRange&) = default;
};

} // namespace ui
