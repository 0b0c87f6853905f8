/*
 * Checks one-dimensional safe arrays made by SafeArrayCreateVector: bounds, element access,
 * locking, ownership of variant elements and refused element types. Each array that is created is
 * destroyed by its test, and that call's result is checked too, because destruction fails while
 * the data is locked.
 */
#include "platform/com/SafeArray.h"

#include "platform/com/Variant.h"

#include <gtest/gtest.h>

namespace {

TEST(SafeArrayTest, KeepsBoundsAndPlainElements) {
    // The arguments are the lower bound and the number of elements, so the valid indexes are -1, 0
    // and 1.
    SAFEARRAY* array = SafeArrayCreateVector(VT_I2, -1, 3);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(SafeArrayGetDim(array), 1u);
    EXPECT_EQ(SafeArrayGetElemsize(array), 2u);
    VARTYPE vt = VT_EMPTY;
    ASSERT_EQ(SafeArrayGetVartype(array, &vt), S_OK);
    EXPECT_EQ(vt, VT_I2);
    LONG lower = 0, upper = 0;
    ASSERT_EQ(SafeArrayGetLBound(array, 1, &lower), S_OK);
    ASSERT_EQ(SafeArrayGetUBound(array, 1, &upper), S_OK);
    EXPECT_EQ(lower, -1);
    EXPECT_EQ(upper, 1);
    // Dimensions are numbered from 1 and this array has just one, so 2 is out of range.
    EXPECT_EQ(SafeArrayGetLBound(array, 2, &lower), DISP_E_BADINDEX);

    for (LONG index = -1; index <= 1; ++index) {
        SHORT value = static_cast<SHORT>(index * 100);
        ASSERT_EQ(SafeArrayPutElement(array, &index, &value), S_OK);
    }
    void* data = nullptr;
    ASSERT_EQ(SafeArrayAccessData(array, &data), S_OK);
    // The raw data starts at the lower bound: position 0 is index -1 with -100, and position 2 is
    // index 1 with 100.
    EXPECT_EQ(static_cast<SHORT*>(data)[0], -100);
    EXPECT_EQ(static_cast<SHORT*>(data)[2], 100);
    // Access locks the array, so destroying it is refused and it stays usable. Once unlocked, a
    // further unlock is an error.
    EXPECT_EQ(SafeArrayDestroy(array), DISP_E_ARRAYISLOCKED);
    ASSERT_EQ(SafeArrayUnaccessData(array), S_OK);
    EXPECT_EQ(SafeArrayUnaccessData(array), E_UNEXPECTED);

    SHORT value = 0;
    for (const LONG outside : {-2, 2}) {
        EXPECT_EQ(SafeArrayGetElement(array, &outside, &value), DISP_E_BADINDEX);
        EXPECT_EQ(SafeArrayPutElement(array, &outside, &value), DISP_E_BADINDEX);
    }
    EXPECT_EQ(SafeArrayDestroy(array), S_OK);
}

TEST(SafeArrayTest, OwnsVariantElements) {
    SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, 2);
    ASSERT_NE(array, nullptr);
    const com::Variant text("строка");
    LONG index = 0;
    ASSERT_EQ(SafeArrayPutElement(array, &index, const_cast<VARIANT*>(&text.Get())), S_OK);
    VARIANT out;
    ASSERT_EQ(SafeArrayGetElement(array, &index, &out), S_OK);
    // The element read out is a copy owned by the caller; attaching it hands its string to a
    // Variant that frees it.
    com::Variant element = com::Variant::Attach(out);
    EXPECT_EQ(element.Type(), VT_BSTR);
    // Different string pointers show that the array does not share the text of the variant that
    // was put in.
    EXPECT_NE(element.Get().bstrVal, text.Get().bstrVal);

    index = 1;
    ASSERT_EQ(SafeArrayGetElement(array, &index, &out), S_OK);
    EXPECT_EQ(out.vt, VT_EMPTY); // new elements start empty
    EXPECT_EQ(SafeArrayDestroy(array), S_OK);
}

TEST(SafeArrayTest, RejectsKindsThatCannotBeElements) {
    EXPECT_EQ(SafeArrayCreateVector(VT_EMPTY, 0, 1), nullptr);
    EXPECT_EQ(SafeArrayCreateVector(VT_NULL, 0, 1), nullptr);
    EXPECT_EQ(SafeArrayCreateVector(VT_ARRAY | VT_I4, 0, 1), nullptr);
    SAFEARRAY* empty = SafeArrayCreateVector(VT_R8, 0, 0);
    ASSERT_NE(empty, nullptr);
    LONG upper = 0;
    ASSERT_EQ(SafeArrayGetUBound(empty, 1, &upper), S_OK);
    // An empty array is valid, unlike the kinds above. Its upper bound is lower + count - 1, here
    // 0 + 0 - 1 = -1.
    EXPECT_EQ(upper, -1);
    EXPECT_EQ(SafeArrayDestroy(empty), S_OK);
}

} // namespace
