/*
 * Sets up the break element for the three ways it comes into being, gives it a logical input and
 * routes visitors to their break handler.
 */
#include "studio/fbd_model/CFBDElemBreak.h"

#include "studio/fbd_model/CFBDSchemeVisitor.h"

namespace studio {

namespace {

constexpr CFBDElement::Size BreakMinimum{75, 11};

} // namespace

CFBDElemBreak::CFBDElemBreak(const fbdformat::FbdRecord& style, const fbdformat::FbdRecord& record)
    : CFBDNamedBlock(fbdformat::FbdBreakKind, record.RecordId(), BreakMinimum) {
    // The build runs in this constructor's body, not in the base's, because virtual calls reach
    // this class's CreateContacts only once the base part is complete.
    BuildFromRecord(style, record);
}

CFBDElemBreak::CFBDElemBreak(const fbdformat::FbdRecord& style, const CFBDElemBreak& source) : CFBDNamedBlock(source) {
    BuildAsCopy(style, source);
}

CFBDElemBreak::CFBDElemBreak(NewElement, const fbdformat::FbdRecord& style)
    : CFBDNamedBlock(fbdformat::FbdBreakKind, 0, BreakMinimum) {
    BuildNew(style);
}

std::unique_ptr<CFBDElemBreak> CFBDElemBreak::CreateNew(const fbdformat::FbdRecord& style) {
    return std::make_unique<CFBDElemBreak>(NewElement{}, style);
}

void CFBDElemBreak::Accept(CFBDSchemeVisitor& visitor) {
    visitor.VisitBreak(this);
}

void CFBDElemBreak::CreateContacts() {
    AppendLogicalInput();
}

} // namespace studio
