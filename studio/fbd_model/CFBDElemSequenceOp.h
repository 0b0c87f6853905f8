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
    // The passes the loop has made, as the debugger last reported them.
    int32_t GetLoopCounter() const { return loopCounter_; }
    void SetLoopCounter(int32_t counter) { loopCounter_ = counter; }
    // The passes the loop makes: the size of the data array it runs over, set before debugging.
    int32_t GetIterationCount() const { return iterationCount_; }
    void SetIterationCount(int32_t count) { iterationCount_ = count; }

protected:
    void CreateContacts() override;

private:
    int32_t loopCounter_ = 0;
    int32_t iterationCount_ = 0;
};

} // namespace studio
