/*
 * Sorts rows by text, by leading number or by a callback on item data. The values of the sort
 * column are first copied into a key list; QuickSortRows then compares those keys and swaps rows
 * and keys together. SortTextItems and SortByCallback set the sort marker and clear the selection
 * before sorting the rows below the fixed ones, while the range versions just reorder rows.
 */
#include "platform/ui/grid/GridModel.h"
#include "platform/win/AnsiCompare.h"

#include <algorithm>
#include <limits>
#include <string>

namespace ui {

namespace {

// A column already listed counts as success; only a negative one is refused, with no check against
// the column count.
bool AddOnce(std::vector<int>& columns, int col) {
    if (col < 0)
        return false;
    if (std::find(columns.begin(), columns.end(), col) == columns.end())
        columns.push_back(col);
    return true;
}

// The leading whole number of a text: blanks, one sign, then digits up to the first other character; 0 without.
long long LeadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long long value = 0;
    // Below this limit one more digit always fits, since the largest such value times 10 plus 9
    // stays under the maximum. Once it is reached, further digits are skipped, so a very long
    // number keeps its leading digits instead of overflowing.
    constexpr long long limit = std::numeric_limits<long long>::max() / 10 - 9;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        if (value < limit)
            value = value * 10 + (text[i] - '0');
    return negative ? -value : value;
}

// Compares instead of subtracting, as a difference could overflow.
int CompareNumbers(long long left, long long right) {
    return left < right ? -1 : left > right ? 1 : 0;
}

// A quicksort around the middle row's value that never swaps rows of equal value. keys[i] is the value of row
// first + i and moves with it; compare answers below 0, 0 or above 0.
template <typename Key, typename Compare, typename Swap>
void QuickSortRows(int first, int last, std::vector<Key>& keys, bool ascending, Compare compare, Swap swapRows) {
    const auto key = [&](int row) -> Key& { return keys[static_cast<std::size_t>(row - first)]; };
    // Below 0 when the row's value sorts before the pivot in the wanted direction.
    const auto order = [&](int row, const Key& pivot) {
        const int result = compare(key(row), pivot);
        return ascending ? result : -result;
    };
    // A list of open ranges takes the place of recursion, so unlucky input cannot exhaust the call
    // stack.
    std::vector<std::pair<int, int>> pending{{first, last}};
    while (!pending.empty()) {
        const auto [low, high] = pending.back();
        pending.pop_back();
        // A copy, so that swaps do not move it.
        const Key pivot = key((low + high) / 2);
        int lo = low;
        int hi = high;
        // Ascending keys 3, 1, 2 have pivot 1: lo stays on 3, hi moves back to 1, and the swap
        // gives 1, 3, 2. The range of the last two rows remains, has pivot 3 and becomes 2, 3.
        while (lo <= hi) {
            int loOrder = order(lo, pivot);
            while (lo < high && loOrder < 0)
                loOrder = order(++lo, pivot);
            int hiOrder = order(hi, pivot);
            while (hi > low && hiOrder > 0)
                hiOrder = order(--hi, pivot);
            if (lo <= hi) {
                // The orders against the pivot tell whether the two rows differ, unless both lie on the same side.
                bool differ = loOrder != 0 || hiOrder != 0;
                // A scan halts at the end of the range even if the row there is still on the near
                // side, so both orders can have the same sign.
                if ((loOrder < 0 && hiOrder < 0) || (loOrder > 0 && hiOrder > 0))
                    differ = compare(key(lo), key(hi)) != 0;
                if (differ) {
                    swapRows(lo, hi);
                    std::swap(key(lo), key(hi));
                }
                ++lo;
                --hi;
            }
        }
        if (low < hi)
            pending.emplace_back(low, hi);
        if (lo < high)
            pending.emplace_back(lo, high);
    }
}

} // namespace

bool GridModel::SetNumericSortColumn(int col) {
    return AddOnce(numericColumns_, col);
}

bool GridModel::SetColumnUnsortable(int col) {
    return AddOnce(unsortableColumns_, col);
}

// Consulted by SortTextItems alone; SortRowRange and the callback sorts do not look at this list.
bool GridModel::IsColumnUnsortable(int col) const {
    return std::find(unsortableColumns_.begin(), unsortableColumns_.end(), col) != unsortableColumns_.end();
}

bool GridModel::SortTextItems(int col, bool ascending) {
    if (col < 0 || col >= columnCount_ || IsColumnUnsortable(col))
        return false;
    SetSortColumn(col);
    sortAscending_ = ascending;
    // Must come before the rows move: selected_ stores positions, while the selection bits travel
    // with the cells, so after a sort the two would disagree.
    ResetSelectedRange();
    const bool sorted = SortRowRange(col, ascending, fixedRows_);
    NotifyChanged();
    return sorted;
}

// Heights are kept in a separate list and must move along with the cells. The indices are not
// checked; the sorts check their range beforehand.
void GridModel::SwapRows(int first, int second) {
    std::swap(rows_[static_cast<std::size_t>(first)], rows_[static_cast<std::size_t>(second)]);
    std::swap(rowHeights_[static_cast<std::size_t>(first)], rowHeights_[static_cast<std::size_t>(second)]);
}

bool GridModel::SortRowRange(int col, bool ascending, int firstRow, int lastRow) {
    if (col < 0 || col >= columnCount_)
        return false;
    // -1 stands for the last row. A range of fewer than two rows returns false, as there is
    // nothing to sort.
    if (lastRow == -1)
        lastRow = GetRowCount() - 1;
    if (firstRow < 0 || lastRow >= GetRowCount() || firstRow >= lastRow)
        return false;
    const bool numeric = std::find(numericColumns_.begin(), numericColumns_.end(), col) != numericColumns_.end();
    SortRange(col, ascending, firstRow, lastRow, numeric);
    // Row heights have moved with their rows, so the edges are invalidated, once after the whole
    // sort.
    InvalidateEdges();
    return true;
}

void GridModel::SortRange(int col, bool ascending, int first, int last, bool numeric) {
    const auto swapRows = [this](int a, int b) { SwapRows(a, b); };
    if (numeric) {
        std::vector<long long> numbers;
        // Each text is parsed once here instead of at each comparison.
        for (int row = first; row <= last; ++row)
            numbers.push_back(LeadingNumber(GetItemText(row, col)));
        QuickSortRows(first, last, numbers, ascending, CompareNumbers, swapRows);
        return;
    }
    // The texts are copied side by side: read where the cells keep them, every comparison would miss the cache.
    std::vector<std::string_view> texts;
    std::size_t size = 0;
    for (int row = first; row <= last; ++row) {
        texts.push_back(GetItemText(row, col));
        size += texts.back().size();
    }
    // Reserving the total size is essential: the views point into this buffer, and growth during
    // the loop would move it and leave the earlier ones dangling. For "ab" and "c" it reserves 3
    // characters, and the views begin at offsets 0 and 2.
    std::string arena;
    arena.reserve(size);
    for (std::string_view& text : texts) {
        const std::size_t offset = arena.size();
        arena += text;
        text = std::string_view(arena).substr(offset);
    }
    QuickSortRows(first, last, texts, ascending, win::lstrcmpiA, swapRows);
}

// Unlike SortTextItems, this does not ask whether the column is marked unsortable.
bool GridModel::SortByCallback(const GridCompareFunc& compare, int col, bool ascending, std::intptr_t data) {
    SetSortColumn(col);
    sortAscending_ = ascending;
    ResetSelectedRange();
    const bool sorted = SortRowRangeByCallback(compare, col, ascending, data, fixedRows_);
    NotifyChanged();
    return sorted;
}

bool GridModel::SortRowRangeByCallback(const GridCompareFunc& compare, int col, bool ascending, std::intptr_t data,
                                       int firstRow, int lastRow) {
    if (!compare || col < 0 || col >= columnCount_)
        return false;
    if (lastRow == -1)
        lastRow = GetRowCount() - 1;
    if (firstRow < 0 || lastRow >= GetRowCount() || firstRow >= lastRow)
        return false;
    std::vector<std::intptr_t> values;
    // The callback sees item data, not text; a missing cell contributes 0.
    for (int row = firstRow; row <= lastRow; ++row)
        values.push_back(GetItemData(row, col));
    QuickSortRows(
        firstRow, lastRow, values, ascending,
        [&](std::intptr_t left, std::intptr_t right) { return compare(left, right, data); },
        [this](int a, int b) { SwapRows(a, b); });
    InvalidateEdges();
    return true;
}

} // namespace ui
