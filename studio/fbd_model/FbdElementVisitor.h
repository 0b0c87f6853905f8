#pragma once
// A visitor that treats every element kind alike: each element slot hands the element to VisitElement. Lines
// keep the empty default.

#include "studio/fbd_model/CFBDSchemeVisitor.h"

namespace studio {

class CFBDElement;

class FbdElementVisitor : public CFBDSchemeVisitorDefault {
public:
#define FBD_ELEMENT_KIND(Kind) void Visit##Kind(CFBDElem##Kind* element) override;
#include "studio/fbd_model/FbdElementKinds.def"

protected:
    virtual void VisitElement(CFBDElement& element) = 0;
};

} // namespace studio
