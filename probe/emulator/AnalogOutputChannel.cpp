/*
 * Runs one analog output for a cycle and keeps its state in the record between runs. The output
 * value, held or live, is settled before the checks because the limit checks read it. The alarm
 * bits those checks leave then decide both quality fields, and a linked input or, last of all, a
 * fault can still replace the main one. Acknowledgement clears the new bits but leaves the present
 * bits, so a lasting alarm is not reported again on the next run.
 */
#include "probe/emulator/AnalogOutputChannel.h"

#include "platform/win/LittleEndian.h"
#include "probe/emulator/ChannelLimits.h"

#include <bit>

namespace emulator {

namespace {

constexpr std::uint8_t Hold = 0x02;
constexpr std::uint8_t HoldArmed = 0x40;
constexpr std::uint8_t FaultPresent = 0x04;
constexpr std::uint8_t FaultNew = 0x08;
constexpr std::uint8_t FaultInput = 0x10;

// One present/new pair of the alarm flags.
void Check(common::ANALOG_OUT& r, bool holds, std::uint8_t present, std::uint32_t event, const ChannelEvents& events) {
    // The new bit sits just above its present bit. When the condition ends both drop, acknowledged
    // or not, so the next occurrence raises the event again.
    if (!holds) {
        r.alarmFlags &= ~(present | present << 1);
        return;
    }
    if (!(r.alarmFlags & present)) {
        events.Raise(event);
        r.alarmFlags |= present << 1;
    }
    r.alarmFlags |= present;
}

} // namespace

void ProcessAnalogOutput(common::ANALOG_OUT& r, OutputBlock input, std::optional<std::uint8_t> linkedQuality,
                         const ChannelEvents& events) {
    r.command = std::bit_cast<float>(win::LoadLittleEndian<std::uint32_t>(input.data() + 4));
    r.blockByte56 = input[56];
    r.blockByte57 = input[57];
    // Bit 2 is set only while bits 0, 1 and 3 are all clear. The deviation checks need bit 2 or
    // bit 3, so a hold without bit 3 switches them off.
    if (r.controlFlags & 0x0B) {
        r.controlFlags &= ~0x24;
    } else {
        r.controlFlags |= 0x04;
    }
    if (r.controlFlags & Hold) {
        // In these modes the value is captured on the first held run only, since a run without
        // hold is what arms the next capture. In other modes heldValue is used as the record has
        // it.
        if ((r.outputMode == 3 || r.outputMode == 13 || r.outputMode == 23) && (r.outputFlags & HoldArmed)) {
            r.outputFlags &= ~HoldArmed;
            r.heldValue = r.outputValue;
        }
        r.outputValue = r.heldValue;
    } else {
        r.outputFlags |= HoldArmed;
    }

    const bool deviationChecked = !(r.checkMask & 0x01) && (r.controlFlags & 0x0C);
    const bool outputChecked = !(r.checkMask & 0x02);
    const double command = r.command;
    const double feedback = r.feedback;
    Check(r, deviationChecked && r.deviationUp > LimitOff && r.deviationUp < command - feedback, 0x01, 15238, events);
    Check(r, deviationChecked && r.deviationDown > LimitOff && r.deviationDown < feedback - command, 0x04, 15239,
          events);
    Check(r, outputChecked && r.outputHigh > LimitOff && r.outputHigh < r.outputValue, 0x10, 15240, events);
    Check(r, outputChecked && r.outputLow > LimitOff && r.outputLow > r.outputValue, 0x40, 15241, events);

    r.limitQuality = 1;
    r.quality = 1;
    // New bits overwrite the plain code: a fresh upward deviation leaves alarmFlags at 0x03 and
    // quality at 0x44, and once acknowledged 0x01 and 4.
    if (r.alarmFlags & 0x05) {
        r.quality = 4;
    }
    if (r.alarmFlags & 0x50) {
        r.limitQuality = 2;
    }
    if (r.alarmFlags & 0x0A) {
        r.quality = 0x44;
    }
    if (r.alarmFlags & 0xA0) {
        r.limitQuality = 0x42;
    }
    if (r.linkKind == 1 && linkedQuality && *linkedQuality > r.quality) {
        r.quality = *linkedQuality;
    }

    if (r.outputFlags & FaultInput) {
        if (!(r.outputFlags & FaultPresent)) {
            events.RaiseAddresses(15125, r.address0, r.address2, r.address3);
            r.outputFlags |= FaultNew;
        }
        r.outputFlags |= FaultPresent;
        r.quality = r.outputFlags & FaultNew ? 8 | 0x40 : 8;
    } else {
        if (r.outputFlags & FaultPresent) {
            events.RaiseAddresses(15127, r.address0, r.address2, r.address3);
        }
        r.outputFlags &= ~(FaultPresent | FaultNew);
    }
}

void AcknowledgeAnalogOutput(common::ANALOG_OUT& r, const ChannelEvents& events) {
    if (r.alarmFlags & 0x0A) {
        events.Raise(15032);
    }
    if (r.alarmFlags & 0xA0) {
        events.Raise(15033);
    }
    r.alarmFlags &= ~0xAA;
}

} // namespace emulator
