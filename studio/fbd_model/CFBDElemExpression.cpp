/*
 * Builds expression elements on top of the base value element, adding the expression kind, left
 * alignment for new elements and the visitor call.
 */
#include "studio/fbd_model/CFBDElemExpression.h"

#include "studio/fbd_model/CFBDSchemeVisitor.h"

namespace studio {

CFBDElemExpression::CFBDElemExpression(const fbdformat::FbdRecord& style, const fbdformat::FbdRecord& record)
    : CFBDValueElement(fbdformat::FbdExpressionKind, record.RecordId(), {}) {
    BuildFromRecord(style, record);
}

CFBDElemExpression::CFBDElemExpression(const fbdformat::FbdRecord& style, const CFBDElemExpression& source)
    : CFBDValueElement(source) {
    BuildAsCopy(style, source);
}

CFBDElemExpression::CFBDElemExpression(NewElement, const fbdformat::FbdRecord& style, const Parameters& parameters)
    : CFBDValueElement(fbdformat::FbdExpressionKind, 0, parameters) {
    // The alignment has to follow this call, or a style applied during the build could replace it.
    // The constructors for loading and copying do not force it, so there the alignment stays as
    // their build leaves it.
    BuildNew(style);
    // An expression is written from the left whatever the style says.
    textFont_.alignment = 0;
}

std::unique_ptr<CFBDElemExpression> CFBDElemExpression::CreateNew(const fbdformat::FbdRecord& style,
                                                                  const Parameters& parameters) {
    return std::make_unique<CFBDElemExpression>(NewElement{}, style, parameters);
}

void CFBDElemExpression::Accept(CFBDSchemeVisitor& visitor) {
    visitor.VisitExpression(this);
}

} // namespace studio
