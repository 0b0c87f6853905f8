#pragma once
// The controller's internal variables as the operands reach them: real, boolean and integer variables
// (kinds 160, 161, 162) and three banks of timers (240 seconds, 241 minutes, 242 hours), numbered from 1.

#include <cstdint>

namespace interpreter {

class VLInternalDBInt {
public:
    static constexpr std::uint32_t RealKind = 160;
    static constexpr std::uint32_t BoolKind = 161;
    static constexpr std::uint32_t IntegerKind = 162;
    static constexpr std::uint32_t SecondTimerKind = 240;
    static constexpr std::uint32_t MinuteTimerKind = 241;
    static constexpr std::uint32_t HourTimerKind = 242;

    virtual ~VLInternalDBInt() = default;

    virtual int IsValidIndex(std::uint32_t kind, std::uint32_t index) = 0;
    // The address of element index - 1 (a timer's value field) and its VARTYPE; null and 0 for another kind.
    virtual void* GetVariable(std::uint32_t kind, std::uint32_t index, std::uint32_t& vartype) = 0;
    virtual int ElementSize(std::uint32_t kind) = 0;
    virtual std::uint32_t* GetTimerFlag(std::uint32_t kind, std::uint32_t index) = 0;
    virtual int TimerElementSize(std::uint32_t kind) = 0;
    // The number of elements of the kind, 0 for another kind: the bound of every indexed access.
    virtual std::uint32_t Count(std::uint32_t kind) = 0;
};

} // namespace interpreter
