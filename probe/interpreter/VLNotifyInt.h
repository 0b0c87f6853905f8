#pragma once
// How a debug workspace tells the debugger object where the program stands, synchronously on its thread.

#include <cstdint>
#include <string>

namespace interpreter {

class VLNotifyInt {
public:
    virtual void SetCurrentPos(std::uint32_t elemType, std::uint32_t elemNum) = 0;
    virtual void SetCurrentFile(const std::string& file) = 0;
    virtual void EnterCall() = 0;
    virtual void LeaveCall() = 0;
    virtual void ResetCalls() = 0;

protected:
    ~VLNotifyInt() = default;
};

} // namespace interpreter
