#pragma once
// The overlay of the execution order: the number of each element in a box just above its top-left corner.

#include "studio/fbd_paint/CFBDDrawElementVisitor.h"

namespace studio {

class CFBDDrawRunOrder : public CFBDDrawElementVisitor {
public:
    using CFBDDrawElementVisitor::CFBDDrawElementVisitor;

#define FBD_ELEMENT_KIND(Kind) void Visit##Kind(CFBDElem##Kind* element) override;
#include "studio/fbd_model/FbdElementKinds.def"

    void DrawRunOrder(const CFBDElement& element);
};

} // namespace studio
