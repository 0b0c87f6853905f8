#pragma once
// The sorting of a report list by one column: which columns hold numbers, which column was sorted last and in
// which direction. The list hands over the column's texts and puts its rows in the order it gets back.

#include <optional>
#include <string>
#include <vector>

namespace ui {

class ListSortOrder {
public:
    static constexpr int NoColumn = -2;

    void EnableSorting(bool enable) { enabled_ = enable; }
    bool IsSortingEnabled() const { return enabled_; }
    // Adds the column once; false for a negative column.
    bool SetColumnNumeric(int column);

    // The row order that sorts the texts of `column` (indexes into `texts`); nothing while sorting is disabled.
    // With toggle a new column sorts ascending and the same column reverses its direction. A column other than
    // the one sorted last always sorts ascending.
    std::optional<std::vector<std::size_t>> SortByColumn(int column, bool toggle,
                                                         const std::vector<std::string>& texts);

    int GetSortColumn() const { return sortColumn_; }
    bool IsAscending() const { return ascending_; }
    // Whole numbers for numeric columns, else texts ignoring letter case; below 0 when `left` sorts first.
    int Compare(const std::string& left, const std::string& right) const;

private:
    bool enabled_ = false;
    int sortColumn_ = NoColumn;
    int previousSortColumn_ = NoColumn;
    bool ascending_ = true;
    bool numeric_ = false;
    std::vector<int> numericColumns_;
};

} // namespace ui
