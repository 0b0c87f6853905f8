/*
 * Builds the exit element from a record, from another exit element or from the style alone, adds a
 * logical input and sends visitors to VisitExit.
 */
#include "studio/fbd_model/CFBDElemExit.h"

#include "studio/fbd_model/CFBDSchemeVisitor.h"

namespace studio {

namespace {

constexpr CFBDElement::Size ExitMinimum{75, 11};

} // namespace

CFBDElemExit::CFBDElemExit(const fbdformat::FbdRecord& style, const fbdformat::FbdRecord& record)
    : CFBDNamedBlock(fbdformat::FbdExitKind, record.RecordId(), ExitMinimum) {
    BuildFromRecord(style, record);
}

CFBDElemExit::CFBDElemExit(const fbdformat::FbdRecord& style, const CFBDElemExit& source) : CFBDNamedBlock(source) {
    BuildAsCopy(style, source);
}

CFBDElemExit::CFBDElemExit(NewElement, const fbdformat::FbdRecord& style)
    : CFBDNamedBlock(fbdformat::FbdExitKind, 0, ExitMinimum) {
    // Called from this class's own body so that virtual calls made during the build reach the
    // CreateContacts below; from a base constructor they would not.
    BuildNew(style);
}

std::unique_ptr<CFBDElemExit> CFBDElemExit::CreateNew(const fbdformat::FbdRecord& style) {
    return std::make_unique<CFBDElemExit>(NewElement{}, style);
}

void CFBDElemExit::Accept(CFBDSchemeVisitor& visitor) {
    visitor.VisitExit(this);
}

void CFBDElemExit::CreateContacts() {
    AppendLogicalInput();
}

} // namespace studio
