/*
 * Orders and filters positions into a numbered list, leaving the list itself untouched. After
 * SetSource the index is empty until Sort or Filter fills it.
 */
#include "studio/dictionaries/CTempVarListSorter.h"

#include <algorithm>

namespace studio {

void CTempVarListSorter::SetSource(const NumberedList* list) {
    SetList(list);
    index_.clear();
}

void CTempVarListSorter::Sort(bool identityOnly) {
    ResetOrder();
    if (!identityOnly) {
        // std::sort is not stable, so entries with equal numbers may end up in either order.
        std::sort(index_.begin(), index_.end(), [this](std::int32_t left, std::int32_t right) {
            return list_->GetNumber(left) < list_->GetNumber(right);
        });
    }
}

void CTempVarListSorter::Filter(std::int32_t column, std::string_view mask) {
    if (column != 0) {
        ResetOrder();
        return;
    }
    Keep([this](std::int32_t position) { return std::to_string(list_->GetNumber(position)); }, mask);
}

} // namespace studio
