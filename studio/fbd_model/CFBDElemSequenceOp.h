#pragma once
// The loop block "    ДЛЯ": a container whose contents run while its logical input allows.

#include "studio/fbd_model/CFBDNamedBlock.h"

#include <memory>

namespace studio {

class CFBDElemSequenceOp final : public CFBDNamedBlock {
public:
    CFBDElemSequenceOp(const fbdformat::FbdRecord& style, const fbdformat::FbdRecord& record);
    CFBDElemSequenceOp(const fbdformat::FbdRecord& style, const CFBDElemSequenceOp& source);
    CFBDElemSequenceOp(NewElement, const fbdformat::FbdRecord& style);
    CFBDElemSequenceOp(const CFBDElemSequenceOp&) = delete;
    static std::unique_ptr<CFBDElemSequenceOp> CreateNew(const fbdformat::FbdRecord& style);

    void Accept(CFBDSchemeVisitor& visitor) override;
    void Relayout() override;

protected:
    void CreateContacts() override;
};

} // namespace studio
