#pragma once
// Paints the elements of a scheme for print: as on screen, but without the handles of selected elements.

#include "studio/fbd_paint/CFBDDrawElementVisitor.h"

namespace studio {

class CDrawElementVisitorForPrintPreview : public CFBDDrawElementVisitor {
public:
    using CFBDDrawElementVisitor::CFBDDrawElementVisitor;

#define FBD_ELEMENT_KIND(Kind) void Visit##Kind(CFBDElem##Kind* element) override;
#include "studio/fbd_model/FbdElementKinds.def"
};

} // namespace studio
