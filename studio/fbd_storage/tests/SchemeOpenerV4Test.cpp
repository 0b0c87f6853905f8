/*
 * Checks that CSchemeOpener_v4 reads a version-4 file without altering it, takes a missing table
 * for an empty one and refuses other files. The fixture writes the file, the opener loads it, and
 * the records are compared with the bytes stored.
 */
#include "studio/fbd_storage/CSchemeOpener_v4.h"
#include "studio/fbd_storage/tests/OldSchemeFixture.h"

using fbdformat::FbdField;

namespace studio::testing {
namespace {

using fbdformat::FbdRecord;

using SchemeOpenerV4Test = OldSchemeFixture;

TEST_F(SchemeOpenerV4Test, HoldsEveryRowOfEveryTableInTheVersionsLayout) {
    WriteEveryTable(4);
    const CSchemeOpener_v4 opener(Path());

    EXPECT_EQ(opener.Properties().Bytes().size(), 1624U);
    EXPECT_EQ(opener.Properties().GetInt(FbdField::FBDSchemeVersion), 4);
    EXPECT_EQ(opener.Properties().GetFloat(FbdField::FBDBreakNameHeight), 10.0F);
    ASSERT_EQ(opener.Tables().size(), 21U);
    for (const int32_t instance : opener.Tables()) {
        SCOPED_TRACE(instance);
        ASSERT_EQ(opener.Records(instance).size(), 2U);
        EXPECT_EQ(Bytes(opener.Records(instance)), StoredBytes(instance));
    }
    const FbdRecord& message = opener.Records(fbdformat::FbdMessageKind)[1];
    EXPECT_EQ(message.Bytes().size(), 347U);
    // The sum is 2160, so the second message must read "т2160". The Cyrillic letter also exercises
    // the decoding of stored text.
    EXPECT_EQ(message.GetText(FbdField::FBDText), "т" + std::to_string(306 * 7 + 17 + 1));
    // The message type arrives with version 5, so this version's layout must not know the field.
    EXPECT_EQ(message.Table().FindField(FbdField::FBDMessageType), nullptr);
    EXPECT_EQ(opener.Records(fbdformat::FbdCommentKind)[0].Bytes().size(), 1136U);
}

TEST_F(SchemeOpenerV4Test, AMissingTableLeavesItsListEmpty) {
    WriteEveryTable(4, fbdformat::FbdBreakKind);
    const CSchemeOpener_v4 opener(Path());
    EXPECT_TRUE(opener.Records(fbdformat::FbdBreakKind).empty());
    EXPECT_EQ(opener.Records(fbdformat::FbdDictionaryReturnKind).size(), 2U);
}

TEST_F(SchemeOpenerV4Test, RefusesWhatIsNoVersion4Scheme) {
    ExpectRefusals<CSchemeOpener_v4>(4, fbdformat::FbdCommentKind);
}

} // namespace
} // namespace studio::testing
