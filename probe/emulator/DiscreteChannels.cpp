/*
 * Runs the discrete inputs, discrete outputs and manual inputs. The two discrete algorithms unpack
 * the flag bytes into locals, compare the present state with the one stored by the last run to
 * find edges, report those edges, derive the quality and pack the flags again for the next run.
 * Quality is assigned in rising priority, so the order of those steps is part of the result.
 * Acknowledgement works on the stored flags between runs, and the next run picks up the change. A
 * manual input just copies its value to the record and the output.
 */
#include "probe/emulator/DiscreteChannels.h"

namespace emulator {

namespace {

std::uint8_t Bit(bool value, int position) {
    return static_cast<std::uint8_t>(value ? 1 << position : 0);
}

std::uint8_t Applied(std::uint8_t input, std::uint8_t invert) {
    // The mask keeps an inverted 0 at 1; without it the complement would be 0xFF.
    return invert ? static_cast<std::uint8_t>(~input & 1) : input;
}

} // namespace

void ProcessDiscreteInput(common::DIS_FV& r, std::uint8_t input, std::uint8_t& output, const ChannelEvents& events) {
    const bool manual = r.channelFlags & 0x01;
    const bool blocked = r.channelFlags & 0x02;
    const bool previous = r.channelFlags & 0x04;
    bool faultPresent = r.channelFlags & 0x08;
    bool faultNew = r.channelFlags & 0x10;
    bool fallActive = r.eventFlags & 0x04;
    bool riseActive = r.eventFlags & 0x08;
    const bool previousAlarm = r.eventFlags & 0x10;
    bool newAlarm = r.eventFlags & 0x40;
    const bool unacknowledged = r.eventFlags & 0x80;
    const bool evenClass = r.alarmClass == 0 || r.alarmClass == 2;

    const std::uint8_t s = Applied(input, r.invert);
    output = s;
    const bool rise = s && !previous;
    const bool fall = !s && previous;
    if (!r.fallAlarm) {
        fallActive = false;
    }
    if (!r.riseAlarm) {
        riseActive = false;
    }
    // An edge latches its alarm and the opposite edge releases it below. Blocking stops new
    // latches and their events.
    if (fall && r.fallAlarm && !blocked) {
        fallActive = true;
        events.RaiseStateName(evenClass ? 15046 : 15047, r.zeroStateName);
    }
    if (rise && r.riseAlarm && !blocked) {
        riseActive = true;
        events.RaiseStateName(evenClass ? 15044 : 15045, r.oneStateName);
    }
    if (rise) {
        fallActive = false;
    }
    if (fall) {
        riseActive = false;
    }
    const bool alarm = (fallActive || riseActive) && !blocked;
    // Only the start of an alarm marks it new. For class 0 with riseAlarm, a change from 0 to 1
    // raises 15044 and gives quality 0x42; after acknowledgement the alarm bit is still stored, so
    // the mark stays off and quality is 2 until the input falls.
    if (alarm && !previousAlarm) {
        newAlarm = true;
    }
    if (!alarm) {
        newAlarm = false;
    }
    // Classes 2 and 3 keep an alarm only until it is acknowledged.
    if ((r.alarmClass == 2 || r.alarmClass == 3) && !newAlarm) {
        // The latches are released after alarm was computed, so the alarm bit lasts for this run
        // and goes in the next. Quality already returns to 1 here unless another state sets it.
        fallActive = false;
        riseActive = false;
    }
    const bool normal = !alarm && !faultPresent;
    // An edge set up as an alarm was reported above, so its plain message is skipped.
    if (rise && r.riseMessage && !r.riseAlarm) {
        events.RaiseStateName(15042, r.oneStateName);
    }
    if (fall && r.fallMessage && !r.fallAlarm) {
        events.RaiseStateName(15043, r.zeroStateName);
    }

    r.quality = 1;
    if (alarm) {
        if (r.alarmClass == 1 || (r.alarmClass == 3 && newAlarm)) {
            r.quality = 4;
        } else if (r.alarmClass == 0 || (r.alarmClass == 2 && newAlarm)) {
            r.quality = 2;
        }
    }
    if (newAlarm || unacknowledged) {
        r.quality |= 0x40;
    }
    // Blocked replaces any alarm code, manual replaces blocked, and a present fault further down
    // replaces them all.
    if (blocked) {
        r.quality = 32;
    }
    if (manual) {
        r.quality = 16;
    }

    // States 1 and 0 report the start and end of a fault with 15125 and 15127. State 2 starts one
    // without an event and becomes 6, which still has bit 1 set and so holds the fault; state 4
    // ends it without an event and becomes 0.
    if (r.faultState & 3) {
        if (!faultPresent) {
            if (r.faultState == 1) {
                events.RaiseAddresses(15125, r.address0, r.address2, r.address3, true);
            }
            if (r.faultState == 2) {
                r.faultState = 6;
            }
            faultPresent = true;
            faultNew = true;
        }
        r.quality = faultNew ? 8 | 0x40 : 8;
    } else if (faultPresent) {
        if (r.faultState == 0) {
            events.RaiseAddresses(15127, r.address0, r.address2, r.address3, true);
        }
        if (r.faultState == 4) {
            r.faultState = 0;
        }
        faultPresent = false;
        faultNew = false;
    }

    // Bit 2 stores the state after inversion, which the next run compares against to find an edge.
    r.channelFlags = Bit(manual, 0) | Bit(blocked, 1) | Bit(s, 2) | Bit(faultPresent, 3) | Bit(faultNew && !manual, 4);
    r.eventFlags =
        Bit(rise, 0) | Bit(fall, 1) | Bit(fallActive, 2) | Bit(riseActive, 3) | Bit(alarm, 4) | Bit(normal, 5);
    if (!manual && !faultPresent) {
        r.eventFlags |= Bit(newAlarm, 6) | Bit(unacknowledged, 7);
    }
}

void AcknowledgeDiscreteInput(common::DIS_FV& r, const ChannelEvents& events) {
    if (r.eventFlags & 0x40) {
        r.eventFlags &= ~0x40;
        events.Raise(15034);
    }
    if (r.eventFlags & 0x80) {
        r.eventFlags &= ~0x80;
        events.Raise(15030);
    }
    // The present bit stays set, so a continuing fault is not marked new again by the next run.
    if (r.channelFlags & 0x10) {
        r.channelFlags &= ~0x10;
        events.Raise(15031);
    }
}

void ProcessDiscreteOutput(common::DIS_OUT& r, std::uint8_t& input, std::uint8_t& output, const ChannelEvents& events) {
    // Kept because channelFlags is rewritten before the history step, which needs the on and off
    // bits of the previous run.
    const std::uint8_t entryChannelFlags = r.channelFlags;
    const bool manual = r.channelFlags & 0x02;
    const bool previous = r.eventFlags & 0x40;
    const bool fault = r.eventFlags & 0x80;
    bool normal = r.eventFlags & 0x04;
    bool newNormal = r.eventFlags & 0x08;

    std::uint8_t s = 0;
    if (manual) {
        // In manual the record's state drives both elements, and the value that arrived in the
        // input is overwritten.
        s = r.state;
        output = s;
        input = s;
    } else {
        s = Applied(input, r.invert);
        r.state = s;
    }
    const bool on = r.state && !previous;
    if (on && r.onMessage) {
        events.RaiseStateName(15051, r.oneStateName);
    }
    const bool off = !r.state && previous;
    if (off && r.offMessage) {
        events.RaiseStateName(15052, r.zeroStateName);
    }
    r.quality = 1;
    if (fault) {
        r.quality = 8;
        normal = false;
        newNormal = false;
    } else {
        // Coming back from a fault counts as news: normal was stored as false, so this run sets
        // the new bit and quality becomes 0x41 until acknowledged.
        if (!normal) {
            newNormal = true;
        }
        normal = true;
    }
    if (normal) {
        r.quality = 1;
    }
    if (newNormal) {
        r.quality |= 0x40;
    }
    if (manual) {
        r.quality = 16;
    }
    output = r.state;

    // The masks keep the bits this function does not compute: 0, 3, 4 and 5 here, and 0, 1, 5 and
    // 7 in eventFlags.
    r.channelFlags = (r.channelFlags & 0x39) | Bit(manual, 1) | Bit(s, 2) | Bit(on, 6) | Bit(off, 7);
    r.eventFlags =
        (r.eventFlags & 0xA3) | Bit(normal, 2) | Bit(newNormal, 3) | Bit(r.feedbackPresent, 4) | Bit(r.state, 6);
    const std::uint8_t history = r.historyFlags;
    // Bits 0 to 3 shift the on edges along, one place per run: an edge shows as 0x01 in the next
    // run, then 0x02, 0x04 and 0x08, and then drops out. Bit 4 holds the off edge of the previous
    // run only.
    r.historyFlags =
        (history & 0xE0) | ((entryChannelFlags >> 6) & 1) | ((history & 0x07) << 1) | Bit(entryChannelFlags & 0x80, 4);
}

void AcknowledgeDiscreteOutput(common::DIS_OUT& r, const ChannelEvents& events) {
    if (r.channelFlags & 0x02) {
        r.eventFlags ^= 0x02;
    }
    if (r.channelFlags & 0x08) {
        r.eventFlags ^= 0x08;
    }
    if (r.eventFlags & 0x08) {
        r.eventFlags &= ~0x08;
        events.Raise(15030);
    }
    if (r.eventFlags & 0x20) {
        r.eventFlags &= ~0x20;
        events.Raise(15031);
    }
}

void ProcessManualInput(common::HAND_INP& r, float input, float& output) {
    r.realValue = input;
    output = input;
}

} // namespace emulator
