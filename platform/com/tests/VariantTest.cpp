/*
 * Pins down how VARIANTs are copied, cleared and converted, through the raw calls and through the
 * com::Variant wrapper. The first tests check ownership: text and arrays are duplicated, objects
 * are shared by reference count, and by-reference values are left to their owner. The conversions
 * form a table: a row builds its source when the test runs, the parameterized test converts it,
 * and NumberOf or a text comparison judges the result. Make and its typed helpers return raw
 * VARIANTs, so a test must clear or hand over what they own.
 */
#include "platform/com/Variant.h"

#include "platform/com/Object.h"

#include <cctype>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

// An object that counts its references from outside, to see what copies and clears do to it.
struct CountedObject : com::Object<IUnknown> {
    // Release returns the count that remains, so the AddRef and Release pair reads the counter and
    // leaves it as it was.
    ULONG References() {
        AddRef();
        return Release();
    }
};

VARIANT Make(VARTYPE vt) {
    VARIANT v;
    VariantInit(&v);
    v.vt = vt;
    return v;
}

TEST(VariantTest, CopyDuplicatesTextAndSharesObjects) {
    // The explicit length 13 counts the zero in the middle: seven characters, the zero, five more.
    // Without it the view would stop at the zero, and a copy that cuts text there would go
    // unnoticed.
    const std::u16string_view original(u"текст с\0нулём", 13);
    com::Variant text(com::Bstr{original});
    VARIANT copy;
    VariantInit(&copy);
    ASSERT_EQ(VariantCopy(&copy, &text.Get()), S_OK);
    EXPECT_EQ(copy.vt, VT_BSTR);
    EXPECT_NE(copy.bstrVal, text.Get().bstrVal);
    EXPECT_EQ(std::u16string_view(copy.bstrVal, SysStringLen(copy.bstrVal)), original);

    auto object = com::MakeObject<CountedObject>();
    VARIANT holder = Make(VT_UNKNOWN);
    // The pointer is borrowed without AddRef, so holder must not be cleared. The copy takes a
    // reference of its own, which gives 2, and clearing the copy brings the count back to 1.
    holder.punkVal = object.Get();
    ASSERT_EQ(VariantCopy(&copy, &holder), S_OK); // frees the string copy first
    EXPECT_EQ(object->References(), 2u);
    ASSERT_EQ(VariantClear(&copy), S_OK);
    EXPECT_EQ(copy.vt, VT_EMPTY);
    EXPECT_EQ(object->References(), 1u);
}

TEST(VariantTest, CopyDuplicatesArraysDeeply) {
    // Lower bound 1 and two elements give the indices 1 and 2; a lower bound other than 0 shows
    // that the copy keeps the bounds too.
    SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, 1, 2);
    ASSERT_NE(array, nullptr);
    com::Bstr first(u"один"), second(u"два");
    LONG index = 1;
    // SafeArrayPutElement stores a duplicate of the string, so first and second still own theirs.
    ASSERT_EQ(SafeArrayPutElement(array, &index, first.Get()), S_OK);
    index = 2;
    ASSERT_EQ(SafeArrayPutElement(array, &index, second.Get()), S_OK);

    VARIANT source = Make(VT_ARRAY | VT_BSTR);
    source.parray = array;
    VARIANT copy;
    VariantInit(&copy);
    ASSERT_EQ(VariantCopy(&copy, &source), S_OK);
    ASSERT_EQ(VariantClear(&source), S_OK); // the copy must not share anything with the source

    ASSERT_NE(copy.parray, array);
    LONG lower = 0, upper = 0;
    ASSERT_EQ(SafeArrayGetLBound(copy.parray, 1, &lower), S_OK);
    ASSERT_EQ(SafeArrayGetUBound(copy.parray, 1, &upper), S_OK);
    EXPECT_EQ(lower, 1);
    EXPECT_EQ(upper, 2);
    BSTR element = nullptr;
    index = 2;
    // SafeArrayGetElement hands back a new BSTR that belongs to the caller; attaching it to a
    // com::Bstr gets it freed after the comparison.
    ASSERT_EQ(SafeArrayGetElement(copy.parray, &index, &element), S_OK);
    EXPECT_EQ(com::Bstr::Attach(element), second);
    ASSERT_EQ(VariantClear(&copy), S_OK);
}

TEST(VariantTest, ClearRejectsUnknownKindsAndLockedArrays) {
    VARIANT bad = Make(0x7F);
    EXPECT_EQ(VariantClear(&bad), DISP_E_BADVARTYPE);
    bad.vt = VT_VARIANT; // only by reference or in an array
    EXPECT_EQ(VariantClear(&bad), DISP_E_BADVARTYPE);

    VARIANT locked = Make(VT_ARRAY | VT_I4);
    locked.parray = SafeArrayCreateVector(VT_I4, 0, 3);
    void* data = nullptr;
    // Access to the data locks the array. VariantClear has to refuse while the lock is held,
    // because data points into the memory it would free; once unlocked, the same call succeeds.
    ASSERT_EQ(SafeArrayAccessData(locked.parray, &data), S_OK);
    EXPECT_EQ(VariantClear(&locked), DISP_E_ARRAYISLOCKED);
    ASSERT_EQ(SafeArrayUnaccessData(locked.parray), S_OK);
    EXPECT_EQ(VariantClear(&locked), S_OK);
}

TEST(VariantTest, ByReferenceIsNotOwned) {
    LONG value = 5;
    VARIANT reference = Make(VT_BYREF | VT_I4);
    // value lives on the stack, so a clear that tried to free the pointer would break here. The
    // copy carries the same address, not a new LONG.
    reference.plVal = &value;
    VARIANT copy;
    VariantInit(&copy);
    ASSERT_EQ(VariantCopy(&copy, &reference), S_OK);
    EXPECT_EQ(copy.plVal, &value);
    EXPECT_EQ(VariantClear(&copy), S_OK);
    EXPECT_EQ(VariantClear(&reference), S_OK);
}

TEST(VariantTest, WrapperCopiesAndHandsOver) {
    com::Variant text("значение");
    com::Variant copy = text;
    EXPECT_NE(copy.Get().bstrVal, text.Get().bstrVal);
    // Detach gives up ownership and leaves copy empty, so the string has one owner at a time:
    // copy, then handed, then adopted, which frees it.
    VARIANT handed = copy.Detach();
    EXPECT_EQ(copy.Type(), VT_EMPTY);
    com::Variant adopted = com::Variant::Attach(handed);
    EXPECT_EQ(com::ToUtf8(adopted.Get().bstrVal), "значение");
    // VARIANT_TRUE is -1, all bits set, so a bool stored as plain 1 would fail here.
    EXPECT_EQ(com::Variant(true).Get().boolVal, VARIANT_TRUE);
    EXPECT_EQ(com::Variant(false).Get().boolVal, VARIANT_FALSE);
}

// One conversion of VariantChangeType, with the source written as a VARIANT builder.
struct Conversion {
    const char* name;
    // A function rather than a ready VARIANT: text sources allocate a BSTR, and this way the
    // running test gets a fresh one that it can own.
    VARIANT (*source)();
    VARTYPE target;
    HRESULT expected;
    // The expected value as text (VT_BSTR) or number; unused on failure.
    const char16_t* text;
    double number;
};

VARIANT I2(SHORT value) {
    VARIANT v = Make(VT_I2);
    v.iVal = value;
    return v;
}
VARIANT I4(LONG value) {
    VARIANT v = Make(VT_I4);
    v.lVal = value;
    return v;
}
VARIANT R8(double value) {
    VARIANT v = Make(VT_R8);
    v.dblVal = value;
    return v;
}
VARIANT R4(float value) {
    VARIANT v = Make(VT_R4);
    v.fltVal = value;
    return v;
}
VARIANT Bool(bool value) {
    VARIANT v = Make(VT_BOOL);
    v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
}
VARIANT Text(const char16_t* value) {
    VARIANT v = Make(VT_BSTR);
    v.bstrVal = SysAllocString(value);
    return v;
}
VARIANT UI8(ULONGLONG value) {
    VARIANT v = Make(VT_UI8);
    v.ullVal = value;
    return v;
}

// Reads the union member that vt names and widens it to double, so that one comparison serves the
// numeric rows. Truth comes out as -1. The largest UI8 rounds to 2^64, as the literal in the table
// does, so the two still compare equal. An unlisted kind gives NaN, which equals nothing, so the
// row fails.
double NumberOf(const VARIANT& v) {
    switch (v.vt) {
    case VT_I1:
        return v.cVal;
    case VT_UI1:
        return v.bVal;
    case VT_I2:
        return v.iVal;
    case VT_UI2:
        return v.uiVal;
    case VT_I4:
        return v.lVal;
    case VT_UI4:
        return v.ulVal;
    case VT_INT:
        return v.intVal;
    case VT_I8:
        return static_cast<double>(v.llVal);
    case VT_UI8:
        return static_cast<double>(v.ullVal);
    case VT_R4:
        return v.fltVal;
    case VT_R8:
        return v.dblVal;
    case VT_BOOL:
        return v.boolVal;
    default:
        return std::nan("");
    }
}

// The range check comes after rounding: 254.5 goes to the even 254 and fits UI1, while 255.5 goes
// to 256 and overflows. A truth value escapes that check: its -1 keeps its bit pattern and reads
// 255 as UI1 and 65535 as UI2, though an I2 of -1 to UI2 overflows. Text that is no number is a
// type mismatch, but a number too large, such as 1e999, is an overflow.
const Conversion conversions[] = {
    // Reals to integers round half to even.
    {"R8 2.5 to I4", [] { return R8(2.5); }, VT_I4, S_OK, nullptr, 2},
    {"R8 3.5 to I4", [] { return R8(3.5); }, VT_I4, S_OK, nullptr, 4},
    {"R8 -2.5 to I2", [] { return R8(-2.5); }, VT_I2, S_OK, nullptr, -2},
    {"R8 2.4999 to UI1", [] { return R8(2.4999); }, VT_UI1, S_OK, nullptr, 2},
    {"R4 0.5 to I4", [] { return R4(0.5f); }, VT_I4, S_OK, nullptr, 0},
    {"R4 1.5 to I4", [] { return R4(1.5f); }, VT_I4, S_OK, nullptr, 2},
    // Overflow at both ends of each range, after rounding.
    {"I4 70000 to I2", [] { return I4(70000); }, VT_I2, DISP_E_OVERFLOW, nullptr, 0},
    {"I4 32767 to I2", [] { return I4(32767); }, VT_I2, S_OK, nullptr, 32767},
    {"I4 -32769 to I2", [] { return I4(-32769); }, VT_I2, DISP_E_OVERFLOW, nullptr, 0},
    {"I2 -1 to UI2", [] { return I2(-1); }, VT_UI2, DISP_E_OVERFLOW, nullptr, 0},
    {"I4 256 to UI1", [] { return I4(256); }, VT_UI1, DISP_E_OVERFLOW, nullptr, 0},
    {"I4 -129 to I1", [] { return I4(-129); }, VT_I1, DISP_E_OVERFLOW, nullptr, 0},
    {"R8 255.5 to UI1", [] { return R8(255.5); }, VT_UI1, DISP_E_OVERFLOW, nullptr, 0},
    {"R8 254.5 to UI1", [] { return R8(254.5); }, VT_UI1, S_OK, nullptr, 254},
    {"R8 2^31 to I4", [] { return R8(2147483648.0); }, VT_I4, DISP_E_OVERFLOW, nullptr, 0},
    {"R8 2^63 to I8", [] { return R8(9223372036854775808.0); }, VT_I8, DISP_E_OVERFLOW, nullptr, 0},
    {"R8 NaN to I4", [] { return R8(std::nan("")); }, VT_I4, DISP_E_OVERFLOW, nullptr, 0},
    {"UI8 max to I8", [] { return UI8(~0ull); }, VT_I8, DISP_E_OVERFLOW, nullptr, 0},
    {"R8 1e39 to R4", [] { return R8(1e39); }, VT_R4, DISP_E_OVERFLOW, nullptr, 0},
    {"I4 -7 to R4", [] { return I4(-7); }, VT_R4, S_OK, nullptr, -7},
    // Truth values.
    {"BOOL true to I2", [] { return Bool(true); }, VT_I2, S_OK, nullptr, -1},
    {"BOOL true to R8", [] { return Bool(true); }, VT_R8, S_OK, nullptr, -1},
    {"BOOL false to I4", [] { return Bool(false); }, VT_I4, S_OK, nullptr, 0},
    {"BOOL true to UI1", [] { return Bool(true); }, VT_UI1, S_OK, nullptr, 255},
    {"BOOL true to UI2", [] { return Bool(true); }, VT_UI2, S_OK, nullptr, 65535},
    {"I4 2 to BOOL", [] { return I4(2); }, VT_BOOL, S_OK, nullptr, -1},
    {"R8 0.25 to BOOL", [] { return R8(0.25); }, VT_BOOL, S_OK, nullptr, -1},
    {"I2 0 to BOOL", [] { return I2(0); }, VT_BOOL, S_OK, nullptr, 0},
    {"BOOL true to BSTR", [] { return Bool(true); }, VT_BSTR, S_OK, u"True", 0},
    {"BOOL false to BSTR", [] { return Bool(false); }, VT_BSTR, S_OK, u"False", 0},
    {"BSTR True to BOOL", [] { return Text(u" true "); }, VT_BOOL, S_OK, nullptr, -1},
    {"BSTR FALSE to BOOL", [] { return Text(u"FALSE"); }, VT_BOOL, S_OK, nullptr, 0},
    {"BSTR 0 to BOOL", [] { return Text(u"0"); }, VT_BOOL, S_OK, nullptr, 0},
    {"BSTR yes to BOOL", [] { return Text(u"yes"); }, VT_BOOL, DISP_E_TYPEMISMATCH, nullptr, 0},
    // Text and numbers, in the C locale.
    {"BSTR 1.5 to R8", [] { return Text(u"1.5"); }, VT_R8, S_OK, nullptr, 1.5},
    {"BSTR -3 to I4", [] { return Text(u"-3"); }, VT_I4, S_OK, nullptr, -3},
    {"BSTR +12 to I2", [] { return Text(u" +12\t"); }, VT_I2, S_OK, nullptr, 12},
    {"BSTR 2.5 to I4", [] { return Text(u"2.5"); }, VT_I4, S_OK, nullptr, 2},
    {"BSTR 1e3 to I4", [] { return Text(u"1e3"); }, VT_I4, S_OK, nullptr, 1000},
    {"BSTR 70000 to I2", [] { return Text(u"70000"); }, VT_I2, DISP_E_OVERFLOW, nullptr, 0},
    {"BSTR 1e999 to R8", [] { return Text(u"1e999"); }, VT_R8, DISP_E_OVERFLOW, nullptr, 0},
    {"BSTR max UI8", [] { return Text(u"18446744073709551615"); }, VT_UI8, S_OK, nullptr, 18446744073709551615.0},
    {"BSTR 1 comma 5 to R8", [] { return Text(u"1,5"); }, VT_R8, DISP_E_TYPEMISMATCH, nullptr, 0},
    {"BSTR abc to I4", [] { return Text(u"abc"); }, VT_I4, DISP_E_TYPEMISMATCH, nullptr, 0},
    {"BSTR 12abc to I4", [] { return Text(u"12abc"); }, VT_I4, DISP_E_TYPEMISMATCH, nullptr, 0},
    {"BSTR empty to I4", [] { return Text(u""); }, VT_I4, DISP_E_TYPEMISMATCH, nullptr, 0},
    {"BSTR nan to R8", [] { return Text(u"nan"); }, VT_R8, DISP_E_TYPEMISMATCH, nullptr, 0},
    {"BSTR Cyrillic to I4", [] { return Text(u"пять"); }, VT_I4, DISP_E_TYPEMISMATCH, nullptr, 0},
    {"I4 -42 to BSTR", [] { return I4(-42); }, VT_BSTR, S_OK, u"-42", 0},
    {"R8 1.5 to BSTR", [] { return R8(1.5); }, VT_BSTR, S_OK, u"1.5", 0},
    {"R8 0.1 to BSTR", [] { return R8(0.1); }, VT_BSTR, S_OK, u"0.1", 0},
    {"R4 0.1 to BSTR", [] { return R4(0.1f); }, VT_BSTR, S_OK, u"0.1", 0},
    {"R8 1e20 to BSTR", [] { return R8(1e20); }, VT_BSTR, S_OK, u"1e+20", 0},
    {"UI8 max to BSTR", [] { return UI8(~0ull); }, VT_BSTR, S_OK, u"18446744073709551615", 0},
    // Empty, null and kinds that do not convert.
    {"EMPTY to I4", [] { return Make(VT_EMPTY); }, VT_I4, S_OK, nullptr, 0},
    {"EMPTY to BSTR", [] { return Make(VT_EMPTY); }, VT_BSTR, S_OK, u"", 0},
    {"NULL to I4", [] { return Make(VT_NULL); }, VT_I4, DISP_E_TYPEMISMATCH, nullptr, 0},
    {"ERROR to I4", [] { return Make(VT_ERROR); }, VT_I4, DISP_E_TYPEMISMATCH, nullptr, 0},
    {"I4 to UNKNOWN", [] { return I4(1); }, VT_UNKNOWN, DISP_E_TYPEMISMATCH, nullptr, 0},
    {"I4 to unknown kind", [] { return I4(1); }, 0x7F, DISP_E_BADVARTYPE, nullptr, 0},
    {"unknown kind to I4", [] { return Make(0x7F); }, VT_I4, DISP_E_BADVARTYPE, nullptr, 0},
};

class VariantChangeTypeTest : public ::testing::TestWithParam<Conversion> {};

TEST_P(VariantChangeTypeTest, ConvertsAsAutomationDoes) {
    const Conversion& conversion = GetParam();
    com::Variant source = com::Variant::Attach(conversion.source());
    // No row expects 77, so a call that reports success without writing the target cannot pass.
    com::Variant target(LONG{77});
    const HRESULT hr = VariantChangeType(target.Out(), &source.Get(), 0, conversion.target);
    ASSERT_EQ(hr, conversion.expected);
    if (FAILED(hr))
        return;
    ASSERT_EQ(target.Type(), conversion.target);
    // A BSTR may be null for an empty string, and both forms are accepted for the row that turns
    // VT_EMPTY into text.
    if (conversion.target == VT_BSTR)
        EXPECT_EQ(com::Bstr(target.Get().bstrVal ? target.Get().bstrVal : u"").View(), conversion.text);
    else
        EXPECT_EQ(NumberOf(target.Get()), conversion.number);
}

// GoogleTest wants test names made of letters, digits and underscores, and unique, so two rows may
// not differ in punctuation alone. "R8 -2.5 to I2" becomes "R8__2_5_to_I2".
INSTANTIATE_TEST_SUITE_P(Conversions, VariantChangeTypeTest, ::testing::ValuesIn(conversions), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
});

// One value goes through all the steps: the text becomes I2 -17, UI4 refuses a negative number and
// must leave kind and value untouched, and the last step still finds -17 to turn back into text.
TEST(VariantTest, ChangeTypeInPlaceAndLeavesTargetOnFailure) {
    com::Variant value("-17");
    ASSERT_EQ(value.ChangeType(VT_I2), S_OK);
    EXPECT_EQ(value.Type(), VT_I2);
    EXPECT_EQ(value.Get().iVal, -17);
    ASSERT_EQ(value.ChangeType(VT_UI4), DISP_E_OVERFLOW);
    EXPECT_EQ(value.Type(), VT_I2);
    EXPECT_EQ(value.Get().iVal, -17);
    ASSERT_EQ(value.ChangeType(VT_BSTR), S_OK);
    EXPECT_EQ(std::u16string_view(value.Get().bstrVal), u"-17");
}

} // namespace
