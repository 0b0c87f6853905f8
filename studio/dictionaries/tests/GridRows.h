#pragma once
// A dictionary grid in memory for the checks: data rows 1 up, each with its cells from column 1 and its record
// id, and a note of every corrected cell.

#include "studio/dictionaries/IDictionaryRows.h"

#include <vector>

namespace studio {

class GridRows : public IDictionaryRows {
public:
    using Cells = std::vector<std::string>;

    GridRows(int columns, std::vector<Cells> rows) : columns_(columns), rows_(std::move(rows)) {
        for (Cells& row : rows_)
            row.resize(static_cast<std::size_t>(columns_));
    }

    int GetRowCount() const override { return static_cast<int>(rows_.size()) + 1; }
    int GetColumnCount() const override { return columns_ + 1; }
    std::string GetItemText(int row, int column) const override {
        if (row < 1 || row > static_cast<int>(rows_.size()) || column < 1 || column > columns_)
            return std::string();
        return rows_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
    }
    // Record ids are ten times the row.
    std::int32_t GetItemData(int row) const override {
        return row < 1 || row > static_cast<int>(rows_.size()) ? 0 : row * 10;
    }
    void SetItemText(int row, int column, const std::string& text) override {
        rows_.at(static_cast<std::size_t>(row - 1)).at(static_cast<std::size_t>(column - 1)) = text;
        ++corrections;
    }

    const Cells& Row(int row) const { return rows_.at(static_cast<std::size_t>(row - 1)); }
    int corrections = 0;

private:
    int columns_;
    std::vector<Cells> rows_;
};

} // namespace studio
