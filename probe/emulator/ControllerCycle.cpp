/*
 * Drives the channel algorithms over the controller database. The public methods take the database
 * lock and pass to Run, which finds the channel's kind, unpacks its record, calls the matching
 * process or acknowledge function and lets the record write itself back. Run takes no lock of its
 * own, so a new caller must hold it first. Analog inputs come before analog outputs in a cycle, so
 * an output that follows a linked input sees the quality computed in the same cycle.
 */
#include "probe/emulator/ControllerCycle.h"

#include "platform/win/LittleEndian.h"
#include "probe/emulator/AnalogInputChannel.h"
#include "probe/emulator/AnalogOutputChannel.h"
#include "probe/emulator/DiscreteChannels.h"

#include <array>
#include <bit>
#include <optional>

namespace emulator {

namespace {

struct ChannelKind {
    std::uint32_t channelClass;
    common::DbVarKind kind;
};

// In the order of a cycle.
constexpr std::array<ChannelKind, 5> CycleOrder = {{
    {ControllerCycle::AnalogInputClass, common::DbVarAnalogInput},
    {ControllerCycle::AnalogOutputClass, common::DbVarAnalogOutput},
    {ControllerCycle::DiscreteInputClass, common::DbVarDiscreteInput},
    {ControllerCycle::DiscreteOutputClass, common::DbVarDiscreteOutput},
    {ControllerCycle::ManualInputClass, common::DbVarManualInput},
}};

float LoadReal(const void* element) {
    return std::bit_cast<float>(win::LoadLittleEndian<std::uint32_t>(static_cast<const std::uint8_t*>(element)));
}

void StoreReal(void* element, float value) {
    win::StoreLittleEndian(static_cast<std::uint8_t*>(element), std::bit_cast<std::uint32_t>(value));
}

// The channel's record as its type, written back when done.
template <class Record> class RecordAccess {
public:
    // Members are initialised in declaration order, so image_ has to stay declared before record_,
    // which is read through it.
    explicit RecordAccess(std::uint8_t* image) : image_(image, Record::Size), record_(Record::Read(image_)) {}
    // The write-back happens on every way out of the scope, including the early breaks after an
    // acknowledgement. Changes made directly to the image while this object lives would be
    // overwritten here.
    ~RecordAccess() { record_.Write(image_); }
    // A copy would write its own record to the same image a second time, with the later destructor
    // winning.
    RecordAccess(const RecordAccess&) = delete;
    RecordAccess& operator=(const RecordAccess&) = delete;
    Record& operator*() { return record_; }

private:
    common::MutableRecordImage image_;
    Record record_;
};

} // namespace

void ControllerCycle::ProcessCycle() {
    // Held across the whole cycle, not per channel, so the record counts and pointers are used
    // under one lock.
    const auto lock = database_.Lock();
    for (const ChannelKind& channel : CycleOrder) {
        const std::uint32_t count = database_.RecordCount(channel.kind);
        for (std::uint32_t index = 0; index < count; ++index) {
            Run(channel.channelClass, index, false);
        }
    }
}

void ControllerCycle::ProcessChannel(std::uint32_t channelClass, std::uint32_t index) {
    const auto lock = database_.Lock();
    Run(channelClass, index, false);
}

void ControllerCycle::Acknowledge(std::uint32_t channelClass, std::uint32_t index) {
    const auto lock = database_.Lock();
    Run(channelClass, index, true);
}

void ControllerCycle::Run(std::uint32_t channelClass, std::uint32_t index, bool acknowledge) {
    const ChannelKind* channel = nullptr;
    for (const ChannelKind& candidate : CycleOrder) {
        if (candidate.channelClass == channelClass) {
            channel = &candidate;
        }
    }
    const std::uint32_t number = index + 1;
    // The order of the tests matters: the kind is read only after the null test, and an index of
    // 0xFFFFFFFF, whose number wraps to 0, is turned away before the database is asked. The 0xFFFF
    // bound keeps the later cast to a 16-bit index exact.
    if (!channel || index > 0xFFFF || !database_.Exists(channel->kind, number)) {
        return;
    }
    const auto& names = database_.StateNames();
    const ChannelEvents events(journal_, names, static_cast<std::uint8_t>(channelClass),
                               static_cast<std::uint16_t>(index));
    std::uint8_t* image = database_.GetRecord(channel->kind, number);
    void* input = database_.GetValue(channel->kind, number);
    void* output = database_.GetValue2(channel->kind, number);
    switch (channel->kind) {
    case common::DbVarAnalogInput: {
        RecordAccess<common::ANALOG> record(image);
        if (acknowledge) {
            AcknowledgeAnalogInput(*record, events);
            break;
        }
        // Both elements are loaded and both stored again, because the algorithm takes them by
        // reference and may change either.
        float in = LoadReal(input);
        float out = LoadReal(output);
        // The rate arrays are indexed from zero, unlike the record calls, which take the one-based
        // number. They are passed by reference so that the rate state lasts from one run to the
        // next.
        ProcessAnalogInput(*record, in, out, {database_.RateAccumulators()[index], database_.RateCounters()[index]},
                           events);
        StoreReal(input, in);
        StoreReal(output, out);
        break;
    }
    case common::DbVarAnalogOutput: {
        RecordAccess<common::ANALOG_OUT> record(image);
        if (acknowledge) {
            AcknowledgeAnalogOutput(*record, events);
            break;
        }
        // The element pointer lies 12 bytes into the channel's block.
        const OutputBlock block(static_cast<const std::uint8_t*>(input) - 12, 64);
        std::optional<std::uint8_t> linked;
        // When the link number yields no record, linked stays empty and the output keeps its own
        // quality. In a single-channel run the quality read is the one the input's last run
        // stored.
        if (const std::uint8_t* analog = database_.GetRecord(common::DbVarAnalogInput, (*record).linkNumber)) {
            linked = common::ANALOG::Read(common::RecordImage(analog, common::ANALOG::Size)).quality;
        }
        ProcessAnalogOutput(*record, block, linked, events);
        break;
    }
    case common::DbVarDiscreteInput: {
        RecordAccess<common::DIS_FV> record(image);
        if (acknowledge) {
            AcknowledgeDiscreteInput(*record, events);
        } else {
            ProcessDiscreteInput(*record, *static_cast<std::uint8_t*>(input), *static_cast<std::uint8_t*>(output),
                                 events);
        }
        break;
    }
    case common::DbVarDiscreteOutput: {
        RecordAccess<common::DIS_OUT> record(image);
        if (acknowledge) {
            AcknowledgeDiscreteOutput(*record, events);
        } else {
            // The input goes in by reference because a channel in manual writes its state back to
            // it; the discrete input above only reads its own.
            ProcessDiscreteOutput(*record, *static_cast<std::uint8_t*>(input), *static_cast<std::uint8_t*>(output),
                                  events);
        }
        break;
    }
    // The kind came from CycleOrder, so only manual inputs are left to arrive here.
    default: {
        if (!acknowledge) {
            RecordAccess<common::HAND_INP> record(image);
            float out = 0.0f;
            ProcessManualInput(*record, LoadReal(input), out);
            StoreReal(output, out);
        }
        break;
    }
    }
}

} // namespace emulator
