// The stores behind the operands: texts and their truncation, global arrays, internal variables and timers, and
// the algoblock state of the built-in functions.

#include "probe/interpreter/AlgoblockStateStore.h"
#include "probe/interpreter/StringValue.h"
#include "probe/interpreter/TypedValueArray.h"
#include "probe/interpreter/VLGlobalDB.h"
#include "probe/interpreter/VLInternalDB.h"
#include "probe/interpreter/ValueType.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Both writes stop at 255 characters, since the last of the 256 places holds the terminating zero.
TEST(StringValueTest, AssignAndAppendCutAtCapacityMinusOne) {
    // The buffer needs 8 bytes beyond the capacity of 256, the same 264 bytes a text element of an
    // array takes up in the next test.
    std::vector<std::uint8_t> storage(8 + 256);
    interpreter::StringValue value(storage.data());
    value.Initialize(256);
    value.Assign(std::string(300, 'a'));
    EXPECT_EQ(value.Length(), 255u);
    EXPECT_EQ(value.Text()[255], '\0');
    value.Assign(std::string(250, 'b'));
    // 250 characters plus 10 would make 260, so only the first five digits fit and the rest are
    // dropped without an error.
    value.Append("0123456789");
    EXPECT_EQ(value.Length(), 255u);
    EXPECT_EQ(value.View().substr(250), "01234");
    value.Assign("");
    EXPECT_EQ(value.Length(), 0u);
    EXPECT_EQ(value.Text()[0], '\0');
}

TEST(TypedValueArrayTest, TextElementsAreEmptyStringsOfCapacity256) {
    interpreter::TypedValueArray texts(VT_BSTR, 5);
    EXPECT_EQ(texts.GetElementSize(), 264u);
    for (std::uint32_t i = 0; i < 5; ++i) {
        // The wrapper is built over the element without calling Initialize, so the capacity it
        // reports must already have been written when the array was made.
        EXPECT_EQ(interpreter::StringValue(texts.GetElement(i)).Capacity(), 256u);
        EXPECT_EQ(interpreter::StringValue(texts.GetElement(i)).Length(), 0u);
    }
    EXPECT_EQ(interpreter::TypedValueArray(VT_BOOL, 3).GetElementSize(), 2u);
    EXPECT_EQ(interpreter::TypedValueArray(VT_R8, 3).GetElementSize(), 8u);
}

TEST(VLGlobalDBTest, NamesDifferingInCaseShareOneVariableAndTypesMustAgree) {
    interpreter::VLGlobalDB globals;
    interpreter::InitialValue first;
    first.type = VT_I2;
    first.value.i16 = 3;
    globals.AddVariable("Уровень", VT_I2, first);
    interpreter::InitialValue second = first;
    second.value.i16 = 4;
    // Adding a name again with the same type is accepted, but its initial value is ignored: the
    // variable keeps 3, not 4.
    globals.AddVariable("УРОВЕНЬ", VT_I2, second);
    EXPECT_EQ(*reinterpret_cast<std::int16_t*>(globals.GetData("уровень")), 3);
    try {
        globals.AddVariable("уРОВЕНЬ", VT_R4, interpreter::InitialValue{});
        FAIL();
    } catch (const interpreter::VLGlobalDB::VariableTypeError& error) {
        // The error carries the spelling of the rejected call, not the one first stored. The types
        // are the VT codes, 2 for VT_I2 and 4 for VT_R4.
        EXPECT_EQ(error.name, "уРОВЕНЬ");
        EXPECT_EQ(error.existingType, 2u);
        EXPECT_EQ(error.existingCount, 1u);
        EXPECT_EQ(error.type, 4u);
        EXPECT_EQ(error.count, 1u);
    }
    EXPECT_EQ(globals.GetData("missing"), nullptr);
    EXPECT_EQ(globals.GetCount("missing"), 0u);
}

TEST(VLInternalDBTest, IndexesCountFromOneToTheBankSize) {
    interpreter::VLInternalDB internal([] { return 0u; });
    // Index 0 is refused and 10240 is the last one accepted; number 300 has no bank, so even index
    // 1 fails there.
    EXPECT_EQ(internal.IsValidIndex(160, 0), 0);
    EXPECT_EQ(internal.IsValidIndex(160, 10240), 1);
    EXPECT_EQ(internal.IsValidIndex(160, 10241), 0);
    EXPECT_EQ(internal.IsValidIndex(300, 1), 0);
    EXPECT_EQ(internal.TimerElementSize(241), 20);
    EXPECT_EQ(internal.TimerElementSize(162), 0);
}

TEST(VLInternalDBTest, RunningTimersCountFromWhatTheProgramWrote) {
    std::uint32_t now = 1000;
    // The clock reads the local variable by reference, so the test moves time by hand and needs no
    // sleeping.
    interpreter::VLInternalDB internal(1, 1, 1, 2, 1, 1, [&] { return now; });
    std::uint32_t vartype = 0;
    auto* seconds = static_cast<float*>(internal.GetVariable(240, 1, vartype));
    auto* idle = static_cast<float*>(internal.GetVariable(240, 2, vartype));
    EXPECT_EQ(vartype, VT_R4);
    *internal.GetTimerFlag(240, 1) = 1;
    *seconds = 2.5f;
    // Elapsed time is added to the value already written: 2.5 s plus 1500 ms gives 4.0. The second
    // timer's flag is never set, so it stays at 0.
    now += 1500;
    internal.UpdateTimers();
    EXPECT_EQ(*seconds, 4.0f);
    internal.UpdateTimers();
    EXPECT_EQ(*seconds, 4.0f) << "no time has passed";
    // A thousand separate 1 ms updates must give exactly one second; adding 0.001 to a float each
    // time could drift and fail the exact comparison.
    for (int i = 0; i < 1000; ++i) {
        now += 1;
        internal.UpdateTimers();
    }
    EXPECT_EQ(*seconds, 5.0f) << "milliseconds accumulate without rounding";
    EXPECT_EQ(*idle, 0.0f);
}

TEST(VLInternalDBTest, ElapsedTimeSurvivesTheWrapOfTheTickCount) {
    // This tick is 256 ms before the 32-bit counter wraps to zero. It must be in place before the
    // store is built and the timer started.
    std::uint32_t now = 0xFFFFFF00u;
    interpreter::VLInternalDB internal(1, 1, 1, 1, 1, 1, [&] { return now; });
    std::uint32_t vartype = 0;
    auto* minutes = static_cast<float*>(internal.GetVariable(241, 1, vartype));
    *internal.GetTimerFlag(241, 1) = 1;
    // The new tick is 59744, and unsigned subtraction of the start gives 59744 + 256 = 60000 ms,
    // exactly one minute.
    now = 0x0000EA60u - 0x100u; // 60000 ms after the start
    internal.UpdateTimers();
    EXPECT_EQ(*minutes, 1.0f);
}

TEST(AlgoblockStateStoreTest, UniqueNumbersAreCountedPerKeyAndRepeatedPerCombination) {
    interpreter::AlgoblockStateStore store;
    std::int16_t number = 0;
    EXPECT_EQ(store.GetUniqueNumber(1, 2, 5, 9, number), 1);
    EXPECT_EQ(number, 1);
    EXPECT_EQ(store.GetUniqueNumber(1, 3, 5, 9, number), 1);
    EXPECT_EQ(number, 2);
    EXPECT_EQ(store.GetUniqueNumber(1, 2, 5, 9, number), 1);
    EXPECT_EQ(number, 1);
    // The conversion draws on the same counter for key 5 as the calls above, which used up 1 and
    // 2, so it gets 3.
    EXPECT_EQ(store.ConvertToUniqueNumber(5, 40, number), 1);
    EXPECT_EQ(number, 3);
    // Each value is new to the key, so 3 + 32764 numbers reach 32767, the largest a signed 16-bit
    // result can hold.
    for (std::uint16_t k = 0; k < 32764; ++k) {
        ASSERT_EQ(store.ConvertToUniqueNumber(5, static_cast<std::uint16_t>(100 + k), number), 1);
    }
    EXPECT_EQ(number, 32767);
    number = -5;
    EXPECT_EQ(store.ConvertToUniqueNumber(5, 1, number), 0);
    EXPECT_EQ(number, -5) << "an exhausted key writes no result";
}

TEST(AlgoblockStateStoreTest, SelectorsKeepSeparateStateAndBlocksKeepTheirLength) {
    interpreter::AlgoblockStateStore store;
    store.Record(1, 1).int16s[3] = 7;
    store.SetStateSelector(1);
    // Under another selector the same pair of keys gives a fresh, empty record.
    EXPECT_TRUE(store.Record(1, 1).int16s.empty());
    std::uint8_t ten[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    std::uint8_t twelve[12] = {};
    std::memset(twelve, 0xEE, sizeof twelve);
    EXPECT_EQ(store.SaveBlock(1, 1, 1, ten, 10), 1);
    // A block saved with 10 bytes is not loaded into 12: the call returns 0 and the 0xEE filling
    // shows the buffer was left alone.
    EXPECT_EQ(store.LoadBlock(1, 1, 1, twelve, 12), 0);
    EXPECT_EQ(twelve[0], 0xEE);
    // Selector 0 is the one in force at the start, so the 7 written before the switch is found
    // again.
    store.SetStateSelector(0);
    EXPECT_EQ(store.Record(1, 1).int16s[3], 7);
    store.ClearAll();
    EXPECT_TRUE(store.Record(1, 1).int16s.empty());
}

} // namespace
