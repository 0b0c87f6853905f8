#pragma once
// The cells of a watch grid: a click on a heading sorts against the grid's current direction, whatever the
// mouse proposes, and the grid then tidies its rows.

#include "platform/ui/grid/GridModel.h"

#include <functional>

namespace studio {

class WatchGridModel : public ui::GridModel {
public:
    using ui::GridModel::GridModel;

    void SetAfterSort(std::function<void()> afterSort) { afterSort_ = std::move(afterSort); }
    bool SortTextItems(int col, bool ascending) override;

private:
    std::function<void()> afterSort_;
};

} // namespace studio
