#pragma once
// The rows of a dictionary as its view's grid lays them out, which is what the checks read: row 0 holds the
// headings and column 0 the row numbers; then column 1 the name, 2 the type, 3 the value, 4 the array size of a
// variable or the comment of the other kinds, 5 the comment of a variable. Texts are UTF-8.

#include <cstdint>
#include <string>

namespace studio {

class IDictionaryRows {
public:
    virtual ~IDictionaryRows() = default;
    // The heading row included.
    virtual int GetRowCount() const = 0;
    // The numbering column included.
    virtual int GetColumnCount() const = 0;
    // "" for a cell outside the rows.
    virtual std::string GetItemText(int row, int column) const = 0;
    // The record id of the row's dictionary record; 0 for a row outside.
    virtual std::int32_t GetItemData(int row) const = 0;
    // A corrected text: put into the cell and into the record, with no undo step of its own.
    virtual void SetItemText(int row, int column, const std::string& text) = 0;
};

} // namespace studio
