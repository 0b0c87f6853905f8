/*
 * Runs one cycle of an analog input channel: it filters the raw input, recognises fault codes,
 * scales, checks limits and rate of change, and writes the output and its quality. Run picks the
 * manual path or moves through the steps Scale, FaultCodes and FaultEnd until one returns Done.
 * What must last between cycles is kept in the ANALOG record, the rate counters and the output.
 * Alarm conditions use pairs of bits, "present" and, one place higher, "new": an event is raised
 * when the condition appears, and AcknowledgeAnalogInput clears the new bits.
 */
#include "probe/emulator/AnalogInputChannel.h"

#include "probe/emulator/ChannelLimits.h"

#include <array>
#include <cmath>
#include <limits>

namespace emulator {

namespace {

// A filtered input from here up is a fault code of the equipment, not a measurement.
constexpr double FaultThreshold = 99989950.0;
// The five bands of FaultCodes end here: 99989950 + 5 * 100 = 99990450.
constexpr double UnknownFaultStart = 99990450.0;
// Faults below this leave the invalid bit to the fault bits.
constexpr double InvalidFaultStart = 99990350.0;
// The codes the range check puts in: fault code 2 below the range, 1 above it.
constexpr float BelowRangeCode = 99990224.0f;
// (99990128 - 99989950) / 100 = 1.78 selects band 1, and 99990224 gives 2.74, band 2. Floats of
// this size are 8 apart; both codes are multiples of 8 and are therefore held exactly.
constexpr float AboveRangeCode = 99990128.0f;
// Rate changes within this share of the span (percent) are noise.
constexpr double RateDeadBand = 0.4;
constexpr float RatePeriod = 200.0f;
constexpr std::uint16_t RateCounterCeiling = 65500;
// An address2 from here up switches the range check off; above it the channel counts as normal in the quality.
constexpr std::uint8_t NoRangeCheckAddress = 29;

// These four are bits of stateFlags, whose low half holds the rate bits.
constexpr std::uint8_t Invalid = 0x40;
constexpr std::uint8_t NewFault = 0x80;
constexpr std::uint8_t Normal = 0x10;
constexpr std::uint8_t NewNormal = 0x20;
// These four are bits of controlFlags. FaultCode4 equals Normal in value, so a mask must be used
// with its own field.
constexpr std::uint8_t ManualValue = 0x01;
constexpr std::uint8_t Blocked = 0x02;
constexpr std::uint8_t FaultCode4 = 0x10;
constexpr std::uint8_t FaultCode4New = 0x20;

// `present` is the bit for a standing fault, and `present << 1` marks it as new. `putsRangeHigh`
// picks the end of the range the value goes to; an inverted scale swaps the ends.
struct FaultCode {
    bool inControlFlags; // fault code 4 keeps its bits in the control flags, the others in the fault flags
    std::uint8_t present;
    std::uint32_t event;
    bool putsRangeHigh;
};

// Fault codes 0 to 4, one band of 100 each from the threshold.
constexpr std::array<FaultCode, 5> FaultCodes = {{
    {false, 0x10, 15120, false},
    {false, 0x04, 15122, true},
    {false, 0x01, 15123, false},
    {false, 0x40, 15124, true},
    {true, 0x10, 15121, false},
}};

bool IsRangeChecked(std::uint8_t sensor) {
    const auto in = [sensor](int low, int high) { return sensor >= low && sensor <= high; };
    return in(1, 18) || in(20, 35) || in(38, 41) || in(101, 118) || in(120, 135) || in(138, 141) || sensor == 212 ||
           sensor == 213 || sensor == 218 || sensor == 232 || sensor == 233 || sensor == 238;
}

bool IsReal(float value) {
    return std::isfinite(value);
}

// Starts a new rate window and drops the four rate bits; the high half of stateFlags, with Invalid
// and Normal, stays.
void ResetRate(common::ANALOG& r, AnalogRate rate) {
    rate.counter = 0;
    r.stateFlags &= 0xF0;
    rate.accumulator = 0.0f;
}

// Lives for one cycle of one channel. The constructor saves the old value and the Invalid bit
// before any step changes them.
class AnalogInput {
public:
    AnalogInput(common::ANALOG& record, float& input, float& output, AnalogRate rate, const ChannelEvents& events)
        : r_(record), input_(input), output_(output), rate_(rate), events_(events), entryValue_(record.value),
          marker_(record.stateFlags & Invalid ? 2 : 0) {}

    void Run();

private:
    enum class Step { Scale, FaultCodes, FaultEnd, Done };

    double Span() const { return double{r_.rangeHigh} - r_.rangeLow; }
    bool Inverted() const { return r_.scaleType == 2; }
    Step Start();
    Step ScaleAndCheck();
    void ProcessNormally();
    Step HandleFaultCode();
    Step FaultEnd();
    void CheckLowerLimit(float limit, std::uint8_t present, std::uint32_t event, bool alarm);
    void CheckUpperLimit(float limit, std::uint8_t present, std::uint32_t event, bool alarm);
    void LimitReached(float limit, std::uint8_t present, std::uint32_t event);
    void CheckRate();
    void RateExceeded(bool exceeded, std::uint8_t present, std::uint32_t event, std::uint8_t other);
    void ApplyZeroBand();
    void UpdateNormalState();
    void UpdateQuality();

    common::ANALOG& r_;
    float& input_;
    float& output_;
    AnalogRate rate_;
    const ChannelEvents& events_;
    // The value the last cycle left; CheckRate adds the difference from it to the accumulator.
    const float entryValue_;
    int marker_; // 2: invalid at the start of the cycle; 1: a fault event was raised in this cycle
};

void AnalogInput::Run() {
    // The quality stays 8 unless a later step finds a better or more exact one.
    r_.quality = 8;
    // A manual value goes straight to the output. The filter restarts from the input and the alarm
    // bits are cleared, so a limit still exceeded when manual mode ends raises its event anew.
    if (r_.controlFlags & ManualValue) {
        r_.quality = 16;
        output_ = r_.value;
        if (r_.address2 == 0) {
            input_ = output_;
        }
        r_.filteredInput = input_;
        ResetRate(r_, rate_);
        r_.limitFlags = 0;
        r_.stateFlags = 0;
        r_.faultFlags = 0;
        r_.controlFlags &= ~(FaultCode4 | FaultCode4New);
        return;
    }
    Step step = Start();
    // The fault end continues with the scaling once when the fault has gone; a second fault end always finishes.
    for (int turn = 0; step != Step::Done && turn < 6; ++turn) {
        switch (step) {
        case Step::Scale:
            step = ScaleAndCheck();
            break;
        case Step::FaultCodes:
            step = HandleFaultCode();
            break;
        case Step::FaultEnd:
            step = FaultEnd();
            break;
        case Step::Done:
            break;
        }
    }
}

AnalogInput::Step AnalogInput::Start() {
    // A NaN or infinity must not enter the filter, whose result is carried into the next cycle, so
    // the low end of the range takes its place.
    if (!IsReal(input_) || input_ < -FaultThreshold) {
        r_.stateFlags |= Invalid;
        r_.value = r_.rangeLow;
        input_ = r_.value;
        return Step::FaultEnd;
    }
    if (!IsReal(r_.filteredInput) || !IsReal(r_.value)) {
        r_.stateFlags |= Invalid;
        r_.filteredInput = r_.rangeLow;
        r_.value = r_.filteredInput;
        return Step::FaultEnd;
    }
    // Only two measurements are blended. With factor 0.75, an old value of 10 and an input of 20
    // the result is 0.75 * 10 + 0.25 * 20 = 12.5. If either is a fault code the input is taken as
    // it is, so codes are not averaged and the filter starts afresh after a fault.
    if (input_ < FaultThreshold && r_.filteredInput < FaultThreshold) {
        r_.filteredInput =
            static_cast<float>(double{r_.filterFactor} * r_.filteredInput + (1.0 - double{r_.filterFactor}) * input_);
    } else {
        r_.filteredInput = input_;
    }
    r_.value = r_.filteredInput;
    if (r_.filteredInput >= FaultThreshold) {
        return Step::FaultCodes;
    }
    // Channels outside the range check drop old faults here. For the checked ones ScaleAndCheck
    // does it later, because its comparison still needs the old fault bits.
    if (!(IsRangeChecked(r_.sensorType) && r_.address2 <= NoRangeCheckAddress)) {
        r_.faultFlags = 0;
        r_.stateFlags &= ~(Invalid | NewFault);
    }
    return Step::Scale;
}

AnalogInput::Step AnalogInput::ScaleAndCheck() {
    const double span = Span();
    r_.controlFlags &= ~(FaultCode4 | FaultCode4New);
    if (r_.sensorType == 61 || r_.sensorType == 62) {
        // Maps 0.2 to the low end and 1.0 to the high end: with a range of 0 to 100, 0.6 gives 100
        // * 0.4 / 0.8 = 50.
        r_.value = static_cast<float>(r_.rangeLow + span * (r_.value - 0.2) / 0.8);
    }
    if (r_.filteredInput > FaultThreshold) {
        return Step::FaultCodes;
    }
    if (r_.scaleType == 1) {
        const double width = double{r_.rangeLow} - r_.rangeHigh;
        if (std::fabs(width) < LimitOff) {
            r_.value = 0.0f;
        } else {
            // f is the input's share of the span, (input - low) / (high - low). With a range of 0
            // to 100 an input of 25 gives f = 0.25 and a value of 50. At or below the low end the
            // root is not taken and the value is 0.
            const double f = (double{r_.rangeHigh} - r_.filteredInput) / width + 1.0;
            r_.value = f <= 0.0 ? 0.0f : static_cast<float>(std::sqrt(f) * span + r_.rangeLow);
        }
    } else if (Inverted()) {
        // Mirrors the value within the range: with 0 to 100, 30 becomes 70.
        r_.value = static_cast<float>(double{r_.rangeHigh} + r_.rangeLow - r_.value);
    }
    if (IsRangeChecked(r_.sensorType) && r_.address2 < NoRangeCheckAddress) {
        r_.scaleType = 0;
        if (r_.failureMode != 2) {
            // The fault appears one percent of the span outside the range but goes only when the
            // value is back inside. With 0 to 100, -0.5 raises no fault, yet keeps one already
            // present.
            const double percent = span / 100.0;
            if (r_.value < r_.rangeLow - percent || ((r_.faultFlags & 0x01) && r_.value < r_.rangeLow)) {
                // Replacing the filtered input with a code sends the channel through the same
                // fault handling as a code from the equipment.
                r_.filteredInput = BelowRangeCode;
                return Step::FaultCodes;
            }
            if (r_.value > r_.rangeHigh + percent || ((r_.faultFlags & 0x04) && r_.value > r_.rangeHigh)) {
                r_.filteredInput = AboveRangeCode;
                return Step::FaultCodes;
            }
        }
        r_.faultFlags = 0;
        r_.stateFlags &= ~(Invalid | NewFault);
    }
    // The channel was invalid when the cycle began and now has a usable value, so its recovery is
    // reported.
    if (marker_ == 2) {
        events_.RaiseAddresses(15018, r_.address0, r_.address2, r_.address3);
    }
    // A blocked channel still delivers its value, but limits and rate are not checked and their
    // bits stay as they were.
    if (r_.controlFlags & Blocked) {
        r_.quality = 32;
        output_ = r_.value;
        return Step::Done;
    }
    ProcessNormally();
    return Step::Done;
}

// The order matters. The alarm checks read the warning bits just updated, limits and rate see the
// value before the zero band changes it, and the quality depends on the Normal bit set just
// before.
void AnalogInput::ProcessNormally() {
    CheckLowerLimit(r_.lowWarning, 0x10, 15002, false);
    CheckUpperLimit(r_.highWarning, 0x40, 15001, false);
    CheckLowerLimit(r_.lowAlarm, 0x01, 15004, true);
    CheckUpperLimit(r_.highAlarm, 0x04, 15003, true);
    CheckRate();
    ApplyZeroBand();
    output_ = r_.value;
    UpdateNormalState();
    UpdateQuality();
}

void AnalogInput::LimitReached(float limit, std::uint8_t present, std::uint32_t event) {
    // The event comes only on the change to present, so a lasting violation does not repeat it,
    // even after an acknowledgement.
    if (!(r_.limitFlags & present)) {
        events_.RaiseReals(event, {limit, r_.value});
        r_.limitFlags |= present << 1;
    }
    r_.limitFlags |= present;
}

void AnalogInput::CheckLowerLimit(float limit, std::uint8_t present, std::uint32_t event, bool alarm) {
    if (std::fabs(limit) < LimitOff) {
        r_.limitFlags &= ~(present | present << 1);
        return;
    }
    // The hysteresis is a percentage of the span. With a span of 200, a hysteresis of 1 and a
    // limit of 20, the bit is set below 20 and cleared above 22; between the two it keeps its
    // state.
    const double hysteresis = Span() * r_.hysteresis / 100.0;
    if (limit > r_.value) {
        LimitReached(limit, present, event);
    } else if ((r_.limitFlags & present) && r_.value > limit + hysteresis) {
        r_.limitFlags &= ~present;
        // The alarm has gone but the low warning still stands, which gets an event of its own.
        if (alarm && (r_.limitFlags & 0x10)) {
            events_.RaiseReals(15016, {r_.value});
        }
    }
    // The new bit goes together with the present bit, even if it was never acknowledged.
    if (!(r_.limitFlags & present)) {
        r_.limitFlags &= ~(present << 1);
    }
}

void AnalogInput::CheckUpperLimit(float limit, std::uint8_t present, std::uint32_t event, bool alarm) {
    if (std::fabs(limit) < LimitOff) {
        r_.limitFlags &= ~(present | present << 1);
        return;
    }
    // The mirror image of the lower limit: with a span of 200, a hysteresis of 1 and a limit of
    // 180, the bit is cleared below 178.
    const double hysteresis = Span() * r_.hysteresis / 100.0;
    if (limit < r_.value) {
        LimitReached(limit, present, event);
    } else if ((r_.limitFlags & present) && r_.value < limit - hysteresis) {
        r_.limitFlags &= ~present;
        if (alarm && (r_.limitFlags & 0x40)) {
            events_.RaiseReals(15015, {r_.value});
        }
    }
    if (!(r_.limitFlags & present)) {
        r_.limitFlags &= ~(present << 1);
    }
}

// The rate check runs only with a time base and at least one limit, so neither of its divisions is by zero.
void AnalogInput::CheckRate() {
    const double span = Span();
    const float limit = std::max(r_.rateRiseLimit, r_.rateFallLimit);
    if (!(r_.rateTimeBase > 0.0f && limit > 0.0f && span != 0.0)) {
        return;
    }
    // The number of cycles in which the larger limit allows a change of one percent of the span.
    // With span 100, time base 60000 and limit 10 it is 100 * 60000 / (10 * 100 * 200) = 30. The
    // clamp is needed because converting a double outside the int16 range is undefined.
    const double window =
        std::clamp(span * r_.rateTimeBase / (double{limit} * 100.0 * RatePeriod),
                   double{std::numeric_limits<std::int16_t>::min()}, double{std::numeric_limits<std::int16_t>::max()});
    const auto windowCycles = static_cast<std::int16_t>(window);
    rate_.counter = static_cast<std::uint16_t>(rate_.counter + 1);
    rate_.accumulator = static_cast<float>(double{rate_.accumulator} + (double{r_.value} - entryValue_));
    const double change = std::fabs(rate_.accumulator);
    // A change beyond the dead band is judged at once against what the limit allows for the cycles
    // counted, and a new window starts. With the numbers above, a rise of 0.5 in 3 cycles exceeds
    // the allowed 3 * 10 * 200 / 60000 = 0.1.
    if (change > span * RateDeadBand / 100.0) {
        if (rate_.accumulator > 0.0f) {
            RateExceeded(change > rate_.counter * double{r_.rateRiseLimit} * RatePeriod / r_.rateTimeBase, 0x01, 15005,
                         0x0C);
        } else {
            RateExceeded(change > rate_.counter * double{r_.rateFallLimit} * RatePeriod / r_.rateTimeBase, 0x04, 15006,
                         0x03);
        }
        rate_.counter = 0;
        rate_.accumulator = 0.0f;
    } else if (windowCycles < rate_.counter) {
        ResetRate(r_, rate_);
    }
    if (rate_.counter > RateCounterCeiling) {
        ResetRate(r_, rate_);
    }
}

// `other` holds both bits of the opposite direction, so rise and fall are not flagged together.
void AnalogInput::RateExceeded(bool exceeded, std::uint8_t present, std::uint32_t event, std::uint8_t other) {
    if (!exceeded) {
        r_.stateFlags &= ~0x0F;
        return;
    }
    if (!(r_.stateFlags & present)) {
        events_.Raise(event);
        r_.stateFlags |= present << 1;
    }
    r_.stateFlags |= present;
    r_.stateFlags &= ~other;
}

void AnalogInput::ApplyZeroBand() {
    if (!(r_.zeroBand > 0.0f)) {
        return;
    }
    // The band is a percentage of the span. A range across zero snaps to 0: with -50 to 50 and a
    // zero band of 2, 1.5 becomes 0. Other ranges snap to the low end, or to the high end on an
    // inverted scale; the last two branches serve ranges whose low end is not below the high end.
    const double band = std::fabs(Span()) * r_.zeroBand / 100.0;
    const double low = r_.rangeLow;
    const double high = r_.rangeHigh;
    const double value = r_.value;
    if (low < 0.0 && high > 0.0) {
        if (std::fabs(value) < band) {
            r_.value = 0.0f;
        }
    } else if (high > low) {
        if (Inverted()) {
            if (value > high - band) {
                r_.value = r_.rangeHigh;
            }
        } else if (value < low + band) {
            r_.value = r_.rangeLow;
        }
    } else if (Inverted()) {
        if (value < high + band) {
            r_.value = r_.rangeHigh;
        }
    } else if (value > low - band) {
        r_.value = r_.rangeLow;
    }
}

void AnalogInput::UpdateNormalState() {
    // 0x45 is Invalid together with the two present bits of the rate check.
    const bool abnormal = r_.limitFlags || r_.faultFlags || (r_.stateFlags & 0x45);
    if (abnormal) {
        r_.stateFlags &= ~(Normal | NewNormal);
        return;
    }
    if (!(r_.stateFlags & Normal)) {
        events_.Raise(15007);
        r_.stateFlags |= NewNormal;
    }
    r_.stateFlags |= Normal;
}

void AnalogInput::UpdateQuality() {
    // Later tests override earlier ones: warnings and rate give 2, alarms 4, Invalid 8. The 0x40
    // is added while a new bit stands, so a fresh high alarm gives 4 | 0x40 = 0x44.
    if ((r_.stateFlags & Normal) || r_.address2 > NoRangeCheckAddress) {
        r_.quality = 1;
    }
    if (r_.limitFlags & 0x50) {
        r_.quality = 2;
    }
    if (r_.stateFlags & 0x05) {
        r_.quality = 2;
    }
    if (r_.limitFlags & 0x05) {
        r_.quality = 4;
    }
    if (r_.stateFlags & Invalid) {
        r_.quality = 8;
    }
    if (((r_.limitFlags | r_.stateFlags | r_.faultFlags) & 0xAA) || (r_.controlFlags & FaultCode4New)) {
        r_.quality |= 0x40;
    }
}

AnalogInput::Step AnalogInput::HandleFaultCode() {
    const double code = r_.filteredInput;
    // A code above the table's bands makes the channel invalid without setting a fault bit or
    // raising an event.
    if (code >= UnknownFaultStart) {
        r_.value = Inverted() ? r_.rangeHigh : r_.rangeLow;
        r_.stateFlags |= Invalid;
        return Step::FaultEnd;
    }
    const auto band = static_cast<std::size_t>(std::clamp((code - FaultThreshold) / 100.0, 0.0, 4.0));
    const FaultCode& fault = FaultCodes[band];
    std::uint8_t& flags = fault.inControlFlags ? r_.controlFlags : r_.faultFlags;
    // The event is raised only when the fault appears; marker_ then tells FaultEnd to report the
    // value finally put out.
    if (!(flags & fault.present)) {
        events_.RaiseAddresses(fault.event, r_.address0, r_.address2, r_.address3);
        flags |= fault.present << 1;
        marker_ = 1;
    }
    flags |= fault.present;
    // The comparison works as an exclusive or: an inverted scale swaps the end that the table
    // names.
    r_.value = fault.putsRangeHigh != Inverted() ? r_.rangeHigh : r_.rangeLow;
    return Step::FaultEnd;
}

AnalogInput::Step AnalogInput::FaultEnd() {
    // A standing fault clears the present bits of limits and rate and the Normal bit, so these
    // conditions are reported afresh once the fault has gone.
    if ((r_.faultFlags & 0x55) || (r_.controlFlags & FaultCode4)) {
        r_.stateFlags |= Invalid;
        r_.limitFlags &= ~0x55;
        r_.stateFlags &= ~0x15;
    } else if (r_.filteredInput < InvalidFaultStart && (r_.stateFlags & Invalid)) {
        r_.stateFlags &= ~Invalid;
    }
    if ((r_.faultFlags & 0xAA) || (r_.controlFlags & FaultCode4New)) {
        r_.stateFlags |= NewFault;
    }
    ResetRate(r_, rate_);
    // Neither a fault nor an unacknowledged one is left, so the value goes on to normal scaling.
    if (!(r_.stateFlags & (Invalid | NewFault))) {
        return Step::Scale;
    }
    // Mode 1 holds what the output still has from before, mode 3 takes the substitute, and other
    // modes keep the value already chosen.
    if (r_.failureMode == 1) {
        r_.value = output_;
    } else if (r_.failureMode == 3) {
        r_.value = r_.substituteValue;
    }
    output_ = r_.value;
    r_.quality = r_.stateFlags & NewFault ? 8 | 0x40 : 8;
    if (marker_ == 1) {
        events_.RaiseReals(15017, {r_.value});
    }
    return Step::Done;
}

} // namespace

// To be called once per cycle and channel, since the rate check counts calls as time.
void ProcessAnalogInput(common::ANALOG& record, float& input, float& output, AnalogRate rate,
                        const ChannelEvents& events) {
    AnalogInput(record, input, output, rate, events).Run();
}

// Clears the new bits and raises one event for each limit or state bit that was set. The present
// bits stay, so a condition that lasts does not raise its event again in the next cycle.
void AcknowledgeAnalogInput(common::ANALOG& record, const ChannelEvents& events) {
    struct NewBit {
        std::uint8_t common::ANALOG::*flags;
        std::uint8_t bit;
        std::uint32_t event;
    };
    static constexpr NewBit NewBits[] = {
        {&common::ANALOG::limitFlags, 0x02, 15028}, {&common::ANALOG::limitFlags, 0x08, 15029},
        {&common::ANALOG::limitFlags, 0x20, 15026}, {&common::ANALOG::limitFlags, 0x80, 15027},
        {&common::ANALOG::stateFlags, 0x02, 15024}, {&common::ANALOG::stateFlags, 0x08, 15025},
        {&common::ANALOG::stateFlags, 0x20, 15030}, {&common::ANALOG::stateFlags, 0x80, 15031},
    };
    for (const NewBit& newBit : NewBits) {
        if (record.*newBit.flags & newBit.bit) {
            record.*newBit.flags &= ~newBit.bit;
            events.Raise(newBit.event);
        }
    }
    // The fault bits have no events here. They must go together with NewFault, because FaultEnd
    // would otherwise set it again from them in the next cycle.
    record.faultFlags &= ~0xAA;
    record.controlFlags &= ~FaultCode4New;
}

} // namespace emulator
