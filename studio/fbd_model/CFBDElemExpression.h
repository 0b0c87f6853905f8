/*
 * Declares the value element's expression variant: the three constructors cover loading, copying
 * and creation, and the state itself lives in the base class.
 */
#pragma once
// An expression in the text language: its output gives the expression's result.

#include "studio/fbd_model/CFBDValueElement.h"

#include <memory>

namespace studio {

class CFBDElemExpression final : public CFBDValueElement {
public:
    CFBDElemExpression(const fbdformat::FbdRecord& style, const fbdformat::FbdRecord& record);
    CFBDElemExpression(const fbdformat::FbdRecord& style, const CFBDElemExpression& source);
    // The tag argument marks a new element, which has no record to take an id from.
    CFBDElemExpression(NewElement, const fbdformat::FbdRecord& style, const Parameters& parameters);
    CFBDElemExpression(const CFBDElemExpression&) = delete;
    static std::unique_ptr<CFBDElemExpression> CreateNew(const fbdformat::FbdRecord& style,
                                                         const Parameters& parameters);

    void Accept(CFBDSchemeVisitor& visitor) override;
};

} // namespace studio
