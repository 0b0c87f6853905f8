/*
 * Runs the processing of analog output, discrete input, discrete output and manual input channels
 * one channel at a time, with no controller database behind it. For the first three, a small
 * struct owns the record and the elements the channel exchanges; its Cycle method feeds one
 * command or input, processes the channel once and drains the journal through the shared Recorder.
 * A test thus sees the events of a single cycle, while flags and qualities carry over in the
 * record. Expected hex values are therefore the result of all the cycles run before them, and the
 * order of calls matters.
 */
#include "platform/win/LittleEndian.h"
#include "probe/emulator/AnalogOutputChannel.h"
#include "probe/emulator/DiscreteChannels.h"

#include <array>
#include <bit>
#include <gtest/gtest.h>

namespace emulator {

namespace {

using Events = std::vector<std::uint32_t>;

// A journal that hands back what the channels raised, with their arguments as texts where they have one.
class Recorder {
public:
    // The index 2 handed over here counts from 0 and comes back as channel 3, which Take checks.
    // The span refers to this recorder's own table, so the result must not outlive the recorder;
    // the tests pass it straight into a call.
    ChannelEvents For(std::uint8_t channelClass) {
        return ChannelEvents(&journal_, std::span<const std::uint8_t>(names_), channelClass, 2);
    }
    // Empties the journal oldest first, so the result keeps the order in which events were raised.
    // The texts are cleared before draining, so Texts() answers for the last call only.
    Events Take() {
        Events raised;
        texts_.clear();
        for (; journal_.HasMessages(); journal_.RemoveOldest()) {
            const common::EventDictRolMsg& message = *journal_.Oldest();
            // A mismatch is recorded without leaving the loop, so the journal is drained even then
            // and the next call starts from an empty one.
            EXPECT_EQ(message.Channel(), 3);
            raised.push_back(message.Event());
            for (std::size_t i = 0; i < message.ArgumentCount(); ++i) {
                const auto& argument = message.GetArgument(i);
                if (argument.type == common::EventDictRolMsg::TextArgument) {
                    texts_.emplace_back(reinterpret_cast<const char*>(argument.value.data()));
                }
            }
        }
        return raised;
    }
    const std::vector<std::string>& Texts() const { return texts_; }

private:
    // Two names of nine bytes; index 2 and above name nothing.
    const std::array<std::uint8_t, 18> names_ = {'O', 'F', 'F', 0, 0, 0, 0, 0, 0, 'O', 'N', 0, 0, 0, 0, 0, 0, 0};
    common::EventJournal journal_{nullptr};
    std::vector<std::string> texts_;
};

struct AnalogOutput {
    common::ANALOG_OUT record{};
    std::array<std::uint8_t, 64> block{};
    Recorder recorder;

    // The command travels as little-endian float bits in bytes 4 to 7 of the block, and processing
    // has to bring it into the record. The other bytes are not touched here, so a test can fill
    // them beforehand. An empty linked value stands for no linked record.
    Events Cycle(float command, std::optional<std::uint8_t> linked = std::nullopt) {
        win::StoreLittleEndian(block.data() + 4, std::bit_cast<std::uint32_t>(command));
        ProcessAnalogOutput(record, OutputBlock(block), linked, recorder.For(8));
        return recorder.Take();
    }
};

TEST(AnalogOutputChannelTest, CommandAndBlockBytesReachTheRecord) {
    AnalogOutput channel;
    channel.block[56] = 0x56;
    channel.block[57] = 0x57;
    EXPECT_EQ(channel.Cycle(12.5f), Events{});
    EXPECT_EQ(channel.record.command, 12.5f);
    EXPECT_EQ(channel.record.blockByte56, 0x56);
    EXPECT_EQ(channel.record.blockByte57, 0x57);
    EXPECT_EQ(channel.record.controlFlags, 0x04);
    EXPECT_EQ(channel.record.quality, 1);
    EXPECT_EQ(channel.record.limitQuality, 1);
}

// The feedback is fixed at 50. A command of 56 is 6 above it and 44 is 6 below, both over the
// allowed 5, while 54 is only 4 away. The mask row has a difference of 40, which would alarm if
// the check were on.
TEST(AnalogOutputChannelTest, DeviationChecks) {
    struct Case {
        const char* what;
        float deviationUp, deviationDown;
        std::uint8_t checkMask;
        float command;
        Events events;
        std::uint8_t alarmFlags, quality;
    };
    const Case cases[] = {
        {"command above feedback", 5.0f, 5.0f, 0, 56.0f, {15238}, 0x03, 0x44},
        {"command below feedback", 5.0f, 5.0f, 0, 44.0f, {15239}, 0x0C, 0x44},
        {"inside the deviation", 5.0f, 5.0f, 0, 54.0f, {}, 0x00, 1},
        {"deviation 0 is no check", 0.0f, 0.0f, 0, 90.0f, {}, 0x00, 1},
        {"switched off by the mask", 5.0f, 5.0f, 1, 90.0f, {}, 0x00, 1},
    };
    for (const Case& c : cases) {
        AnalogOutput channel;
        channel.record.feedback = 50.0f;
        channel.record.deviationUp = c.deviationUp;
        channel.record.deviationDown = c.deviationDown;
        channel.record.checkMask = c.checkMask;
        // Rows without an event start with all four deviation bits set, so an expected 0x00 proves
        // that the cycle clears them. Rows with an event start from 0 so that the alarm is a new
        // one.
        channel.record.alarmFlags = c.events.empty() ? 0x0F : 0;
        EXPECT_EQ(channel.Cycle(c.command), c.events) << c.what;
        EXPECT_EQ(channel.record.alarmFlags, c.alarmFlags) << c.what;
        EXPECT_EQ(channel.record.quality, c.quality) << c.what;
    }
}

TEST(AnalogOutputChannelTest, OutputLimitsAndAcknowledgement) {
    AnalogOutput channel;
    channel.record.outputHigh = 80.0f;
    channel.record.outputLow = 20.0f;
    channel.record.outputValue = 90.0f;
    EXPECT_EQ(channel.Cycle(0.0f), Events{15240});
    EXPECT_EQ(channel.Cycle(0.0f), Events{}) << "once per occurrence";
    // 0x30 is the active alarm 0x10 together with 0x20, which marks it as unacknowledged.
    // Acknowledging takes away only 0x20, because the output is still 90 against a limit of 80.
    EXPECT_EQ(channel.record.alarmFlags, 0x30);
    EXPECT_EQ(channel.record.limitQuality, 0x42);
    AcknowledgeAnalogOutput(channel.record, channel.recorder.For(8));
    EXPECT_EQ(channel.recorder.Take(), Events{15033});
    EXPECT_EQ(channel.record.alarmFlags, 0x10);
    // Another cycle runs before the quality is read: 0x42 has then lost its 0x40 and is 2, as the
    // value is still too high.
    channel.Cycle(0.0f);
    EXPECT_EQ(channel.record.limitQuality, 2);
    // Going from 90 to 10 skips the normal range, so one cycle has to drop the high pair 0x30 and
    // set the low pair 0xC0.
    channel.record.outputValue = 10.0f;
    EXPECT_EQ(channel.Cycle(0.0f), Events{15241});
    EXPECT_EQ(channel.record.alarmFlags, 0xC0);
}

// Bit 0x40 of the output flags arms the hold. A cycle that is not held sets it, the first held
// cycle saves the present output, and later held cycles put the saved value back: 30 is saved, 70
// is written over it, and the third cycle restores 30.
TEST(AnalogOutputChannelTest, HoldKeepsTheValueAtItsStartUntilReleased) {
    AnalogOutput channel;
    channel.record.outputMode = 13;
    channel.record.outputValue = 30.0f;
    channel.Cycle(0.0f);
    EXPECT_EQ(channel.record.outputFlags & 0x40, 0x40) << "armed while not held";
    // The hold request 0x02 is set once and must still act two cycles later, so processing has to
    // leave this bit standing.
    channel.record.controlFlags = 0x02;
    channel.Cycle(0.0f);
    EXPECT_EQ(channel.record.heldValue, 30.0f);
    channel.record.outputValue = 70.0f;
    channel.Cycle(0.0f);
    EXPECT_EQ(channel.record.outputValue, 30.0f);
    EXPECT_EQ(channel.record.outputFlags & 0x40, 0);
    channel.record.controlFlags = 0;
    channel.Cycle(0.0f);
    EXPECT_EQ(channel.record.outputFlags & 0x40, 0x40) << "re-armed on release";
}

TEST(AnalogOutputChannelTest, LinkedQualityAndFault) {
    AnalogOutput channel;
    channel.record.linkKind = 1;
    channel.Cycle(0.0f, 8);
    EXPECT_EQ(channel.record.quality, 8);
    // The link kind is still 1, so quality 1 comes from the absent linked quality and not from the
    // channel being unlinked.
    channel.Cycle(0.0f, std::nullopt);
    EXPECT_EQ(channel.record.quality, 1) << "a link to no record";

    channel.record.address0 = 1;
    channel.record.address2 = 2;
    channel.record.address3 = 3;
    // 0x10 is the fault as reported to the channel, and 0x0C is what processing keeps to remember
    // it. Events belong to the changes: 15125 when 0x0C gets set, nothing while it stays, and
    // 15127 when 0x10 has gone and 0x0C is cleared.
    channel.record.outputFlags = 0x10;
    EXPECT_EQ(channel.Cycle(0.0f), Events{15125});
    EXPECT_EQ(channel.record.outputFlags & 0x0C, 0x0C);
    EXPECT_EQ(channel.record.quality, 0x48);
    EXPECT_EQ(channel.Cycle(0.0f), Events{});
    channel.record.outputFlags &= ~0x10;
    EXPECT_EQ(channel.Cycle(0.0f), Events{15127});
    EXPECT_EQ(channel.record.outputFlags & 0x0C, 0);
}

struct DiscreteInput {
    common::DIS_FV record{};
    std::uint8_t output = 0;
    Recorder recorder;

    // Index 0 finds OFF and index 1 finds ON in the recorder's table, so an event's text tells
    // which state was looked up.
    DiscreteInput() {
        record.zeroStateName = 0;
        record.oneStateName = 1;
    }
    Events Cycle(std::uint8_t input) {
        ProcessDiscreteInput(record, input, output, recorder.For(2));
        return recorder.Take();
    }
    // Leaves its events in the journal. Take them before the next Cycle, or they are returned
    // together with that cycle's events.
    void Acknowledge() { AcknowledgeDiscreteInput(record, recorder.For(2)); }
};

TEST(DiscreteInputChannelTest, EdgesAndMessages) {
    DiscreteInput channel;
    channel.record.riseMessage = 1;
    channel.record.fallMessage = 1;
    EXPECT_EQ(channel.Cycle(1), Events{15042});
    EXPECT_EQ(channel.recorder.Texts(), std::vector<std::string>{"ON"});
    EXPECT_EQ(channel.output, 1);
    EXPECT_EQ(channel.record.channelFlags, 0x04);
    EXPECT_EQ(channel.record.eventFlags, 0x21);
    EXPECT_EQ(channel.Cycle(1), Events{});
    EXPECT_EQ(channel.Cycle(0), Events{15043});
    EXPECT_EQ(channel.recorder.Texts(), std::vector<std::string>{"OFF"});
    EXPECT_EQ(channel.record.eventFlags, 0x22);
    // The raw input stays 0 across this change, so the rising edge can only come from the state
    // after inversion, which goes from 0 to 1.
    channel.record.invert = 1;
    EXPECT_EQ(channel.Cycle(0), Events{15042}) << "inverted input";
    EXPECT_EQ(channel.output, 1);
}

// The class decides two separate things. Classes 0 and 2 raise 15044 with quality 0x42, classes 1
// and 3 raise 15045 with 0x44. After acknowledgement, classes 0 and 1 keep quality 2 or 4 while
// the input stays 1, but classes 2 and 3 return to 1.
TEST(DiscreteInputChannelTest, AlarmsByClass) {
    struct Case {
        std::uint8_t alarmClass;
        std::uint32_t event;
        std::uint8_t quality;         // in the cycle of the alarm
        std::uint8_t qualityAfterAck; // in the cycle after acknowledgement
        std::uint8_t eventFlagsAfter; // two cycles after acknowledgement
    };
    const Case cases[] = {
        {0, 15044, 0x42, 2, 0x18},
        {1, 15045, 0x44, 4, 0x18},
        {2, 15044, 0x42, 1, 0x20},
        {3, 15045, 0x44, 1, 0x20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alarmClass);
        DiscreteInput channel;
        channel.record.riseAlarm = 1;
        channel.record.riseMessage = 1;
        channel.record.alarmClass = c.alarmClass;
        EXPECT_EQ(channel.Cycle(1), Events{c.event}) << "an alarm replaces the message";
        EXPECT_EQ(channel.recorder.Texts(), std::vector<std::string>{"ON"});
        EXPECT_EQ(channel.record.quality, c.quality);
        EXPECT_EQ(channel.record.eventFlags, 0x59);
        channel.Acknowledge();
        EXPECT_EQ(channel.recorder.Take(), Events{15034});
        channel.Cycle(1);
        EXPECT_EQ(channel.record.quality, c.qualityAfterAck);
        channel.Cycle(1);
        EXPECT_EQ(channel.record.eventFlags, c.eventFlagsAfter);
    }
}

// Blocking suppresses the event itself. Manual operation still raises it but reports quality 16
// instead of the alarm quality and leaves 0xC0 clear in the event flags.
TEST(DiscreteInputChannelTest, BlockedAndManual) {
    DiscreteInput blocked;
    blocked.record.riseAlarm = 1;
    blocked.record.channelFlags = 0x02;
    EXPECT_EQ(blocked.Cycle(1), Events{});
    EXPECT_EQ(blocked.record.quality, 32);

    DiscreteInput manual;
    manual.record.riseAlarm = 1;
    manual.record.channelFlags = 0x01;
    EXPECT_EQ(manual.Cycle(1), Events{15044});
    EXPECT_EQ(manual.record.quality, 16) << "whatever the alarms";
    EXPECT_EQ(manual.record.eventFlags & 0xC0, 0);
}

// Of these three states only 1 raises an event at the start. State 2 moves itself on to 6, so the
// second cycle of that row runs from 6 and must not count as a new fault. In each row 0x18 in the
// channel flags marks the fault as already taken in.
TEST(DiscreteInputChannelTest, FaultStates) {
    struct Case {
        std::uint8_t faultState;
        Events begin;
        std::uint8_t stateAfter;
    };
    const Case cases[] = {{1, {15125}, 1}, {2, {}, 6}, {3, {}, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int{c.faultState});
        DiscreteInput channel;
        channel.record.faultState = c.faultState;
        EXPECT_EQ(channel.Cycle(0), c.begin);
        EXPECT_EQ(channel.record.faultState, c.stateAfter);
        EXPECT_EQ(channel.record.channelFlags, 0x18);
        EXPECT_EQ(channel.record.quality, 0x48);
        EXPECT_EQ(channel.Cycle(0), Events{});
        EXPECT_EQ(channel.record.channelFlags, 0x18) << "still faulted";
    }
    DiscreteInput ending;
    ending.record.faultState = 1;
    ending.Cycle(0);
    ending.Acknowledge();
    EXPECT_EQ(ending.recorder.Take(), Events{15031});
    // The fault persists after acknowledgement, so quality 0x48 loses only its 0x40 and reads 8.
    // The end is raised once the state is back at 0.
    ending.Cycle(0);
    EXPECT_EQ(ending.record.quality, 8);
    ending.record.faultState = 0;
    EXPECT_EQ(ending.Cycle(0), Events{15127});
    EXPECT_EQ(ending.record.channelFlags, 0);

    DiscreteInput silent;
    silent.record.faultState = 1;
    silent.Cycle(0);
    silent.record.faultState = 4;
    EXPECT_EQ(silent.Cycle(0), Events{}) << "state 4 ends the fault silently";
    EXPECT_EQ(silent.record.faultState, 0);
    EXPECT_EQ(silent.record.channelFlags & 0x18, 0);
}

// Name 200 would start at byte 1800 of an 18-byte table. The lookup has to give an empty text
// instead, and the event is raised all the same.
TEST(DiscreteInputChannelTest, StateNameBeyondTheTableIsEmpty) {
    DiscreteInput channel;
    channel.record.riseMessage = 1;
    channel.record.oneStateName = 200;
    EXPECT_EQ(channel.Cycle(1), Events{15042});
    EXPECT_EQ(channel.recorder.Texts(), std::vector<std::string>{""});
}

struct DiscreteOutput {
    common::DIS_OUT record{};
    std::uint8_t input = 0;
    std::uint8_t output = 0;
    Recorder recorder;

    // The input is a member because processing can write to it: a manual channel replaces the
    // command with its own state, which a test then reads here.
    Events Cycle(std::uint8_t command) {
        input = command;
        ProcessDiscreteOutput(record, input, output, recorder.For(6));
        return recorder.Take();
    }
};

TEST(DiscreteOutputChannelTest, SwitchingAndHistory) {
    DiscreteOutput channel;
    channel.record.onMessage = 1;
    channel.record.offMessage = 1;
    channel.record.oneStateName = 1;
    channel.record.feedbackPresent = 1;
    channel.record.channelFlags = 0x01;
    EXPECT_EQ(channel.Cycle(1), Events{15051});
    EXPECT_EQ(channel.recorder.Texts(), std::vector<std::string>{"ON"});
    EXPECT_EQ(channel.output, 1);
    EXPECT_EQ(channel.record.state, 1);
    EXPECT_EQ(channel.record.channelFlags, 0x45) << "bit 0 kept, on in the first cycle";
    EXPECT_EQ(channel.record.eventFlags, 0x5C);
    EXPECT_EQ(channel.record.quality, 0x41);
    EXPECT_EQ(channel.record.historyFlags, 0);
    // The history lags one cycle behind. Switching on shows up as 0x01 in the next cycle and moves
    // up one bit per cycle, to 0x02 and 0x04. Switching off shows up as 0x10 one cycle after it
    // happened, so the last value is 0x04 + 0x10 = 0x14.
    EXPECT_EQ(channel.Cycle(1), Events{});
    EXPECT_EQ(channel.record.channelFlags, 0x05);
    EXPECT_EQ(channel.record.historyFlags, 0x01);
    EXPECT_EQ(channel.Cycle(0), Events{15052});
    EXPECT_EQ(channel.record.channelFlags, 0x81);
    EXPECT_EQ(channel.record.historyFlags, 0x02);
    channel.Cycle(0);
    EXPECT_EQ(channel.record.historyFlags, 0x14);
}

TEST(DiscreteOutputChannelTest, ManualOverwritesTheInputAndFaultGivesQuality8) {
    DiscreteOutput manual;
    manual.record.channelFlags = 0x02;
    manual.record.state = 1;
    manual.Cycle(0);
    EXPECT_EQ(manual.input, 1);
    EXPECT_EQ(manual.output, 1);
    EXPECT_EQ(manual.record.quality, 16);

    DiscreteOutput faulted;
    faulted.record.eventFlags = 0x8C;
    faulted.Cycle(0);
    EXPECT_EQ(faulted.record.quality, 8);
    EXPECT_EQ(faulted.record.eventFlags & 0x0C, 0);
}

TEST(DiscreteOutputChannelTest, Acknowledgement) {
    DiscreteOutput channel;
    channel.record.eventFlags = 0x28;
    AcknowledgeDiscreteOutput(channel.record, channel.recorder.For(6));
    // The parentheses are needed because braces do not stop the macro from splitting its arguments
    // at the comma.
    EXPECT_EQ(channel.recorder.Take(), (Events{15030, 15031}));
    EXPECT_EQ(channel.record.eventFlags, 0);
    // The event flags are 0 at this point, so the 15030 that follows is produced by the
    // acknowledgement itself and is no leftover alarm.
    channel.record.channelFlags = 0x0A;
    AcknowledgeDiscreteOutput(channel.record, channel.recorder.For(6));
    EXPECT_EQ(channel.recorder.Take(), Events{15030}) << "the toggled new-normal bit is acknowledged at once";
    EXPECT_EQ(channel.record.eventFlags, 0x02);
}

// 3.25 is exact in binary, so the floats can be compared for equality.
TEST(ManualInputChannelTest, TakesTheInput) {
    common::HAND_INP record{};
    float output = 0.0f;
    ProcessManualInput(record, 3.25f, output);
    EXPECT_EQ(record.realValue, 3.25f);
    EXPECT_EQ(output, 3.25f);
}

} // namespace

} // namespace emulator
