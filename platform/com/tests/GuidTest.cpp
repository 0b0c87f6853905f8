/*
 * Checks the conversion of GUIDs to and from the braced registry form, both at compile time
 * through MakeGuid and at run time through GuidToString and ParseGuid. The static assertions stop
 * the build if a literal is laid out wrongly. The tests then cover the round trip, malformed text,
 * ordering and hashing.
 */
#include "platform/com/Guid.h"

#include <gtest/gtest.h>
#include <unordered_set>

namespace {

constexpr GUID Shelf = com::MakeGuid("{0990214E-BE69-4092-B0F0-4D0767B8E5A0}");

// A literal is checked and laid out at compile time.
static_assert(Shelf.Data1 == 0x0990214E && Shelf.Data2 == 0xBE69 && Shelf.Data3 == 0x4092);
// The fourth and fifth groups of the text fill Data4 byte by byte in reading order: B0F0 gives B0
// then F0, and the final A0 lands in the last byte.
static_assert(Shelf.Data4[0] == 0xB0 && Shelf.Data4[1] == 0xF0 && Shelf.Data4[7] == 0xA0);
static_assert(com::MakeGuid("{00000000-0000-0000-0000-000000000000}") == GUID_NULL);

TEST(GuidTest, PrintsInRegistryFormAndParsesBack) {
    EXPECT_EQ(com::GuidToString(Shelf), "{0990214E-BE69-4092-B0F0-4D0767B8E5A0}");
    EXPECT_EQ(com::GuidToString(GUID_NULL), "{00000000-0000-0000-0000-000000000000}");
    // All bits set is the opposite extreme to GUID_NULL, so the round trip covers the widest value
    // of each field as well as leading zeros.
    const GUID ones{0xFFFFFFFF, 0xFFFF, 0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
    for (const GUID& guid : {Shelf, GUID_NULL, ones})
        EXPECT_EQ(com::ParseGuid(com::GuidToString(guid)), guid);
}

TEST(GuidTest, ParsesAnyLetterCase) {
    // Input may mix cases, while the printed form checked above is upper case.
    EXPECT_EQ(com::ParseGuid("{0990214e-be69-4092-b0f0-4d0767b8e5a0}"), Shelf);
    EXPECT_EQ(com::ParseGuid("{0990214e-BE69-4092-b0F0-4D0767b8e5A0}"), Shelf);
}

TEST(GuidTest, RejectsMalformedText) {
    for (const char* text : {
             "",
             "0990214E-BE69-4092-B0F0-4D0767B8E5A0",    // no braces
             "{0990214E-BE69-4092-B0F0-4D0767B8E5A0",   // no closing brace
             "(0990214E-BE69-4092-B0F0-4D0767B8E5A0)",  // other brackets
             "{0990214E-BE69-4092-B0F0-4D0767B8E5A}",   // a digit short
             "{0990214E-BE69-4092-B0F0-4D0767B8E5A00}", // a digit over
             "{0990214EBE69-4092-B0F0-4D0767B8E5A0-}",  // dash misplaced
             "{0990214E-BE69-4092-B0F0_4D0767B8E5A0}",  // wrong separator
             "{0990214G-BE69-4092-B0F0-4D0767B8E5A0}",  // not hex
             "{0990214E-BE69-4092-B0F0-4D0767B8E5 0}",  // blank inside
             "{+990214E-BE69-4092-B0F0-4D0767B8E5A0}",  // sign
             " {0990214E-BE69-4092-B0F0-4D0767B8E5A0}", // blank outside
         })
        EXPECT_EQ(com::ParseGuid(text), std::nullopt) << text;
}

TEST(GuidTest, OrdersByFieldsAndHashes) {
    const GUID low = com::MakeGuid("{00000001-FFFF-FFFF-FFFF-FFFFFFFFFFFF}");
    const GUID high = com::MakeGuid("{00000002-0000-0000-0000-000000000000}");
    // Every field after Data1 is larger in low, so this holds only if Data1 is compared first. The
    // next check differs in the last byte alone, so that byte must count too.
    EXPECT_LT(low, high);
    EXPECT_LT(com::MakeGuid("{00000001-0000-0000-0000-000000000000}"),
              com::MakeGuid("{00000001-0000-0000-0000-000000000001}"));
    EXPECT_NE(low, high);
    // low is given twice and must be stored once, which needs equal GUIDs to have equal hashes.
    const std::unordered_set<GUID> set{low, high, low};
    EXPECT_EQ(set.size(), 2u);
}

} // namespace
