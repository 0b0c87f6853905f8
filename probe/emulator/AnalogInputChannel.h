#pragma once
// The analog input channel of the emulated controller, run once per program cycle: input filter, the fault codes
// that the equipment sends in place of a measurement, scaling, range, limit and rate checks, the zero band, and
// the channel's state flags and quality. Each change is reported once, as a present bit and a new bit that only
// acknowledgement clears.

#include "common/ControllerRecords.h"
#include "probe/emulator/ChannelEvents.h"

#include <cstdint>

namespace emulator {

struct AnalogRate {
    float& accumulator;
    std::uint16_t& counter;
};

// `input` is what arrives at the channel, `output` the engineering value it produces.
void ProcessAnalogInput(common::ANALOG& record, float& input, float& output, AnalogRate rate,
                        const ChannelEvents& events);

// Clears the new bits of the limits and states, reporting each, and the new fault bits silently.
void AcknowledgeAnalogInput(common::ANALOG& record, const ChannelEvents& events);

} // namespace emulator
