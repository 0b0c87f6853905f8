#pragma once
// The order block "ПОРЯДОК": a container that fixes the order in which its contents run.

#include "studio/fbd_model/CFBDNamedBlock.h"

#include <memory>

namespace studio {

class CFBDElemBlockOrder final : public CFBDNamedBlock {
public:
    CFBDElemBlockOrder(const fbdformat::FbdRecord& style, const fbdformat::FbdRecord& record);
    CFBDElemBlockOrder(const fbdformat::FbdRecord& style, const CFBDElemBlockOrder& source);
    CFBDElemBlockOrder(NewElement, const fbdformat::FbdRecord& style);
    CFBDElemBlockOrder(const CFBDElemBlockOrder&) = delete;
    static std::unique_ptr<CFBDElemBlockOrder> CreateNew(const fbdformat::FbdRecord& style);

    void Accept(CFBDSchemeVisitor& visitor) override;
};

} // namespace studio
