#pragma once
// The operations that differ by kind of scheme object are visitors: each object calls the slot of its kind.
// Concrete visitors derive from the default visitor and override only the slots they need. The element slots are
// made from FbdElementKinds.def; a visitor that overrides every one of them makes its overrides from it too.

namespace studio {

class CFBDConnection;
#define FBD_ELEMENT_KIND(Kind) class CFBDElem##Kind;
#include "studio/fbd_model/FbdElementKinds.def"

class CFBDSchemeVisitor {
public:
    virtual ~CFBDSchemeVisitor() = default;

    virtual void VisitConnection(CFBDConnection* connection) = 0;
#define FBD_ELEMENT_KIND(Kind) virtual void Visit##Kind(CFBDElem##Kind* element) = 0;
#include "studio/fbd_model/FbdElementKinds.def"
};

class CFBDSchemeVisitorDefault : public CFBDSchemeVisitor {
public:
    void VisitConnection(CFBDConnection*) override {}
#define FBD_ELEMENT_KIND(Kind)                                                                                         \
    void Visit##Kind(CFBDElem##Kind*) override {}
#include "studio/fbd_model/FbdElementKinds.def"
};

} // namespace studio
