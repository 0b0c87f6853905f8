#pragma once
// What the view holds of its last hit: the element or line under the pointer, or the container and the section
// of it under the pointer. The insert and paste operations read it as their target and leave the new element in
// it.

#include "studio/fbd_model/FbdGeometry.h"

#include <cstdint>

namespace studio {

class CFBDConnection;
class CFBDElement;

struct FbdElementRef {
    // Refers to that element by its kind and id.
    void SetElement(CFBDElement& found);

    std::int32_t kind = 0;
    std::int32_t id = 0;
    CFBDElement* element = nullptr;
    CFBDConnection* line = nullptr;
    // One more than the level of the container found, 0 without one.
    std::int32_t level = 0;
    std::int32_t section = 0;
    FbdRect sectionRect;
};

} // namespace studio
