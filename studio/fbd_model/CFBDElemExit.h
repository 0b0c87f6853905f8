#pragma once
// The exit element "Выход": leaves the program when its logical input is true.

#include "studio/fbd_model/CFBDNamedBlock.h"

#include <memory>

namespace studio {

class CFBDElemExit final : public CFBDNamedBlock {
public:
    CFBDElemExit(const fbdformat::FbdRecord& style, const fbdformat::FbdRecord& record);
    CFBDElemExit(const fbdformat::FbdRecord& style, const CFBDElemExit& source);
    CFBDElemExit(NewElement, const fbdformat::FbdRecord& style);
    CFBDElemExit(const CFBDElemExit&) = delete;
    static std::unique_ptr<CFBDElemExit> CreateNew(const fbdformat::FbdRecord& style);

    void Accept(CFBDSchemeVisitor& visitor) override;

protected:
    void CreateContacts() override;
};

} // namespace studio
