#pragma once
// What the element tests share: the shipped style, rows of stored bytes, contact tops, plain real functions and
// variables, the check of a resize, and a visitor that tells which slot an element called.

#include "studio/fbd_model/CFBDDefaultData.h"
#include "studio/fbd_model/CFBDElement.h"
#include "studio/fbd_model/CFBDSchemeVisitor.h"
#include "studio/fbd_model/tests/RealElements.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace studio::testing {

inline const fbdformat::FbdRecord& Style() {
    return CFBDDefaultData::GetInstance().GetSchemeProperties();
}

inline fbdformat::FbdRecord Row(int32_t kind, const std::vector<uint8_t>& bytes) {
    return fbdformat::FbdRecord(fbdformat::SchemeTable(kind), bytes);
}

inline std::vector<int32_t> Tops(const CFBDElement::ContactList& contacts) {
    std::vector<int32_t> tops;
    for (const auto& contact : contacts)
        tops.push_back(contact->GetY());
    return tops;
}

// A resize: the point grabbed, how far it is dragged, and the rectangle the element would take.
struct ResizeCase {
    int32_t grabX;
    int32_t grabY;
    int32_t dx;
    int32_t dy;
    FbdRect expected;
};

inline void ExpectResize(CFBDElement& element, const ResizeCase& resize) {
    element.HitResizeHandle(resize.grabX, resize.grabY);
    EXPECT_EQ(element.GetResizedRect(resize.dx, resize.dy), resize.expected) << resize.grabX << "," << resize.grabY;
}

// Names the slot visited as the kind's style block is named.
class SlotRecorder : public CFBDSchemeVisitor {
public:
    std::string slot;
    void VisitConnection(CFBDConnection*) override { slot = "Connection"; }
#define FBD_ELEMENT_KIND(Kind)                                                                                         \
    void Visit##Kind(CFBDElem##Kind*) override {                                                                       \
        slot = #Kind;                                                                                                  \
    }
#include "studio/fbd_model/FbdElementKinds.def"
};

} // namespace studio::testing
