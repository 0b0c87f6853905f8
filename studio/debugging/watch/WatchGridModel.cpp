/*
 * Sorts against the grid's current direction, then runs the stored callback, if set, whatever the
 * base sort returned.
 */
#include "studio/debugging/watch/WatchGridModel.h"

namespace studio {

bool WatchGridModel::SortTextItems(int col, bool /*ascending*/) {
    const bool sorted = ui::GridModel::SortTextItems(col, !GetSortAscending());
    if (afterSort_)
        afterSort_();
    return sorted;
}

} // namespace studio
