/*
 * Runs the analog input algorithm on a record and checks its events, flags, quality and values.
 * Most tests are rows of a table: a row changes a fresh channel's record, feeds it one input per
 * cycle, compares the events of every cycle, and then inspects the final state. The channel keeps
 * its record, accumulator and counter between cycles, so rows with several inputs test what is
 * remembered. Two separate tests cover the arguments of limit messages and the acknowledgement of
 * new bits.
 */
#include "probe/emulator/AnalogInputChannel.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace emulator {

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// A channel of range 0..100 without filter, limits or checks, fed one input per cycle.
struct Channel {
    // Everything not set in the constructor starts at zero, which leaves the filter, limits and
    // checks off until a case turns them on.
    common::ANALOG record{};
    float input = 0.0f;
    float output = 0.0f;
    // The accumulator and the counter belong to the rate check and must outlive a single cycle, so
    // they are kept here and passed in by reference on every call.
    float accumulator = 0.0f;
    std::uint16_t counter = 0;
    common::EventJournal journal{nullptr};

    Channel() {
        record.rangeLow = 0.0f;
        record.rangeHigh = 100.0f;
    }

    // The events raised, in order.
    std::vector<std::uint32_t> Cycle(float value) {
        // The input is copied to a member because the algorithm may overwrite it, as the NaN and
        // manual cases check.
        input = value;
        // The last argument is an index from 0, while messages carry a channel number from 1;
        // hence 4 here and 5 in the expectation below.
        const ChannelEvents events(&journal, {}, 1, 4);
        ProcessAnalogInput(record, input, output, {accumulator, counter}, events);
        std::vector<std::uint32_t> raised;
        // The journal is emptied after each cycle, so every list holds only that cycle's events.
        while (const common::EventDictRolMsg* message = journal.Oldest()) {
            EXPECT_EQ(message->Dictionary(), 301u);
            EXPECT_EQ(message->ChannelClass(), 1);
            EXPECT_EQ(message->Channel(), 5);
            raised.push_back(message->Event());
            journal.RemoveOldest();
        }
        return raised;
    }
};

using Events = std::vector<std::uint32_t>;

// The inputs and the event lists run in parallel, one list per cycle, and an empty list means the
// cycle must raise nothing. The setup runs once before the first cycle and the check once after
// the last.
struct Case {
    const char* what;
    std::function<void(common::ANALOG&)> setup;
    std::vector<float> inputs;
    std::vector<Events> events; // per cycle
    std::function<void(const Channel&)> check;
};

// Event 15007 marks the change to normal: a fresh record raises it in its first normal cycle and
// not again while it stays normal. Records whose setup already has 0x10 in the state flags do not
// raise it. In the quality, 0x40 is the mark of something new on top of the base value, so 0x41 is
// a normal channel that has just become so.
const Case Cases[] = {
    {"filter weighs the previous value",
     [](common::ANALOG& r) { r.filterFactor = 0.5f, r.filteredInput = 40.0f; },
     {60.0f},
     {{15007}},
     [](const Channel& c) {
         // Half of the previous 40 and half of the new 60 make 20 + 30 = 50.
         EXPECT_EQ(c.record.filteredInput, 50.0f);
         EXPECT_EQ(c.record.value, 50.0f);
         EXPECT_EQ(c.output, 50.0f);
         EXPECT_EQ(c.record.stateFlags, 0x30);
         EXPECT_EQ(c.record.quality, 0x41);
     }},
    {"fault code 0 is reported once and its new bit stays",
     [](common::ANALOG& r) { r.filteredInput = 50.0f, r.rangeLow = 5.0f; },
     {99990000.0f, 99990000.0f},
     {{15120, 15017}, {}},
     [](const Channel& c) {
         // The second cycle brings the same code and raises nothing, yet both bits of the pair
         // remain set, since only an acknowledgement clears the new one.
         EXPECT_EQ(c.record.faultFlags, 0x30);
         EXPECT_EQ(c.record.value, 5.0f);
         EXPECT_EQ(c.output, 5.0f);
         EXPECT_EQ(c.record.stateFlags, 0xC0);
         EXPECT_EQ(c.record.quality, 0x48);
     }},
    {"fault codes beyond the bands only invalidate",
     [](common::ANALOG& r) { r.rangeLow = 5.0f; },
     {99990500.0f},
     {{}},
     [](const Channel& c) {
         EXPECT_EQ(c.record.value, 5.0f);
         // Only the invalid bit 0x40 is set, without its new bit 0x80. That is why the quality is
         // a plain 8 here and 0x48 in the case before.
         EXPECT_EQ(c.record.stateFlags, 0x40);
         EXPECT_EQ(c.record.faultFlags, 0);
         EXPECT_EQ(c.record.quality, 8);
     }},
    {"fault code 4 with a substitute value",
     [](common::ANALOG& r) { r.failureMode = 3, r.substituteValue = 42.0f; },
     {99990400.0f},
     {{15121, 15017}},
     [](const Channel& c) {
         EXPECT_EQ(c.record.controlFlags, 0x30);
         // Failure mode 3 puts in the configured 42 where the other fault cases fall back on an
         // end of the range.
         EXPECT_EQ(c.record.value, 42.0f);
         EXPECT_EQ(c.output, 42.0f);
     }},
    {"fault code 1 on an inverted scale puts in the low end",
     [](common::ANALOG& r) { r.scaleType = 2, r.rangeLow = 10.0f; },
     {99990100.0f},
     {{15122, 15017}},
     [](const Channel& c) {
         EXPECT_EQ(c.record.faultFlags, 0x0C);
         // The same event 15122 on a normal scale leaves the high end, as the case above the range
         // shows with 100; inversion swaps the ends.
         EXPECT_EQ(c.record.value, 10.0f);
     }},
    {"a NaN input is replaced by the low end",
     [](common::ANALOG& r) { r.rangeLow = 5.0f, r.filteredInput = 50.0f, r.value = 50.0f; },
     {NaN},
     {{15007}},
     [](const Channel& c) {
         // The replacement is written back to the caller's input as well, not only to the record.
         EXPECT_EQ(c.input, 5.0f);
         EXPECT_EQ(c.record.value, 5.0f);
         EXPECT_EQ(c.record.stateFlags & 0x40, 0);
     }},
    {"a NaN in the record starts again from the low end",
     [](common::ANALOG& r) { r.filteredInput = NaN; },
     {30.0f},
     {{15007}},
     [](const Channel& c) {
         // The input of 30 is not used in this cycle: the low end, 0, takes the place of the
         // broken previous value and is the result.
         EXPECT_EQ(c.record.filteredInput, 0.0f);
         EXPECT_EQ(c.record.value, 0.0f);
     }},
    {"below the range is fault code 2 and stays while below the low end",
     [](common::ANALOG& r) { r.sensorType = 1; },
     {-2.0f, -0.5f},
     {{15123, 15017}, {}},
     [](const Channel& c) {
         // The filtered input holds a fault code in place of the measured -2. Floats of this size
         // are 8 apart and 99990224 is a multiple of 8, so the exact comparison holds.
         EXPECT_EQ(c.record.filteredInput, 99990224.0f);
         EXPECT_EQ(c.record.faultFlags, 0x03);
         EXPECT_EQ(c.record.value, 0.0f);
     }},
    {"back inside the range the fault ends and the recovery is reported",
     [](common::ANALOG& r) { r.sensorType = 1; },
     {-2.0f, 0.5f},
     {{15123, 15017}, {15018, 15007}},
     [](const Channel& c) {
         // Going from -2 to 0.5 ends the fault, which raises 15018 first and then 15007, as the
         // channel is normal again.
         EXPECT_EQ(c.record.faultFlags, 0);
         EXPECT_EQ(c.record.stateFlags & 0xC0, 0);
         EXPECT_EQ(c.record.value, 0.5f);
     }},
    {"above the range is fault code 1",
     [](common::ANALOG& r) { r.sensorType = 101; },
     {101.5f},
     {{15122, 15017}},
     [](const Channel& c) {
         EXPECT_EQ(c.record.filteredInput, 99990128.0f);
         // The value is held at the high end although the input was 101.5.
         EXPECT_EQ(c.record.value, 100.0f);
     }},
    {"no range check from address2 29 on",
     [](common::ANALOG& r) { r.sensorType = 1, r.address2 = 29; },
     {-2.0f},
     {{15007}},
     [](const Channel& c) { EXPECT_EQ(c.record.value, -2.0f); }},
    {"failure mode 2 skips the range check",
     [](common::ANALOG& r) { r.sensorType = 1, r.failureMode = 2; },
     {-2.0f},
     {{15007}},
     [](const Channel& c) { EXPECT_EQ(c.record.value, -2.0f); }},
    {"square-root scale applies once, then the range check resets the scale",
     [](common::ANALOG& r) { r.sensorType = 1, r.scaleType = 1; },
     {25.0f, 25.0f},
     {{15007}, {}},
     [](const Channel& c) {
         // In the first cycle 25 of 100 becomes 100 * sqrt(0.25) = 50. The scale type is then 0,
         // so the second cycle passes 25 through unchanged.
         EXPECT_EQ(c.record.scaleType, 0);
         EXPECT_EQ(c.record.value, 25.0f);
     }},
    {"square-root scale",
     [](common::ANALOG& r) { r.scaleType = 1; },
     {25.0f},
     {{15007}},
     [](const Channel& c) { EXPECT_FLOAT_EQ(c.record.value, 50.0f); }},
    {"inverted scale",
     [](common::ANALOG& r) { r.scaleType = 2; },
     {30.0f},
     {{15007}},
     [](const Channel& c) { EXPECT_EQ(c.record.value, 70.0f); }},
    {"4-20 mA input",
     [](common::ANALOG& r) { r.sensorType = 61; },
     {0.6f},
     {{15007}},
     [](const Channel& c) { EXPECT_FLOAT_EQ(c.record.value, 50.0f); }},
    {"a limit below 0.001 is no limit",
     [](common::ANALOG& r) { r.lowWarning = 0.0005f, r.limitFlags = 0x30; },
     {0.0001f},
     {{15007}},
     [](const Channel& c) { EXPECT_EQ(c.record.limitFlags, 0); }},
    {"upper warning sets above the limit and clears only below the hysteresis",
     [](common::ANALOG& r) { r.highWarning = 80.0f, r.hysteresis = 1.0f; },
     {80.5f, 79.5f, 79.1f},
     {{15001}, {}, {}},
     [](const Channel& c) {
         // The limit is 80 and the hysteresis 1, so the warning set at 80.5 holds down to 79; both
         // 79.5 and 79.1 are above that and change nothing.
         EXPECT_EQ(c.record.limitFlags, 0xC0);
         EXPECT_EQ(c.record.quality, 0x42);
     }},
    {"upper warning clears below 79",
     [](common::ANALOG& r) { r.highWarning = 80.0f, r.hysteresis = 1.0f; },
     {80.5f, 78.9f},
     {{15001}, {15007}},
     [](const Channel& c) { EXPECT_EQ(c.record.limitFlags, 0); }},
    {"lower alarm over lower warning, then the alarm clears while the warning holds",
     [](common::ANALOG& r) { r.lowWarning = 20.0f, r.lowAlarm = 10.0f; },
     {5.0f, 15.0f},
     {{15002, 15004}, {15016}},
     [](const Channel& c) {
         // At 5 both lower limits are crossed. At 15 the value is above the alarm limit of 10 but
         // below the warning limit of 20, so only the alarm ends, and 15007 does not come because
         // the channel is not yet normal.
         EXPECT_EQ(c.record.limitFlags, 0x30);
         EXPECT_EQ(c.record.quality, 0x42);
     }},
    {"upper alarm gives quality 4",
     [](common::ANALOG& r) { r.highWarning = 80.0f, r.highAlarm = 90.0f; },
     {95.0f},
     {{15001, 15003}},
     [](const Channel& c) {
         // 0xC0 is the warning pair and 0x0C the alarm pair. The alarm decides the quality, 4
         // instead of the warning's 2.
         EXPECT_EQ(c.record.limitFlags, 0xCC);
         EXPECT_EQ(c.record.quality, 0x44);
     }},
    {"a rise without a rise limit is a rate fault",
     [](common::ANALOG& r) { r.rateTimeBase = 1.0f, r.rateFallLimit = 5.0f, r.value = 50.0f, r.filteredInput = 50.0f; },
     {51.0f},
     {{15005}},
     [](const Channel& c) {
         // The step from 50 to 51 is a rise while only the fall limit is set; a rise limit of 0
         // therefore allows no rise and does not switch the check off.
         EXPECT_EQ(c.record.stateFlags & 0x0F, 0x03);
         EXPECT_EQ(c.counter, 0);
         EXPECT_EQ(c.record.quality, 0x42);
     }},
    {"a fall within the fall limit is no rate fault",
     [](common::ANALOG& r) { r.rateTimeBase = 1.0f, r.rateFallLimit = 5.0f, r.value = 50.0f, r.filteredInput = 50.0f; },
     {49.0f},
     {{15007}},
     [](const Channel& c) { EXPECT_EQ(c.record.stateFlags & 0x0F, 0); }},
    {"changes inside the dead band are summed over the window",
     [](common::ANALOG& r) {
         r.rateTimeBase = 1000.0f, r.rateRiseLimit = 1.0f, r.value = 50.0f, r.filteredInput = 50.0f;
     },
     {50.1f, 50.2f},
     {{15007}, {}},
     [](const Channel& c) {
         EXPECT_EQ(c.counter, 2);
         // Two steps of about 0.1 add up to 0.2. A tolerance is needed because 50.1 and 50.2 have
         // no exact float form.
         EXPECT_NEAR(c.accumulator, 0.2f, 1e-5);
     }},
    {"no rate check on a span of 0",
     [](common::ANALOG& r) { r.rangeLow = r.rangeHigh = 50.0f, r.rateTimeBase = 1.0f, r.rateRiseLimit = 1.0f; },
     {60.0f},
     {{15007}},
     [](const Channel& c) { EXPECT_EQ(c.counter, 0); }},
    {"zero band around 0",
     [](common::ANALOG& r) { r.rangeLow = -50.0f, r.rangeHigh = 50.0f, r.zeroBand = 2.0f; },
     {1.9f},
     {{15007}},
     [](const Channel& c) { EXPECT_EQ(c.record.value, 0.0f); }},
    {"outside the zero band",
     [](common::ANALOG& r) { r.rangeLow = -50.0f, r.rangeHigh = 50.0f, r.zeroBand = 2.0f; },
     {-2.1f},
     {{15007}},
     [](const Channel& c) { EXPECT_EQ(c.record.value, -2.1f); }},
    {"zero band snaps to the scale start",
     [](common::ANALOG& r) { r.rangeLow = 10.0f, r.zeroBand = 2.0f; },
     {11.0f},
     {{15007}},
     [](const Channel& c) { EXPECT_EQ(c.record.value, 10.0f); }},
    {"abnormal only by a new bit: quality 8 with the new mark",
     [](common::ANALOG& r) { r.sensorType = 1, r.address2 = 29, r.faultFlags = 0x20, r.stateFlags = 0x10; },
     {50.0f},
     {{}},
     [](const Channel& c) {
         // The fault flags hold a new bit, 0x20, without its condition bit 0x10. That alone makes
         // the channel abnormal and takes away the normal state preset in the setup.
         EXPECT_EQ(c.record.stateFlags & 0x30, 0);
         EXPECT_EQ(c.record.quality, 0x48);
     }},
    {"address2 30 counts as normal",
     [](common::ANALOG& r) { r.sensorType = 1, r.address2 = 30, r.lowAlarm = 10.0f, r.stateFlags = 0x10; },
     {50.0f},
     {{}},
     [](const Channel& c) { EXPECT_EQ(c.record.quality, 1); }},
    {"manual value",
     [](common::ANALOG& r) { r.controlFlags = 0x31, r.value = 7.0f, r.limitFlags = 0xFF, r.faultFlags = 0xFF; },
     {99.0f},
     {{}},
     [](const Channel& c) {
         EXPECT_EQ(c.record.quality, 16);
         EXPECT_EQ(c.output, 7.0f);
         // The held 7 replaces the 99 that came in, in the caller's input as well as in the
         // filtered input.
         EXPECT_EQ(c.input, 7.0f);
         EXPECT_EQ(c.record.filteredInput, 7.0f);
         // The combined flags are zero only if all three bytes are, so this checks that manual
         // mode clears every one of them.
         EXPECT_EQ(c.record.limitFlags | c.record.faultFlags | c.record.stateFlags, 0);
         EXPECT_EQ(c.record.controlFlags, 0x01);
     }},
    {"blocked channel passes the value without checks",
     [](common::ANALOG& r) { r.controlFlags = 0x02, r.highAlarm = 10.0f; },
     {50.0f},
     {{}},
     [](const Channel& c) {
         EXPECT_EQ(c.record.quality, 32);
         EXPECT_EQ(c.output, 50.0f);
         // The value of 50 is far above the alarm limit of 10, so a clear byte shows that the
         // limits were not checked.
         EXPECT_EQ(c.record.limitFlags, 0);
     }},
};

TEST(AnalogInputChannelTest, Cases) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.what);
        // Each row gets its own channel, so no flags, sums or messages carry over from the row
        // before.
        Channel channel;
        c.setup(channel.record);
        // The loop indexes both lists with one counter, so a row with unequal lengths has to stop
        // the test here.
        ASSERT_EQ(c.inputs.size(), c.events.size());
        for (std::size_t i = 0; i < c.inputs.size(); ++i) {
            EXPECT_EQ(channel.Cycle(c.inputs[i]), c.events[i]) << "cycle " << i;
        }
        c.check(channel);
    }
}

TEST(AnalogInputChannelTest, LimitMessagesCarryTheLimitAndTheValue) {
    Channel channel;
    channel.record.highWarning = 80.0f;
    ChannelEvents events(&channel.journal, {}, 1, 0);
    channel.input = 90.0f;
    ProcessAnalogInput(channel.record, channel.input, channel.output, {channel.accumulator, channel.counter}, events);
    const common::EventDictRolMsg* message = channel.journal.Oldest();
    ASSERT_NE(message, nullptr);
    ASSERT_EQ(message->ArgumentCount(), 2u);
    // The arguments are floats stored low byte first: 80 is 0x42A00000, the limit, and 90 in the
    // next line is 0x42B40000, the value.
    EXPECT_EQ(message->GetArgument(0).value, (std::vector<std::uint8_t>{0, 0, 0xA0, 0x42}));
    EXPECT_EQ(message->GetArgument(1).value, (std::vector<std::uint8_t>{0, 0, 0xB4, 0x42}));
}

TEST(AnalogInputChannelTest, AcknowledgementReportsEachNewBit) {
    Channel channel;
    // The flags come in pairs of a condition bit (mask 0x55) and a new bit (mask 0xAA).
    // Acknowledging clears the new bits and keeps the conditions, so 0xFF becomes 0x55, while the
    // state flags, set to new bits alone, become 0.
    channel.record.limitFlags = 0xFF;
    channel.record.stateFlags = 0xAA;
    channel.record.faultFlags = 0xFF;
    channel.record.controlFlags = 0x30;
    common::EventJournal& journal = channel.journal;
    AcknowledgeAnalogInput(channel.record, ChannelEvents(&journal, {}, 1, 0));
    Events raised;
    for (; journal.HasMessages(); journal.RemoveOldest()) {
        raised.push_back(journal.Oldest()->Event());
    }
    // The lists are compared element by element, so this also fixes the order of the messages,
    // which is not ascending.
    EXPECT_EQ(raised, (Events{15028, 15029, 15026, 15027, 15024, 15025, 15030, 15031}));
    EXPECT_EQ(channel.record.limitFlags, 0x55);
    EXPECT_EQ(channel.record.stateFlags, 0);
    EXPECT_EQ(channel.record.faultFlags, 0x55);
    EXPECT_EQ(channel.record.controlFlags, 0x10);
}

} // namespace

} // namespace emulator
