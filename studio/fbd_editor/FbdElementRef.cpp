/*
 * Points a hit reference at an element, leaving its line, level and section untouched.
 */
#include "studio/fbd_editor/FbdElementRef.h"

#include "studio/fbd_model/CFBDElement.h"

namespace studio {

void FbdElementRef::SetElement(CFBDElement& found) {
    kind = found.GetKind();
    id = found.GetId();
    element = &found;
}

} // namespace studio
