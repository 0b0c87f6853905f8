/*
 * Exercises the BSTR functions and the com::Bstr wrapper built around them. Lengths are compared
 * apart from content, because a BSTR may hold zero characters and a terminator does not mark its
 * end. The tests that call the plain functions free their strings by hand, while the wrapper tests
 * follow ownership through copy, move, Detach and Attach.
 */
#include "platform/com/Bstr.h"

#include <gtest/gtest.h>

namespace {

TEST(BstrTest, KeepsEmbeddedZerosAndItsLength) {
    const char16_t text[] = {u'a', 0, u'b', 0, 0};
    // Four of the five units are copied, so the zero after b belongs to the text and copy[4] below
    // is the added terminator.
    BSTR copy = SysAllocStringLen(text, 4);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(SysStringLen(copy), 4u);
    EXPECT_EQ(SysStringByteLen(copy), 8u);
    EXPECT_EQ(std::u16string_view(copy, 4), std::u16string_view(text, 4));
    EXPECT_EQ(copy[4], 0); // terminated for C callers
    SysFreeString(copy);
}

TEST(BstrTest, NullIsTheEmptyText) {
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    SysFreeString(nullptr);
    const com::Bstr empty;
    EXPECT_TRUE(empty.Empty());
    EXPECT_EQ(empty.ToUtf8(), "");
    EXPECT_EQ(com::Bstr::FromUtf8("").Get(), nullptr);
}

TEST(BstrTest, AllocatesZeroedTextWithoutSource) {
    BSTR text = SysAllocStringLen(nullptr, 3);
    ASSERT_NE(text, nullptr);
    // Both views need the explicit length; built from a pointer alone they would end at the first
    // zero.
    EXPECT_EQ(std::u16string_view(text, 3), std::u16string_view(u"\0\0\0", 3));
    SysFreeString(text);
}

TEST(BstrTest, ReallocatesInPlace) {
    BSTR text = SysAllocString(u"короткий");
    ASSERT_TRUE(SysReAllocString(&text, u"длинный текст"));
    EXPECT_EQ(std::u16string_view(text), u"длинный текст");
    EXPECT_EQ(SysStringLen(text), 13u);
    // The given length wins over that of the literal, so only the a remains.
    ASSERT_TRUE(SysReAllocStringLen(&text, u"ab", 1));
    EXPECT_EQ(SysStringLen(text), 1u);
    EXPECT_FALSE(SysReAllocString(nullptr, u"x"));
    SysFreeString(text);
}

TEST(BstrTest, RoundTripsCyrillicThroughUtf8AndAnsi) {
    const std::string utf8 = "Привет, мир! Ёлка №5";
    const com::Bstr text = com::Bstr::FromUtf8(utf8);
    EXPECT_EQ(text.View(), u"Привет, мир! Ёлка №5");
    EXPECT_EQ(text.ToUtf8(), utf8);

    // "Привет" in Windows-1251.
    const std::string ansi = "\xCF\xF0\xE8\xE2\xE5\xF2";
    const com::Bstr fromAnsi = com::Bstr::FromAnsi(ansi);
    EXPECT_EQ(fromAnsi.View(), u"Привет");
    EXPECT_EQ(fromAnsi.ToAnsi(), ansi);
    // These three lie outside the range C0 to FF where Windows-1251 keeps the other Russian
    // letters in order, so a fixed offset would not convert them.
    EXPECT_EQ(com::Bstr::FromUtf8("Ёё№").ToAnsi(), "\xA8\xB8\xB9");
}

TEST(BstrTest, RoundTripsEmbeddedZeroThroughUtf8) {
    // Seven Cyrillic letters of two bytes each and one zero make 15 bytes, and 8 UTF-16 units.
    // Without the length the string would end at the zero.
    const std::string utf8("до\0после", 15);
    const com::Bstr text = com::Bstr::FromUtf8(utf8);
    EXPECT_EQ(text.Length(), 8u);
    EXPECT_EQ(text.ToUtf8(), utf8);
    EXPECT_EQ(com::Bstr::FromAnsi(text.ToAnsi()), text);
}

TEST(BstrTest, BorrowedTextReadsToItsFullLengthAndStaysTheCallers) {
    const com::Bstr owned = com::Bstr::FromUtf8(std::string("до\0после", 15));
    EXPECT_EQ(com::ToUtf8(owned.Get()), std::string("до\0после", 15));
    EXPECT_EQ(owned.Length(), 8u);
    EXPECT_EQ(com::ToUtf8(nullptr), "");
}

TEST(BstrTest, WrapperOwnsCopiesAndHandsOver) {
    com::Bstr original(u"значение");
    com::Bstr copy = original;
    // Different pointers show that the copy has its own text, so each wrapper can free what it
    // holds.
    EXPECT_NE(copy.Get(), original.Get());
    EXPECT_EQ(copy, original);

    com::Bstr moved = std::move(copy);
    EXPECT_EQ(moved.View(), u"значение");

    BSTR handed = moved.Detach();
    EXPECT_EQ(moved.Get(), nullptr);
    // After Detach nobody else would free the text; Attach takes over the same pointer without
    // copying.
    com::Bstr adopted = com::Bstr::Attach(handed);
    EXPECT_EQ(adopted.Get(), handed);

    *adopted.Out() = SysAllocString(u"новое");
    EXPECT_EQ(adopted.View(), u"новое");
}

} // namespace
