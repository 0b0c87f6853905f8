/*
 * Builds the order block from a stored record, as a copy of another or new from the style, each
 * time constructing the base part first and then running the matching base build step.
 */
#include "studio/fbd_model/CFBDElemBlockOrder.h"

#include "studio/fbd_model/CFBDSchemeVisitor.h"

namespace studio {

namespace {

constexpr CFBDElement::Size BlockOrderMinimum{50, 50};

} // namespace

CFBDElemBlockOrder::CFBDElemBlockOrder(const fbdformat::FbdRecord& style, const fbdformat::FbdRecord& record)
    : CFBDNamedBlock(fbdformat::FbdBlockOrderKind, record.RecordId(), BlockOrderMinimum) {
    BuildFromRecord(style, record);
}

CFBDElemBlockOrder::CFBDElemBlockOrder(const fbdformat::FbdRecord& style, const CFBDElemBlockOrder& source)
    : CFBDNamedBlock(source) {
    BuildAsCopy(style, source);
}

// No record exists yet, so the base gets 0 where the record constructor passes the record's id.
CFBDElemBlockOrder::CFBDElemBlockOrder(NewElement, const fbdformat::FbdRecord& style)
    : CFBDNamedBlock(fbdformat::FbdBlockOrderKind, 0, BlockOrderMinimum) {
    BuildNew(style);
}

std::unique_ptr<CFBDElemBlockOrder> CFBDElemBlockOrder::CreateNew(const fbdformat::FbdRecord& style) {
    return std::make_unique<CFBDElemBlockOrder>(NewElement{}, style);
}

void CFBDElemBlockOrder::Accept(CFBDSchemeVisitor& visitor) {
    visitor.VisitBlockOrder(this);
}

} // namespace studio
