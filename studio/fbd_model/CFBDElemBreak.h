#pragma once
// The break element "Прервать": leaves the loop it lies in when its logical input is true.

#include "studio/fbd_model/CFBDNamedBlock.h"

#include <memory>

namespace studio {

class CFBDElemBreak final : public CFBDNamedBlock {
public:
    CFBDElemBreak(const fbdformat::FbdRecord& style, const fbdformat::FbdRecord& record);
    CFBDElemBreak(const fbdformat::FbdRecord& style, const CFBDElemBreak& source);
    CFBDElemBreak(NewElement, const fbdformat::FbdRecord& style);
    CFBDElemBreak(const CFBDElemBreak&) = delete;
    static std::unique_ptr<CFBDElemBreak> CreateNew(const fbdformat::FbdRecord& style);

    void Accept(CFBDSchemeVisitor& visitor) override;

protected:
    void CreateContacts() override;
};

} // namespace studio
