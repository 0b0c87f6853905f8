#pragma once
// The program cycle of the emulated controller: every channel of the controller database in turn (analog inputs,
// analog outputs, discrete inputs, discrete outputs, manual inputs), each channel's algorithm over its record and
// its two value elements, under the database lock. The journal receives what the channels report.

#include "common/EventJournal.h"
#include "common/VLControllerDB.h"

#include <cstdint>

namespace emulator {

class ControllerCycle {
public:
    // The channel classes by which journal messages and callers name a channel's kind.
    static constexpr std::uint32_t AnalogInputClass = 1;
    static constexpr std::uint32_t DiscreteInputClass = 2;
    static constexpr std::uint32_t DiscreteOutputClass = 6;
    static constexpr std::uint32_t AnalogOutputClass = 8;
    static constexpr std::uint32_t ManualInputClass = 12;

    // Neither is owned; without a journal the channels report nothing.
    ControllerCycle(common::VLControllerDB& database, common::EventJournal* journal)
        : database_(database), journal_(journal) {}

    // Every channel once. After loading this also settles each channel on the values taken from its record.
    void ProcessCycle();
    // One channel by class and zero-based index; an unknown class or an index beyond the channels does nothing.
    void ProcessChannel(std::uint32_t channelClass, std::uint32_t index);
    // Clears the new bits of one channel and reports the acknowledgement; manual inputs have none.
    void Acknowledge(std::uint32_t channelClass, std::uint32_t index);

private:
    void Run(std::uint32_t channelClass, std::uint32_t index, bool acknowledge);

    common::VLControllerDB& database_;
    common::EventJournal* journal_;
};

} // namespace emulator
