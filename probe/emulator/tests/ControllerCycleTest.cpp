/*
 * Runs controller cycles over a database loaded from a temporary folder and checks what reaches
 * the records, the value elements, the journal and the saved files. SetUp writes two channels of
 * each kind; except for the manual inputs, the second is the special one: faulted, linked, rising
 * or manual. Inputs are reached through GetValue and results through GetValue2, both numbered from
 * 1, while ProcessChannel and Acknowledge count from 0. The first cycle raises events of its own,
 * so a test of a later change runs one cycle and discards its events first.
 */
#include "probe/emulator/ControllerCycle.h"

#include "common/ControllerRecords.h"
#include "platform/win/LittleEndian.h"
#include "testing/ControllerFolder.h"
#include "testing/TemporaryFolder.h"

#include <bit>
#include <cstring>
#include <gtest/gtest.h>

namespace emulator {

namespace {

// Goes through bytes and not a float pointer, so the element needs no alignment and is read as
// little-endian on any host.
float LoadReal(const void* element) {
    return std::bit_cast<float>(win::LoadLittleEndian<std::uint32_t>(static_cast<const std::uint8_t*>(element)));
}

void StoreReal(void* element, float value) {
    win::StoreLittleEndian(static_cast<std::uint8_t*>(element), std::bit_cast<std::uint32_t>(value));
}

// A folder of two channels of each kind, each record written from its fields over a zero image.
class ControllerCycleTest : public ::testing::Test {
protected:
    // The order matters: the base folder is written first, then the files with the channels the
    // tests rely on, and Load comes last because it has to find them finished.
    void SetUp() override {
        folder_.WriteAll({});
        common::ANALOG analog{};
        analog.rangeHigh = 100.0f;
        analog.filteredInput = 40.0f;
        analog.value = 40.0f;
        common::ANALOG faulted = analog;
        // Only the filtered input carries the fault; the value stays at the 40 copied from the
        // first channel. Processing this channel raises both 15120 and 15017.
        faulted.filteredInput = 99990000.0f;
        Write(common::DbVarAnalogInput, {Image(analog), Image(faulted)});

        common::ANALOG_OUT output{};
        output.outputValue = 12.0f;
        common::ANALOG_OUT linked = output;
        linked.linkKind = 1;
        linked.linkNumber = 2;
        Write(common::DbVarAnalogOutput, {Image(output), Image(linked)});

        common::DIS_FV input{};
        common::DIS_FV rising = input;
        rising.riseMessage = 1;
        rising.oneStateName = 1;
        Write(common::DbVarDiscreteInput, {Image(input), Image(rising)});

        common::DIS_OUT command{};
        // The on bit is set but the state is left at 0, so an output of 1 after the first cycle
        // does not come from the state field.
        command.channelFlags = 0x04;
        common::DIS_OUT manual{};
        manual.channelFlags = 0x02;
        manual.state = 1;
        Write(common::DbVarDiscreteOutput, {Image(command), Image(manual)});

        common::HAND_INP hand{};
        hand.realValue = 2.5f;
        Write(common::DbVarManualInput, {Image(hand), Image(hand)});

        ASSERT_EQ(database_.Load(folder_.Path()), 1);
    }

    template <class Record> static std::vector<std::uint8_t> Image(const Record& record) {
        std::vector<std::uint8_t> image(Record::Size, 0);
        record.Write(image);
        return image;
    }

    // The ten-byte head has the count in byte 0, the marks in bytes 2 and 3 and zeros elsewhere.
    // One byte of count limits a list to 255 records. Records follow without gaps, so the second
    // analog input starts at 10 + 114 = 124.
    void Write(common::DbVarKind kind, const std::vector<std::vector<std::uint8_t>>& records) {
        std::vector<std::uint8_t> bytes = {static_cast<std::uint8_t>(records.size()), 0, '$', '&', 0, 0, 0, 0, 0, 0};
        for (const auto& record : records) {
            bytes.insert(bytes.end(), record.begin(), record.end());
        }
        folder_.WriteFile(common::FindDbVarKind(kind)->controllerFile, bytes);
    }

    // Returns event and channel in the order of posting and leaves the journal empty. Both numbers
    // are copied before the message they come from is removed.
    std::vector<std::pair<std::uint32_t, std::int16_t>> TakeEvents() {
        std::vector<std::pair<std::uint32_t, std::int16_t>> events;
        for (; journal_.HasMessages(); journal_.RemoveOldest()) {
            events.emplace_back(journal_.Oldest()->Event(), journal_.Oldest()->Channel());
        }
        return events;
    }

    // Declaration order matters: the folder's path comes from home_, and cycle_ is built on
    // database_ and journal_, so it comes after them and is destroyed before them.
    testing_peers::TemporaryHome home_;
    testing_peers::ControllerFolder folder_{home_.File("db")};
    common::VLControllerDB database_;
    common::EventJournal journal_{nullptr};
    ControllerCycle cycle_{database_, &journal_};
};

TEST_F(ControllerCycleTest, FirstCycleSettlesEveryChannelOnItsRecord) {
    cycle_.ProcessCycle();
    using Events = std::vector<std::pair<std::uint32_t, std::int16_t>>;
    // Analog 1 normal, analog 2 at fault code 0; discrete output 1 settles in state 1, manual output 2 too.
    EXPECT_EQ(TakeEvents(), (Events{{15007, 1}, {15120, 2}, {15017, 2}}));
    EXPECT_EQ(LoadReal(database_.GetValue2(common::DbVarAnalogInput, 1)), 40.0f);
    EXPECT_EQ(database_.GetRecord(common::DbVarAnalogInput, 2)[110], 0x48);
    // The linked analog output takes over the quality of analog input 2.
    EXPECT_EQ(database_.GetRecord(common::DbVarAnalogOutput, 1)[201], 1);
    EXPECT_EQ(database_.GetRecord(common::DbVarAnalogOutput, 2)[201], 0x48);
    EXPECT_EQ(*static_cast<std::uint8_t*>(database_.GetValue2(common::DbVarDiscreteOutput, 1)), 1);
    EXPECT_EQ(*static_cast<std::uint8_t*>(database_.GetValue(common::DbVarDiscreteOutput, 2)), 1);
    EXPECT_EQ(LoadReal(database_.GetValue2(common::DbVarManualInput, 2)), 2.5f);
}

TEST_F(ControllerCycleTest, ChannelsFollowTheirInputElements) {
    cycle_.ProcessCycle();
    TakeEvents();
    StoreReal(database_.GetValue(common::DbVarAnalogInput, 1), 60.0f);
    // The element pointer of an analog output lies at offset 12 of its block; the command at offset 4.
    auto* last = static_cast<std::uint8_t*>(database_.GetValue(common::DbVarAnalogOutput, 2));
    // From offset 12, stepping back 8 gives the command at 4; index 44 on the next line is byte 56
    // of the same block.
    StoreReal(last - 8, 33.0f);
    last[56 - 12] = 0x5A;
    *static_cast<std::uint8_t*>(database_.GetValue(common::DbVarDiscreteInput, 2)) = 1;
    *static_cast<std::uint8_t*>(database_.GetValue(common::DbVarDiscreteOutput, 2)) = 0;
    StoreReal(database_.GetValue(common::DbVarManualInput, 1), 7.0f);
    cycle_.ProcessCycle();

    EXPECT_EQ(LoadReal(database_.GetValue2(common::DbVarAnalogInput, 1)), 60.0f);
    const common::ANALOG_OUT output =
        common::ANALOG_OUT::Read(common::RecordImage(database_.GetRecord(common::DbVarAnalogOutput, 2), 204));
    EXPECT_EQ(output.command, 33.0f);
    EXPECT_EQ(output.blockByte56, 0x5A);
    using Events = std::vector<std::pair<std::uint32_t, std::int16_t>>;
    // The discrete input's edge is the only change here that raises an event. Moving analog input
    // 1 from 40 to 60 stays silent.
    EXPECT_EQ(TakeEvents(), (Events{{15042, 2}}));
    EXPECT_EQ(*static_cast<std::uint8_t*>(database_.GetValue(common::DbVarDiscreteOutput, 2)), 1) << "manual holds";
    EXPECT_EQ(LoadReal(database_.GetRecord(common::DbVarManualInput, 1) + 37), 7.0f);
}

TEST_F(ControllerCycleTest, OneChannelAndAcknowledgement) {
    cycle_.ProcessChannel(ControllerCycle::AnalogInputClass, 1);
    using Events = std::vector<std::pair<std::uint32_t, std::int16_t>>;
    EXPECT_EQ(TakeEvents(), (Events{{15120, 2}, {15017, 2}}));
    // Index 2 is one past the last of two channels, and the call with class 7 must likewise leave
    // the journal as it is.
    cycle_.ProcessChannel(ControllerCycle::ManualInputClass, 2);
    cycle_.ProcessChannel(ControllerCycle::AnalogInputClass, 2);
    cycle_.ProcessChannel(7, 0);
    EXPECT_EQ(TakeEvents(), Events{});
    // The record holds 2.5, which would stand here had this channel been processed.
    EXPECT_EQ(LoadReal(database_.GetValue2(common::DbVarManualInput, 1)), 0.0f) << "nothing ran";

    cycle_.Acknowledge(ControllerCycle::AnalogInputClass, 1);
    EXPECT_EQ(database_.GetRecord(common::DbVarAnalogInput, 2)[111], 0x10);
}

TEST_F(ControllerCycleTest, SavedFolderHoldsTheCycledRecordsUnderItsMarks) {
    cycle_.ProcessCycle();
    ASSERT_EQ(database_.Save(), 1);
    const auto file = folder_.ReadFile("an_input.dat");
    ASSERT_EQ(file.size(), 10u + 2 * 114);
    EXPECT_EQ(file[2], '$');
    EXPECT_EQ(file[3], '&');
    // Head, first record and offset 110 in the second add up to byte 234, the quality that the
    // cycle set.
    EXPECT_EQ(file[10 + 114 + 110], 0x48);
    common::VLControllerDB reloaded;
    ASSERT_EQ(reloaded.Load(folder_.Path()), 1);
    EXPECT_EQ(reloaded.HasLongNames(), 1);
    for (const auto& info : common::DbVarKinds()) {
        for (std::uint32_t n = 1; n <= 2; ++n) {
            EXPECT_EQ(
                0, std::memcmp(reloaded.GetRecord(info.kind, n), database_.GetRecord(info.kind, n), info.recordSize));
        }
    }
}

} // namespace

} // namespace emulator
