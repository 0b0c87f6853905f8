#pragma once
// The analog output channel of the emulated controller, run once per program cycle: takes the command from the
// channel's output block, holds the output on request, checks the command against the feedback and the output
// against its limits, and follows the quality of a linked analog input.

#include "common/ControllerRecords.h"
#include "probe/emulator/ChannelEvents.h"

#include <cstdint>
#include <optional>
#include <span>

namespace emulator {

// The 64-byte block of the input array the program and SCADA servers write.
using OutputBlock = std::span<const std::uint8_t, 64>;

// `linkedQuality` is the quality of the analog input the record links to, none when it names no record.
void ProcessAnalogOutput(common::ANALOG_OUT& record, OutputBlock input, std::optional<std::uint8_t> linkedQuality,
                         const ChannelEvents& events);

void AcknowledgeAnalogOutput(common::ANALOG_OUT& record, const ChannelEvents& events);

} // namespace emulator
