/*
 * Builds constant elements and leaves the value handling to the base value element, with this
 * class supplying the constant kind and the visitor call.
 */
#include "studio/fbd_model/CFBDElemConstant.h"

#include "studio/fbd_model/CFBDSchemeVisitor.h"

namespace studio {

CFBDElemConstant::CFBDElemConstant(const fbdformat::FbdRecord& style, const fbdformat::FbdRecord& record)
    : CFBDValueElement(fbdformat::FbdConstantKind, record.RecordId(), {}) {
    BuildFromRecord(style, record);
}

// Copying the base part is enough here, since the class declares no fields; a field added later
// would need its own copy in this initializer list.
CFBDElemConstant::CFBDElemConstant(const fbdformat::FbdRecord& style, const CFBDElemConstant& source)
    : CFBDValueElement(source) {
    BuildAsCopy(style, source);
}

CFBDElemConstant::CFBDElemConstant(NewElement, const fbdformat::FbdRecord& style, const Parameters& parameters)
    : CFBDValueElement(fbdformat::FbdConstantKind, 0, parameters) {
    BuildNew(style);
}

std::unique_ptr<CFBDElemConstant> CFBDElemConstant::CreateNew(const fbdformat::FbdRecord& style,
                                                              const Parameters& parameters) {
    return std::make_unique<CFBDElemConstant>(NewElement{}, style, parameters);
}

void CFBDElemConstant::Accept(CFBDSchemeVisitor& visitor) {
    visitor.VisitConstant(this);
}

} // namespace studio
