#pragma once
// The emulated controller's internal variables: six zero-filled banks, and the timers advanced by the
// elapsed tick count. A timer element is 20 bytes: f32 value, u32 running flag, i64 accumulated
// milliseconds, f32 value as last set by the update (a difference means the program wrote the timer).

#include "probe/interpreter/VLInternalDBInt.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace interpreter {

class VLInternalDB : public VLInternalDBInt {
public:
    static constexpr int TimerSize = 20;
    // The run-time kernel's store: 10240 elements of each variable kind and 1024 of each timer kind, as the
    // kernel, the debugger and the controller peer hold it.
    static constexpr std::uint16_t VariableCapacity = 10240;
    static constexpr std::uint16_t TimerCapacity = 1024;
    using TickSource = std::function<std::uint32_t()>;

    // A store of the run-time kernel's capacities.
    explicit VLInternalDB(TickSource ticks = {});

    // Element counts in the order of kinds 160, 162, 161, 240, 241, 242; the tick source defaults to the
    // system's millisecond tick count.
    VLInternalDB(std::uint16_t reals, std::uint16_t integers, std::uint16_t booleans, std::uint16_t secondTimers,
                 std::uint16_t minuteTimers, std::uint16_t hourTimers, TickSource ticks = {});

    int IsValidIndex(std::uint32_t kind, std::uint32_t index) override;
    void* GetVariable(std::uint32_t kind, std::uint32_t index, std::uint32_t& vartype) override;
    int ElementSize(std::uint32_t kind) override;
    std::uint32_t* GetTimerFlag(std::uint32_t kind, std::uint32_t index) override;
    int TimerElementSize(std::uint32_t kind) override;
    std::uint32_t Count(std::uint32_t kind) override;

    void UpdateTimers();

private:
    struct Bank {
        std::uint16_t count = 0;
        int elementSize = 0;
        std::uint32_t vartype = 0;
        std::unique_ptr<std::uint8_t[]> data;
    };
    Bank* Find(std::uint32_t kind);

    Bank reals_, booleans_, integers_, timers_[3];
    TickSource ticks_;
    std::uint32_t lastTick_;
};

} // namespace interpreter
