/*
 * Hits the bottom right corner before ResizeElement runs, and passes commit false to leave the
 * step to the caller.
 */
#include "studio/fbd_editor/FbdEditSteps.h"

#include "studio/fbd_model/CFBDElement.h"

namespace studio {

int FbdEditSteps::ResizeFromCorner(CFBDElement& element, FbdPoint sizeChange) {
    element.HitResizeHandle(element.GetRect().right, element.GetRect().bottom);
    return ResizeElement(&element, sizeChange, false);
}

} // namespace studio
