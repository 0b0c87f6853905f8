#pragma once
// What the headless grid tests share: a grid filled with texts, and a listener that records notifications.

#include "platform/ui/grid/GridModel.h"
#include "platform/ui/grid/tests/FixedTextMetrics.h"

#include <string>
#include <utility>
#include <vector>

namespace ui::gridtest {

struct Notification {
    GridNotifyCode code;
    CCellID cell;
    friend bool operator==(const Notification&, const Notification&) = default;
};

class RecordingListener : public GridListener {
public:
    void OnGridNotify(GridNotifyCode code, CCellID cell) override { notifications.push_back({code, cell}); }
    std::vector<Notification> notifications;
};

// rows x cols cells, one fixed row and one fixed column, each non-fixed cell holding "r<row>c<col>".
inline void FillGrid(GridModel& grid, int rows, int cols, int fixedRows = 1, int fixedCols = 1) {
    grid.SetRowCount(rows);
    grid.SetColumnCount(cols);
    grid.SetFixedRowCount(fixedRows);
    grid.SetFixedColumnCount(fixedCols);
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col)
            grid.SetItemText(row, col, "r" + std::to_string(row) + "c" + std::to_string(col));
}

inline std::vector<std::string> ColumnTexts(const GridModel& grid, int col) {
    std::vector<std::string> texts;
    for (int row = grid.GetFixedRowCount(); row < grid.GetRowCount(); ++row)
        texts.emplace_back(grid.GetItemText(row, col));
    return texts;
}

} // namespace ui::gridtest
