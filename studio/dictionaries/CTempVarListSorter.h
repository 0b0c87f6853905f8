#pragma once
// The index over the numbers offered for temporary variables: sorted by number or kept in the list's order,
// and filtered on the number only.

#include "studio/dictionaries/VarListIndex.h"

namespace studio {

class CTempVarListSorter : public VarListIndex {
public:
    explicit CTempVarListSorter(const NumberedList* list = nullptr) : VarListIndex(list) {}

    void SetSource(const NumberedList* list);
    // The list's order when identityOnly is set, else ascending by number.
    void Sort(bool identityOnly);
    // Column 0, the number written in decimal, is the only one filtered; another leaves the list's order.
    void Filter(std::int32_t column, std::string_view mask);
};

} // namespace studio
