#pragma once
// The outlines of the elements being dragged, drawn inverting what lies beneath so that drawing them again at the
// same place takes them away: dotted green where the drop is allowed, solid red where it is refused.

#include "studio/fbd_paint/CFBDDrawElementVisitor.h"

namespace studio {

class CFBDDrawMoveContour : public CFBDDrawElementVisitor {
public:
    using CFBDDrawElementVisitor::CFBDDrawElementVisitor;

#define FBD_ELEMENT_KIND(Kind) void Visit##Kind(CFBDElem##Kind* element) override;
#include "studio/fbd_model/FbdElementKinds.def"

    void SetBad(bool refused) { refused_ = refused; }
    void SetOffset(int32_t dx, int32_t dy) { offset_ = {dx, dy}; }

private:
    void DrawContour(const CFBDElement& element);

    bool refused_ = false;
    FbdPoint offset_;
};

} // namespace studio
