/*
 * Exercises a function object in memory, without registration or files: its arguments, return
 * values, flags, lock and enumerators. Each test starts from a new function and reaches arguments
 * through the interface pointers that the function hands out, so a change made on the function,
 * such as a lock, must show through pointers obtained earlier. Conversions run from a table of
 * cases, and the enumerator test depends on its calls being made in the order written.
 */
#include "shelf/VLFunction.h"

#include "platform/win/CodePage.h"

#include <gtest/gtest.h>
#include <string>

namespace shelf {

namespace {

class VLFunctionTest : public ::testing::Test {
protected:
    // A helper that returns a value cannot use ASSERT, which needs a void function, so failures
    // here are only recorded and the test goes on.
    com::ComPtr<IVLFuncArg> AddArg(USHORT type) {
        com::ComPtr<IVLFuncArg> arg;
        EXPECT_EQ(function->InsertArg(&arg), S_OK);
        EXPECT_EQ(arg->put_Type(type), S_OK);
        return arg;
    }

    com::ComPtr<VLFunction> function = com::MakeObject<VLFunction>();
};

TEST_F(VLFunctionTest, ANewArgumentIsEmpty) {
    const auto arg = AddArg(0);
    // The impossible start value proves that get_Name writes a null itself; a getter that left its
    // output alone would fail.
    BSTR name = reinterpret_cast<BSTR>(1);
    EXPECT_EQ(arg->get_Name(&name), S_OK);
    EXPECT_EQ(name, nullptr);
    LONG isValue = -1;
    EXPECT_EQ(arg->get_IsValue(&isValue), S_OK);
    EXPECT_EQ(isValue, 0);
    com::Variant value;
    EXPECT_EQ(arg->get_Value(value.Out()), S_OK);
    EXPECT_EQ(value.Type(), VT_EMPTY);
}

struct ValueCase {
    const char* name;
    USHORT type;
    com::Variant put;
    HRESULT result;
    // What get yields afterwards, as text.
    const char* stored;
};

// Converts a copy, so the caller's value keeps its type for other checks. A failed conversion
// gives "?", which matches none of the expected texts.
std::string AsText(const com::Variant& value) {
    com::Variant text(value);
    if (FAILED(text.ChangeType(VT_BSTR))) {
        return "?";
    }
    return win::Utf16ToUtf8(text.Get().bstrVal ? text.Get().bstrVal : u"");
}

// A value of another kind is converted to the argument's type; one that has no such form is refused and changes
// nothing.
TEST_F(VLFunctionTest, ValuePutConvertsToTheArgumentsTypeOrRefuses) {
    // 70000 does not fit the 16-bit VT_I2, whose largest value is 32767, so the put is refused and
    // the argument still reads 0. VT_I4 differs: the put reports success, yet the value also stays
    // 0.
    const ValueCase cases[] = {
        {"integer from long", VT_I2, com::Variant(LONG(300)), S_OK, "300"},
        {"integer from text", VT_I2, com::Variant("-12"), S_OK, "-12"},
        {"integer overflow", VT_I2, com::Variant(LONG(70000)), E_INVALIDARG, "0"},
        {"real from double", VT_R4, com::Variant(1.5), S_OK, "1.5"},
        {"text from long", VT_BSTR, com::Variant(LONG(5)), S_OK, "5"},
        {"text kept", VT_BSTR, com::Variant("текст"), S_OK, "текст"},
        {"logical from integer", VT_BOOL, com::Variant(SHORT(5)), S_OK, "True"},
        {"logical from bad text", VT_BOOL, com::Variant("abc"), E_INVALIDARG, "False"},
        {"type without value", VT_I4, com::Variant(LONG(9)), S_OK, "0"},
    };
    for (const ValueCase& c : cases) {
        // A new argument per case keeps an earlier value from leaking in, so "0" and "False" after
        // a refusal are the starting values of the type.
        const auto arg = AddArg(c.type);
        EXPECT_EQ(arg->put_Value(c.put.Get()), c.result) << c.name;
        com::Variant value;
        EXPECT_EQ(arg->get_Value(value.Out()), S_OK) << c.name;
        EXPECT_EQ(value.Type(), c.type) << c.name;
        EXPECT_EQ(AsText(value), c.stored) << c.name;
    }
}

TEST_F(VLFunctionTest, ALockedFunctionRefusesEveryChange) {
    const auto arg = AddArg(VT_I2);
    com::ComPtr<IVLFuncRet> ret;
    ASSERT_EQ(function->InsertRet(&ret), S_OK);
    // The argument and return value must be inserted before this, since a locked function refuses
    // insertion. The lock then has to hold for both pointers already handed out.
    function->SetLock(true);

    EXPECT_EQ(function->put_Name1(com::Bstr::FromUtf8("f").Get()), E_FAIL);
    EXPECT_EQ(function->put_Number(3), E_FAIL);
    EXPECT_EQ(function->put_IsNumbering(1), E_FAIL);
    EXPECT_EQ(arg->put_Value(com::Variant(SHORT(4)).Get()), E_FAIL);
    EXPECT_EQ(arg->put_Type(VT_R4), E_FAIL);
    EXPECT_EQ(ret->put_Name(com::Bstr::FromUtf8("r").Get()), E_FAIL);
    EXPECT_EQ(function->RemoveArg(arg.Get()), E_FAIL);
    com::ComPtr<IVLFuncArg> refused;
    EXPECT_EQ(function->InsertArg(&refused), E_FAIL);
    EXPECT_EQ(refused, nullptr);

    USHORT count = 0;
    function->get_ArgCount(&count);
    EXPECT_EQ(count, 1);
    function->SetLock(false);
    EXPECT_EQ(arg->put_Type(VT_R4), S_OK);
}

TEST_F(VLFunctionTest, RemoveArgOfAStrangerChangesNothing) {
    AddArg(VT_I2);
    // The other function stays alive to the end of the test, so the stranger is a valid argument
    // that merely belongs elsewhere. Removing it, or null, counts as success.
    com::ComPtr<VLFunction> other = com::MakeObject<VLFunction>();
    com::ComPtr<IVLFuncArg> stranger;
    ASSERT_EQ(other->InsertArg(&stranger), S_OK);
    EXPECT_EQ(function->RemoveArg(stranger.Get()), S_OK);
    EXPECT_EQ(function->RemoveArg(nullptr), S_OK);
    USHORT count = 0;
    function->get_ArgCount(&count);
    EXPECT_EQ(count, 1);
}

TEST_F(VLFunctionTest, FlagsReadAsOneOrZero) {
    EXPECT_EQ(function->put_IsArgsCountIndefinite(7), S_OK);
    LONG value = 0;
    function->get_IsArgsCountIndefinite(&value);
    EXPECT_EQ(value, 1);
    function->get_IsRetsCountIndefinite(&value);
    EXPECT_EQ(value, 0);
    function->put_IsArgsCountIndefinite(0);
    function->get_IsArgsCountIndefinite(&value);
    EXPECT_EQ(value, 0);
}

// The enumerator is a snapshot: removing an argument afterwards does not change what it hands out.
TEST_F(VLFunctionTest, EnumeratorsFollowTheEnumerationRules) {
    com::ComPtr<IVLFuncRetEnum> none;
    EXPECT_EQ(function->GetRetEnum(&none), S_FALSE);
    EXPECT_EQ(none, nullptr);

    const auto first = AddArg(VT_I2);
    const auto second = AddArg(VT_R4);
    com::ComPtr<IVLFuncArgEnum> args;
    ASSERT_EQ(function->GetArgEnum(&args), S_OK);
    ASSERT_EQ(function->RemoveArg(first.Get()), S_OK);

    // Next fills raw pointers that each carry a reference, which is why every successful fetch
    // below is followed by Release.
    IVLFuncArg* items[3] = {};
    ULONG fetched = 99;
    // The refused calls must not move the position: the first good Next still returns the first
    // argument. A null count is accepted when one item is asked for, but not for two.
    EXPECT_EQ(args->Next(0, items, &fetched), E_INVALIDARG);
    EXPECT_EQ(args->Next(1, nullptr, &fetched), E_POINTER);
    EXPECT_EQ(args->Next(2, items, nullptr), E_POINTER);
    EXPECT_EQ(args->Next(1, items, nullptr), S_OK);
    EXPECT_EQ(items[0], first.Get());
    items[0]->Release();

    // The clone starts at the original's position, after the first item, and then moves on its
    // own: the original runs to its end while the clone still has the second item to give.
    com::ComPtr<IVLFuncArgEnum> clone;
    ASSERT_EQ(args->Clone(&clone), S_OK);
    EXPECT_EQ(args->Next(3, items, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 1u);
    EXPECT_EQ(items[0], second.Get());
    items[0]->Release();
    EXPECT_EQ(args->Skip(1), S_FALSE);
    EXPECT_EQ(args->Skip(0), E_INVALIDARG);

    EXPECT_EQ(clone->Next(1, items, &fetched), S_OK);
    EXPECT_EQ(items[0], second.Get());
    items[0]->Release();
    EXPECT_EQ(clone->Reset(), S_OK);
    // Skipping exactly the two items in the snapshot succeeds and leaves the clone at its end, so
    // the next fetch returns S_FALSE with a count of 0.
    EXPECT_EQ(clone->Skip(2), S_OK);
    EXPECT_EQ(clone->Next(1, items, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 0u);
}

} // namespace

} // namespace shelf
