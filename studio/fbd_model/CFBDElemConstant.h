/*
 * Declares a thin final class over the value element, which differs in how it is constructed and
 * which visitor handler it calls.
 */
#pragma once
// A named constant: its output gives the constant's value.

#include "studio/fbd_model/CFBDValueElement.h"

#include <memory>

namespace studio {

class CFBDElemConstant final : public CFBDValueElement {
public:
    CFBDElemConstant(const fbdformat::FbdRecord& style, const fbdformat::FbdRecord& record);
    CFBDElemConstant(const fbdformat::FbdRecord& style, const CFBDElemConstant& source);
    CFBDElemConstant(NewElement, const fbdformat::FbdRecord& style, const Parameters& parameters);
    // Copies go through the constructor that also takes the style.
    CFBDElemConstant(const CFBDElemConstant&) = delete;
    static std::unique_ptr<CFBDElemConstant> CreateNew(const fbdformat::FbdRecord& style, const Parameters& parameters);

    void Accept(CFBDSchemeVisitor& visitor) override;
};

} // namespace studio
