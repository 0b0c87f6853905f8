/*
 * Turns a press in scheme units into a selection: outside the editing mode nothing changes,
 * otherwise the old selection is dropped first and the smallest element hit, if any, becomes the
 * new one.
 */
#include "studio/fbd_view/FbdViewInput.h"

#include "studio/fbd_model/CFBDElement.h"
#include "studio/fbd_model/FbdScheme.h"
#include "studio/fbd_view/FbdViewHost.h"

#include <cstdint>

namespace studio {

bool FbdViewInput::Press(FbdPoint point, Qt::KeyboardModifiers) {
    if (host_.GetIdeMode() != IdeModeEdit)
        return false;
    host_.ClearSelection();
    if (CFBDElement* element = ElementAt(point))
        host_.Select(*element);
    return true;
}

CFBDElement* FbdViewInput::ElementAt(FbdPoint point) const {
    const FbdScheme* scheme = host_.GetScheme();
    if (scheme == nullptr)
        return nullptr;
    CFBDElement* hit = nullptr;
    int64_t hitArea = 0;
    for (const auto& [key, element] : scheme->GetElementMap()) {
        const int64_t area = int64_t{element->GetWidth()} * element->GetHeight();
        // The strict comparison leaves a tie to the element met first in the map; areas are
        // multiplied in 64 bits so that large sides cannot overflow.
        if (element->HitTest(point.x, point.y) && (hit == nullptr || area < hitArea)) {
            hit = element.get();
            hitArea = area;
        }
    }
    return hit;
}

} // namespace studio
