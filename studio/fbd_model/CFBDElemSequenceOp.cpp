/*
 * Builds the loop block and lays out its single logical input. It has no record fields of its own:
 * reading and writing are left to the base classes.
 */
#include "studio/fbd_model/CFBDElemSequenceOp.h"

#include "studio/fbd_model/CFBDSchemeVisitor.h"

namespace studio {

namespace {

constexpr CFBDElement::Size SequenceOpMinimum{50, 41};

} // namespace

CFBDElemSequenceOp::CFBDElemSequenceOp(const fbdformat::FbdRecord& style, const fbdformat::FbdRecord& record)
    : CFBDNamedBlock(fbdformat::FbdSequenceOpKind, record.RecordId(), SequenceOpMinimum) {
    BuildFromRecord(style, record);
}

// The loop counter and iteration count are not copied, so a copy starts with both at 0.
CFBDElemSequenceOp::CFBDElemSequenceOp(const fbdformat::FbdRecord& style, const CFBDElemSequenceOp& source)
    : CFBDNamedBlock(source) {
    BuildAsCopy(style, source);
}

CFBDElemSequenceOp::CFBDElemSequenceOp(NewElement, const fbdformat::FbdRecord& style)
    : CFBDNamedBlock(fbdformat::FbdSequenceOpKind, 0, SequenceOpMinimum) {
    BuildNew(style);
}

std::unique_ptr<CFBDElemSequenceOp> CFBDElemSequenceOp::CreateNew(const fbdformat::FbdRecord& style) {
    return std::make_unique<CFBDElemSequenceOp>(NewElement{}, style);
}

void CFBDElemSequenceOp::Accept(CFBDSchemeVisitor& visitor) {
    visitor.VisitSequenceOp(this);
}

void CFBDElemSequenceOp::Relayout() {
    CFBDElement::Relayout();
    // Has to follow the base layout, which spreads the inputs over the height and would otherwise
    // overwrite the pinned position.
    PinInputNearTop();
}

void CFBDElemSequenceOp::CreateContacts() {
    AppendLogicalInput();
}

} // namespace studio
