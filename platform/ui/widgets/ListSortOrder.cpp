/*
 * Works out the order of rows for a sorted column without touching any widget: the caller passes
 * the column's texts and gets row indices back. The column and direction of the last sort are kept
 * between calls, so a repeated click can reverse it.
 */
#include "platform/ui/widgets/ListSortOrder.h"

#include "platform/win/AnsiCase.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace ui {

bool ListSortOrder::SetColumnNumeric(int column) {
    if (column < 0) {
        return false;
    }
    if (std::find(numericColumns_.begin(), numericColumns_.end(), column) == numericColumns_.end()) {
        numericColumns_.push_back(column);
    }
    return true;
}

// As numbers "9" comes before "10"; as texts it comes after. atol reads the leading number and
// gives 0 for a text without one.
int ListSortOrder::Compare(const std::string& left, const std::string& right) const {
    if (numeric_) {
        const long a = std::atol(left.c_str());
        const long b = std::atol(right.c_str());
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    return win::CompareNoCase(left, right);
}

std::optional<std::vector<std::size_t>> ListSortOrder::SortByColumn(int column, bool toggle,
                                                                    const std::vector<std::string>& texts) {
    if (!enabled_) {
        return std::nullopt;
    }
    sortColumn_ = column;
    numeric_ = std::find(numericColumns_.begin(), numericColumns_.end(), column) != numericColumns_.end();
    if (toggle) {
        // Clicks on columns 2, 2 and 3 sort ascending, descending and ascending again.
        ascending_ = column != previousSortColumn_ ? true : !ascending_;
    }
    const bool ascending = column != previousSortColumn_ || ascending_;
    std::vector<std::size_t> order(texts.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // A stable sort keeps rows with equal texts in their present order, in both directions.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const int result = Compare(texts[a], texts[b]);
        return ascending ? result < 0 : result > 0;
    });
    // Set last, because both direction choices above compare with the column of the sort before.
    previousSortColumn_ = column;
    return order;
}

} // namespace ui
