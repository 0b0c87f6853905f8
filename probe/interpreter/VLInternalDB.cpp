/*
 * Stores each kind's elements as one flat byte array, reached by kind and by an index from 1, and
 * moves the running timers forward. Find turns a kind into its bank, and the other lookups build
 * on it. UpdateTimers has to be called again and again: each call adds the ticks since the
 * previous one, or since construction for the first.
 */
#include "probe/interpreter/VLInternalDB.h"

#include "platform/win/Clock.h"
#include "probe/interpreter/ValueType.h"

#include <cmath>
#include <cstring>

namespace interpreter {

namespace {

// Milliseconds in one unit of each timer bank, in the order of timers_.
constexpr std::uint32_t TimerUnits[3] = {1000, 60000, 3600000};
constexpr std::size_t RunningOffset = 4, AccumulatedOffset = 8, LastSetOffset = 16;

// Copied byte by byte because elements lie 20 bytes apart: the 64-bit field of the second one
// starts at byte 28, which is no multiple of 8.
template <class T> T LoadField(const std::uint8_t* element, std::size_t offset) {
    T value;
    std::memcpy(&value, element + offset, sizeof value);
    return value;
}

template <class T> void StoreField(std::uint8_t* element, std::size_t offset, T value) {
    std::memcpy(element + offset, &value, sizeof value);
}

} // namespace

VLInternalDB::VLInternalDB(TickSource ticks)
    : VLInternalDB(VariableCapacity, VariableCapacity, VariableCapacity, TimerCapacity, TimerCapacity, TimerCapacity,
                   std::move(ticks)) {}

// ticks_ is declared before lastTick_, so the source is in place when the first tick is read from
// it.
VLInternalDB::VLInternalDB(std::uint16_t reals, std::uint16_t integers, std::uint16_t booleans,
                           std::uint16_t secondTimers, std::uint16_t minuteTimers, std::uint16_t hourTimers,
                           TickSource ticks)
    : ticks_(ticks ? std::move(ticks) : TickSource(&win::GetTickCount)), lastTick_(ticks_()) {
    const auto make = [](Bank& bank, std::uint16_t count, int elementSize, std::uint32_t vartype) {
        bank.count = count;
        bank.elementSize = elementSize;
        bank.vartype = vartype;
        bank.data = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(count) * elementSize);
    };
    make(reals_, reals, 4, VT_R4);
    make(booleans_, booleans, 2, VT_BOOL);
    make(integers_, integers, 2, VT_I2);
    make(timers_[0], secondTimers, TimerSize, VT_R4);
    make(timers_[1], minuteTimers, TimerSize, VT_R4);
    make(timers_[2], hourTimers, TimerSize, VT_R4);
}

VLInternalDB::Bank* VLInternalDB::Find(std::uint32_t kind) {
    switch (kind) {
    case RealKind:
        return &reals_;
    case BoolKind:
        return &booleans_;
    case IntegerKind:
        return &integers_;
    case SecondTimerKind:
    case MinuteTimerKind:
    case HourTimerKind:
        // Works because the timer kinds are consecutive: 242 - 240 picks timers_[2], the hours.
        return &timers_[kind - SecondTimerKind];
    default:
        return nullptr;
    }
}

int VLInternalDB::IsValidIndex(std::uint32_t kind, std::uint32_t index) {
    const Bank* bank = Find(kind);
    const auto index16 = static_cast<std::uint16_t>(index);
    return bank != nullptr && index16 != 0 && index16 <= bank->count ? 1 : 0;
}

void* VLInternalDB::GetVariable(std::uint32_t kind, std::uint32_t index, std::uint32_t& vartype) {
    vartype = 0;
    Bank* bank = Find(kind);
    if (bank == nullptr) {
        return nullptr;
    }
    vartype = bank->vartype;
    // The index must lie in 1..count, as nothing here checks it. Real number 3 starts at byte (3 -
    // 1) * 4 = 8.
    return bank->data.get() + static_cast<std::size_t>(index - 1) * bank->elementSize;
}

int VLInternalDB::ElementSize(std::uint32_t kind) {
    const Bank* bank = Find(kind);
    return bank != nullptr ? bank->elementSize : 0;
}

std::uint32_t* VLInternalDB::GetTimerFlag(std::uint32_t kind, std::uint32_t index) {
    // Only timers have a running flag; past this test the kind has a bank, so GetVariable does not
    // return null.
    if (TimerElementSize(kind) == 0) {
        return nullptr;
    }
    std::uint32_t vartype = 0;
    auto* element = static_cast<std::uint8_t*>(GetVariable(kind, index, vartype));
    return reinterpret_cast<std::uint32_t*>(element + RunningOffset);
}

int VLInternalDB::TimerElementSize(std::uint32_t kind) {
    return kind >= SecondTimerKind && kind <= HourTimerKind ? TimerSize : 0;
}

std::uint32_t VLInternalDB::Count(std::uint32_t kind) {
    const Bank* bank = Find(kind);
    return bank != nullptr ? bank->count : 0;
}

void VLInternalDB::UpdateTimers() {
    const std::uint32_t now = ticks_();
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it gives
    // 32.
    const std::uint32_t elapsed = now - lastTick_;
    lastTick_ = now;
    if (elapsed == 0) {
        return;
    }
    for (int b = 0; b < 3; ++b) {
        Bank& bank = timers_[b];
        const double unit = TimerUnits[b];
        for (std::uint16_t i = 0; i < bank.count; ++i) {
            std::uint8_t* element = bank.data.get() + static_cast<std::size_t>(i) * TimerSize;
            // A stopped timer loses the ticks of this call for good, since lastTick_ has already
            // moved on for all timers.
            if (LoadField<std::uint32_t>(element, RunningOffset) == 0) {
                continue;
            }
            const auto value = LoadField<float>(element, 0);
            auto accumulated = LoadField<std::int64_t>(element, AccumulatedOffset);
            // A written timer goes on from the written value: 2.5 in a second timer becomes 2500
            // ms, and 40 elapsed ticks make it 2540 ms, shown as 2.54.
            if (value != LoadField<float>(element, LastSetOffset)) {
                accumulated = static_cast<std::int64_t>(std::trunc(static_cast<double>(value) * unit));
            }
            accumulated += elapsed;
            // The value is derived anew from the whole milliseconds each time, so float rounding
            // does not add up over many short updates.
            const auto updated = static_cast<float>(static_cast<double>(accumulated) / unit);
            StoreField(element, AccumulatedOffset, accumulated);
            StoreField(element, 0, updated);
            StoreField(element, LastSetOffset, updated);
        }
    }
}

} // namespace interpreter
