#pragma once
// The rows of a dictionary object laid out as its view's grid: data row i is the record of the i-th row id, and
// the grid's columns are the dictionary's name, type, value, array size (variables only) and comment. The checks
// run on it where no view is open; the number column of the parameter dictionaries is not one of the grid's.

#include "studio/dictionaries/IDictionaryInt.h"
#include "studio/dictionaries/IDictionaryRows.h"

#include <optional>
#include <vector>

namespace studio {

class DictionaryRows : public IDictionaryRows {
public:
    // The dictionary must outlive this.
    explicit DictionaryRows(IDictionaryInt& dictionary);

    int GetRowCount() const override;
    int GetColumnCount() const override { return static_cast<int>(columns_.size()) + 1; }
    std::string GetItemText(int row, int column) const override;
    std::int32_t GetItemData(int row) const override;
    // A text that the record refuses leaves the record as it was.
    void SetItemText(int row, int column, const std::string& text) override;

private:
    // The dictionary's column shown in the grid column; nothing for the numbering column or one outside.
    std::optional<std::uint32_t> ColumnOf(int column) const;

    IDictionaryInt& dictionary_;
    std::vector<std::uint32_t> columns_;
};

} // namespace studio
