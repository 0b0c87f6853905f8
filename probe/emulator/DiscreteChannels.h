#pragma once
// The discrete input and output channels and the manual inputs of the emulated controller, run once per program
// cycle: edges and their messages, alarms by class, input faults, and the quality of each channel.

#include "common/ControllerRecords.h"
#include "probe/emulator/ChannelEvents.h"

#include <cstdint>

namespace emulator {

// `input` is the raw bit that arrives, `output` the filtered one.
void ProcessDiscreteInput(common::DIS_FV& record, std::uint8_t input, std::uint8_t& output,
                          const ChannelEvents& events);
void AcknowledgeDiscreteInput(common::DIS_FV& record, const ChannelEvents& events);

// `input` is the commanded state (overwritten with the held state while the channel is manual), `output` the
// applied one.
void ProcessDiscreteOutput(common::DIS_OUT& record, std::uint8_t& input, std::uint8_t& output,
                           const ChannelEvents& events);
void AcknowledgeDiscreteOutput(common::DIS_OUT& record, const ChannelEvents& events);

void ProcessManualInput(common::HAND_INP& record, float input, float& output);

} // namespace emulator
