#pragma once
// The rows of a dictionary view's grid as the checks read them: the record id is the item data of the numbering
// column, and a corrected text goes into the cell and through it into the record.

#include "studio/dictionaries/IDictionaryRows.h"

namespace ui {
class GridModel;
}

namespace studio {

class GridDictionaryRows : public IDictionaryRows {
public:
    // The grid must outlive this.
    explicit GridDictionaryRows(ui::GridModel& grid) : grid_(grid) {}

    int GetRowCount() const override;
    int GetColumnCount() const override;
    std::string GetItemText(int row, int column) const override;
    std::int32_t GetItemData(int row) const override;
    void SetItemText(int row, int column, const std::string& text) override;

private:
    ui::GridModel& grid_;
};

} // namespace studio
