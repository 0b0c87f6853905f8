#include "platform/ui/grid/GridModel.h"
#include "platform/win/AnsiCompare.h"

#include <algorithm>
#include <limits>

namespace ui {

namespace {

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
    constexpr long long limit = std::numeric_limits<long long>::max() / 10 - 9;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        if (value < limit)
            value = value * 10 + (text[i] - '0');
    return negative ? -value : value;
}

} // namespace

bool GridModel::SetNumericSortColumn(int col) {
    return AddOnce(numericColumns_, col);
}

bool GridModel::SetColumnUnsortable(int col) {
    return AddOnce(unsortableColumns_, col);
}

bool GridModel::IsColumnUnsortable(int col) const {
    return std::find(unsortableColumns_.begin(), unsortableColumns_.end(), col) != unsortableColumns_.end();
}

bool GridModel::SortTextItems(int col, bool ascending) {
    if (col < 0 || col >= columnCount_ || IsColumnUnsortable(col))
        return false;
    SetSortColumn(col);
    sortAscending_ = ascending;
    ResetSelectedRange();
    const bool sorted = SortRowRange(col, ascending, fixedRows_);
    NotifyChanged();
    return sorted;
}

void GridModel::SwapRows(int first, int second) {
    std::swap(rows_[static_cast<std::size_t>(first)], rows_[static_cast<std::size_t>(second)]);
    std::swap(rowHeights_[static_cast<std::size_t>(first)], rowHeights_[static_cast<std::size_t>(second)]);
}

bool GridModel::SortRowRange(int col, bool ascending, int firstRow, int lastRow) {
    if (col < 0 || col >= columnCount_)
        return false;
    if (lastRow == -1)
        lastRow = GetRowCount() - 1;
    if (firstRow < 0 || lastRow >= GetRowCount() || firstRow >= lastRow)
        return false;
    const bool numeric = std::find(numericColumns_.begin(), numericColumns_.end(), col) != numericColumns_.end();
    SortRange(col, ascending, firstRow, lastRow, numeric);
    InvalidateEdges();
    return true;
}

// A quicksort around the middle row's value that never swaps rows of equal value. The values are read once and
// move with their rows, so a comparison reads no cell.
void GridModel::SortRange(int col, bool ascending, int first, int last, bool numeric) {
    const std::size_t base = static_cast<std::size_t>(first);
    std::vector<long long> numbers;
    std::vector<std::string_view> texts;
    for (int row = first; row <= last; ++row) {
        if (numeric)
            numbers.push_back(LeadingNumber(GetItemText(row, col)));
        else
            texts.push_back(GetItemText(row, col));
    }
    // Below 0 when the row's value sorts before the pivot in the wanted direction.
    const auto order = [&](int row, std::size_t pivot) {
        const std::size_t at = static_cast<std::size_t>(row) - base;
        int result = 0;
        if (numeric)
            result = numbers[at] < numbers[pivot] ? -1 : numbers[at] > numbers[pivot] ? 1 : 0;
        else
            result = win::lstrcmpiA(texts[at], texts[pivot]);
        return ascending ? result : -result;
    };
    const auto swapRows = [&](int a, int b) {
        SwapRows(a, b);
        const std::size_t i = static_cast<std::size_t>(a) - base;
        const std::size_t j = static_cast<std::size_t>(b) - base;
        if (numeric)
            std::swap(numbers[i], numbers[j]);
        else
            std::swap(texts[i], texts[j]);
    };
    // The pivot's value is kept in a slot past the rows, so that swaps do not move it.
    const auto keepPivot = [&](int row) {
        const std::size_t at = static_cast<std::size_t>(row) - base;
        if (numeric)
            numbers.push_back(numbers[at]);
        else
            texts.push_back(texts[at]);
        return numeric ? numbers.size() - 1 : texts.size() - 1;
    };

    std::vector<std::pair<int, int>> pending{{first, last}};
    while (!pending.empty()) {
        const auto [low, high] = pending.back();
        pending.pop_back();
        const std::size_t pivot = keepPivot((low + high) / 2);
        int lo = low;
        int hi = high;
        while (lo <= hi) {
            while (lo < high && order(lo, pivot) < 0)
                ++lo;
            while (hi > low && order(hi, pivot) > 0)
                --hi;
            if (lo <= hi) {
                const std::size_t loAt = static_cast<std::size_t>(lo) - base;
                const std::size_t hiAt = static_cast<std::size_t>(hi) - base;
                const bool differ =
                    numeric ? numbers[loAt] != numbers[hiAt] : win::lstrcmpiA(texts[loAt], texts[hiAt]) != 0;
                if (differ)
                    swapRows(lo, hi);
                ++lo;
                --hi;
            }
        }
        if (numeric)
            numbers.pop_back();
        else
            texts.pop_back();
        if (low < hi)
            pending.emplace_back(low, hi);
        if (lo < high)
            pending.emplace_back(lo, high);
    }
}

} // namespace ui
