/*
 * Reading a percentage clamps a bad index while setting one refuses it, so index_ stays a valid
 * table position.
 */
#include "studio/fbd_view/FbdViewZoom.h"

#include <algorithm>

namespace studio {

int32_t FbdViewZoom::PercentOf(int32_t index) {
    return Percents[static_cast<size_t>(std::clamp(index, 0, LastIndex))];
}

bool FbdViewZoom::SetIndex(int32_t index) {
    if (!IsValidIndex(index))
        return false;
    index_ = index;
    return true;
}

} // namespace studio
