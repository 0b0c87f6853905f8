// Calls of library and built-in functions through the call instructions: the order in which a function
// receives its arguments, every argument type, the variable lists, and the binding of names.

#include "common/DllLoad.h"
#include "common/InstructionSet.h"
#include "probe/interpreter/BuiltinFunctionRegistry.h"
#include "probe/interpreter/ValueType.h"
#include "probe/interpreter/tests/InterpreterTestSupport.h"

#include <cstdlib>

namespace interpretertest {
namespace {

// Puts the test library's functions into library_ under their own names, where a program's call by
// name finds them. A test builds a program, runs it, then checks the data words through the
// workspace and the library's own record of its calls through Trace.
class CallTest : public EngineFixture {
protected:
    void SetUp() override {
        const char* bin = std::getenv("VELMOR_BIN");
        // A fatal assertion, since building a std::string from a null pointer below would be
        // undefined.
        ASSERT_NE(bin, nullptr) << "VELMOR_BIN names the folder of the test library";
        module_ = common::DllLoad(std::string(bin) + "/VelmorTestLibrary.so");
        for (const char* name : {"TestCombine", "TestAllTypes", "TestSum", "TestAlignment"}) {
            library_.functions[name] = module_.GetProc(name);
        }
        // Clears the library's trace, which lives in the library and not in the fixture, so that a
        // test compares only what its own calls wrote.
        reinterpret_cast<void (*)()>(module_.GetProc("TestLibraryReset"))();
    }
    std::string Trace() const { return reinterpret_cast<const char* (*)()>(module_.GetProc("TestLibraryTrace"))(); }

    // The pointers in library_ lead into this module, so it is kept as a member for the whole test
    // and not as a local of SetUp.
    common::DllLoad module_;
};

// The input list is a, b, so the callee gets b = 2 first, then a = 1, then the address of r. The
// expected 2001 has the 2 in the thousands; the two inputs differ so that a swap would show.
TEST_F(CallTest, AFunctionReceivesItsInputsInReverseListOrderThenTheOutputs) {
    TestProgram program;
    const std::uint32_t a = program.AddDword(1);
    const std::uint32_t b = program.AddDword(2);
    const std::uint32_t r = program.AddDword(0);
    program.CallNamed("TestCombine", 0, {{{VT_I4, Op::Local(r)}}, {{VT_I4, Op::Local(a)}, {VT_I4, Op::Local(b)}}});
    program.Emit(tic::END);
    auto ws = Run(program);
    EXPECT_EQ(Read<std::int32_t>(*ws, r), 2001);
}

// Offsets count 16-bit words. The outputs are packed from out: the double takes words 0 to 3, the
// float 4 and 5, the 32-bit integer 6 and 7, and the last three one word each, so 11 of the 16
// words are used.
TEST_F(CallTest, EveryArgumentTypeArrivesIntact) {
    TestProgram program;
    const std::uint32_t i16 = program.AddWord(-3);
    const std::uint32_t i32 = program.AddDword(70000);
    const std::uint32_t logical = program.AddWord(1);
    // The high byte is 0, so a callee handed the whole word would see 251; -5 arrives only if the
    // low byte alone is taken and sign-extended.
    const std::uint32_t i8 = program.AddWord(static_cast<std::int16_t>(0xFB)); // -5 in the low byte
    const std::uint32_t text = program.AddString("abc", 8);
    const std::uint32_t r32 = program.AddFloat(1.5f);
    const std::uint32_t r64 = program.AddDouble(-2.25);
    const std::uint32_t out = program.AddWords(16);
    program.CallNamed("TestAllTypes", 0,
                      {{{VT_R8, Op::Local(out)},
                        {VT_R4, Op::Local(out + 4)},
                        {VT_I4, Op::Local(out + 6)},
                        {VT_I2, Op::Local(out + 8)},
                        {VT_BOOL, Op::Local(out + 9)},
                        {VT_I1, Op::Local(out + 10)}},
                       {{VT_I2, Op::Local(i16)},
                        {VT_I4, Op::Local(i32)},
                        {VT_BOOL, Op::Local(logical)},
                        {VT_I1, Op::Local(i8)},
                        {VT_BSTR, Op::Local(text)},
                        {VT_R4, Op::Local(r32)},
                        {VT_R8, Op::Local(r64)}}});
    program.Emit(tic::END);
    auto ws = Run(program);
    // The trace shows the parameters as received, which is the input list from its last entry, the
    // double, back to its first, the 16-bit integer.
    EXPECT_EQ(Trace(), "AllTypes -2.25 1.5 abc -5 1 70000 -3;");
    EXPECT_EQ(Read<double>(*ws, out), -2.25);
    EXPECT_EQ(Read<float>(*ws, out + 4), 1.5f);
    // The one output that differs from the input of its type: 70000 went in, and 3 equals the
    // length of "abc".
    EXPECT_EQ(Read<std::int32_t>(*ws, out + 6), 3);
    EXPECT_EQ(Read<std::int16_t>(*ws, out + 8), -3);
    EXPECT_EQ(Read<std::uint8_t>(*ws, out + 9), 1);
    EXPECT_EQ(Read<std::int8_t>(*ws, out + 10), -5);
}

// A Стр variable's two-word cell is passed as the text it refers to, as a text stored in place is.
TEST_F(CallTest, ATextCellIsPassedAsTheTextItRefersTo) {
    // Only the text matters here. The other inputs are read from words 11 to 15 of the out block,
    // which no output covers; they may overlap one another because inputs are only read.
    TestProgram program;
    const std::uint32_t constant = program.AddString("abc", 8);
    const std::uint32_t out = program.AddWords(16);
    const std::uint32_t text = program.AddWords(2);
    // Runs before the call, so the two-word cell already refers to the constant when the argument
    // is passed.
    program.Emit(tic::MOV_S_DD, {Op::Local(text), Op::Local(constant)});
    program.CallNamed("TestAllTypes", 0,
                      {{{VT_R8, Op::Local(out)},
                        {VT_R4, Op::Local(out + 4)},
                        {VT_I4, Op::Local(out + 6)},
                        {VT_I2, Op::Local(out + 8)},
                        {VT_BOOL, Op::Local(out + 9)},
                        {VT_I1, Op::Local(out + 10)}},
                       {{VT_I2, Op::Local(out + 11)},
                        {VT_I4, Op::Local(out + 12)},
                        {VT_BOOL, Op::Local(out + 11)},
                        {VT_I1, Op::Local(out + 11)},
                        {VT_BSTR, Op::Local(text)},
                        {VT_R4, Op::Local(out + 14)},
                        {VT_R8, Op::Local(out + 12)}}});
    program.Emit(tic::END);
    Run(program);
    // The spaces on both sides make sure that the text arrived as one whole argument, whatever the
    // numbers around it print as.
    EXPECT_NE(Trace().find(" abc "), std::string::npos) << Trace();
}

// The first list receives the sums and the third supplies the values: 2 + 3 + 0.5 = 5.5. The
// elements differ in type, so the callee has to go by the VARTYPE in each pair.
TEST_F(CallTest, VariableListsArePassedAsSequencesOfTypedAddresses) {
    TestProgram program;
    const std::uint32_t two = program.AddWord(2);
    const std::uint32_t three = program.AddDword(3);
    const std::uint32_t half = program.AddDouble(0.5);
    const std::uint32_t sum16 = program.AddWord(0);
    const std::uint32_t sum64 = program.AddDouble(0);
    program.CallNamed("TestSum", 3,
                      {{{VT_I2, Op::Local(sum16)}, {VT_R8, Op::Local(sum64)}},
                       {},
                       {{VT_I2, Op::Local(two)}, {VT_I4, Op::Local(three)}, {VT_R8, Op::Local(half)}},
                       {}});
    // With no elements at all the function is still called, and must find lists with a count of 0.
    program.CallNamed("TestSum", 3, {{}, {}, {}, {}});
    program.Emit(tic::END);
    auto ws = Run(program);
    // The same sum stored as a 16-bit integer loses its fraction: 5.5 becomes 5.
    EXPECT_EQ(Read<std::int16_t>(*ws, sum16), 5);
    EXPECT_EQ(Read<double>(*ws, sum64), 5.5);
    EXPECT_EQ(Trace(), "Sum 3 in 2 out;Sum 0 in 0 out;") << "empty lists still pass their sequences";
}

TEST_F(CallTest, ANameKnownToBothTheBuiltInsAndALibraryCallsTheBuiltIn) {
    // The registry is one instance for the whole process. Without clearing it, numbers given out
    // by an earlier test could make the result something other than 1.
    interpreter::BuiltinFunctionRegistry::Instance().ClearAll();
    // Gives the library a function under the built-in's name, so that both could answer the call.
    library_.functions["_#get_unique_algoblock_num#_"] = library_.functions["TestCombine"];
    TestProgram program;
    const std::uint32_t keys = program.AddWords(4);
    // Starts at -1, so the 1 expected below must have been written by the call.
    const std::uint32_t result = program.AddWord(-1);
    // The keys are listed from last to first because inputs are passed in reverse: the built-in
    // receives keys, keys + 1, keys + 2, keys + 3, then the address of the result.
    program.CallNamed("_#get_unique_algoblock_num#_", 0,
                      {{{VT_I2, Op::Local(result)}},
                       {{VT_I2, Op::Local(keys + 3)},
                        {VT_I2, Op::Local(keys + 2)},
                        {VT_I2, Op::Local(keys + 1)},
                        {VT_I2, Op::Local(keys)}}});
    program.Emit(tic::END);
    auto ws = Run(program);
    EXPECT_EQ(Read<std::int16_t>(*ws, result), 1);
    EXPECT_EQ(Trace(), "");
}

// Each case sets the matching mode, then looks a name up. The last name lacks the closing # and
// must not be found even when case is ignored: the mode loosens letter case and nothing else.
TEST(BuiltinNamesTest, TheDebuggerMatchesNamesExactlyAndTheKernelIgnoringLetterCase) {
    struct Case {
        const char* name;
        bool ignoreCase;
        bool found;
    };
    const Case cases[] = {
        {"_#get_unique_algoblock_num#_", false, true}, {"_#GET_UNIQUE_ALGOBLOCK_NUM#_", false, false},
        {"_#get_unique_algoblock_num#_", true, true},  {"_#GET_Unique_Algoblock_Num#_", true, true},
        {"_#get_unique_algoblock_num_", true, false},
    };
    auto& registry = interpreter::BuiltinFunctionRegistry::Instance();
    for (const Case& c : cases) {
        registry.MatchNamesIgnoringCase(c.ignoreCase);
        const auto* entry = registry.Find(c.name);
        EXPECT_EQ(entry != nullptr, c.found) << c.name << (c.ignoreCase ? " ignoring case" : " exactly");
        // EXPECT_EQ does not stop the test, so a missing entry must be kept from being
        // dereferenced. An entry found through another spelling still carries its registered
        // lower-case name.
        if (entry != nullptr) {
            EXPECT_EQ(entry->name, "_#get_unique_algoblock_num#_");
        }
    }
    // The mode belongs to the shared registry and would otherwise carry over into later tests of
    // the process.
    registry.MatchNamesIgnoringCase(false);
}

TEST_F(CallTest, AlgoblockStateIsRestoredThroughTheCallInstruction) {
    // A state saved earlier in the process under the same keys would make the first restore return
    // it instead of 11.
    interpreter::BuiltinFunctionRegistry::Instance().ClearAll();
    TestProgram program;
    const std::uint32_t k = program.AddWord(4);
    const std::uint32_t passed = program.AddWord(11);
    const std::uint32_t saved = program.AddWord(7);
    const std::uint32_t first = program.AddWord(0);
    const std::uint32_t second = program.AddWord(0);
    // Only emits the call; it executes in Run. The callee receives the three keys, then the passed
    // value, then the address of the output. All keys are 4, so both restores and the save between
    // them name the same state.
    const auto restore = [&](std::uint32_t into) {
        program.CallNamed(
            "_#restore_algoblock_int16_state_val#_", 0,
            {{{VT_I2, Op::Local(into)}},
             {{VT_I2, Op::Local(passed)}, {VT_I2, Op::Local(k)}, {VT_I2, Op::Local(k)}, {VT_I2, Op::Local(k)}}});
    };
    restore(first);
    // A save has no result, so its output list is empty.
    program.CallNamed(
        "_#save_algoblock_integer_state_val#_", 0,
        {{}, {{VT_I2, Op::Local(saved)}, {VT_I2, Op::Local(k)}, {VT_I2, Op::Local(k)}, {VT_I2, Op::Local(k)}}});
    restore(second);
    program.Emit(tic::END);
    auto ws = Run(program);
    EXPECT_EQ(Read<std::int16_t>(*ws, first), 11) << "never saved: the passed value";
    EXPECT_EQ(Read<std::int16_t>(*ws, second), 7) << "the integer and int16 built-ins share their map";
}

// Program data packs values without alignment; a module (or built-in) that stores through the addresses it is
// handed must still get addresses aligned for their type, and the values must land in the data.
TEST_F(CallTest, OutputsAtUnalignedPlacesReachTheCalleeAlignedAndLandInTheData) {
    interpreter::BuiltinFunctionRegistry::Instance().ClearAll();
    TestProgram program;
    // Room for the worst case: if out is even, first is out + 1, and the last value, a float at
    // first + 10, ends in word out + 12, the thirteenth.
    const std::uint32_t out = program.AddWords(13);
    const std::uint32_t k = program.AddWord(4);
    const std::uint32_t passed = program.AddFloat(2.5f);
    // An odd word: misaligned for 4- and 8-byte values in data that starts aligned.
    const std::uint32_t first = out + (out % 2 == 0 ? 1 : 0);
    // With first odd, the 4- and 8-byte outputs all start at odd words. For first = 1 the integer
    // is at word 3, byte 6, and the double at word 7, byte 14, neither a multiple of 4.
    program.CallNamed("TestAlignment", 0,
                      {{{VT_R8, Op::Local(first + 6)},
                        {VT_R4, Op::Local(first + 4)},
                        {VT_I4, Op::Local(first + 2)},
                        {VT_I2, Op::Local(first + 1)}},
                       {}});
    // The same check for a built-in: no state is saved after ClearAll, so it stores the passed 2.5
    // through its output address, at an odd word too.
    program.CallNamed(
        "_#restore_algoblock_real32_state_val#_", 0,
        {{{VT_R4, Op::Local(first + 10)}},
         {{VT_R4, Op::Local(passed)}, {VT_I2, Op::Local(k)}, {VT_I2, Op::Local(k)}, {VT_I2, Op::Local(k)}}});
    program.Emit(tic::END);
    auto ws = Run(program);
    EXPECT_EQ(Trace(), "Alignment 1111;");
    // Reading the program's own words shows that the values reached the data, and not just an
    // aligned place handed to the callee.
    EXPECT_EQ(Read<std::int16_t>(*ws, first + 1), 1);
    EXPECT_EQ(Read<std::int32_t>(*ws, first + 2), 1);
    EXPECT_EQ(Read<float>(*ws, first + 4), 1.0f);
    EXPECT_EQ(Read<double>(*ws, first + 6), 1.0);
    EXPECT_EQ(Read<float>(*ws, first + 10), 2.5f);
}

} // namespace
} // namespace interpretertest
