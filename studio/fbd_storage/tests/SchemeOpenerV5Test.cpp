/*
 * Checks reading version-5 schemes and building them from version-4 ones. The reading tests use a
 * small hand-written file and compare the opener's lists with the stored bytes. The conversion
 * tests pass one opener to the constructor of the next, so a version-3 file goes through version 4
 * on its way to 5, and each step adds its own fields. The checks work on records in memory, and
 * the converted scheme is not written back.
 */
#include "studio/fbd_storage/CSchemeOpener_v3.h"
#include "studio/fbd_storage/CSchemeOpener_v4.h"
#include "studio/fbd_storage/CSchemeOpener_v5.h"
#include "studio/fbd_storage/tests/OldSchemeFixture.h"

#include <algorithm>

using fbdformat::FbdField;

namespace studio::testing {
namespace {

using fbdformat::FbdRecord;
using testing_peers::OldFbdSchemeWriter;

// Supplies a sparse version-5 file in which some tables have rows and others stay empty, unlike
// WriteEveryTable, which fills them all.
class SchemeOpenerV5Test : public OldSchemeFixture {
protected:
    // A version-5 scheme with a row in the tables that differ from the neighbouring versions and in a dictionary.
    void WriteScheme(int32_t without = 0) {
        // The last argument names a table to leave out of the file; 0 leaves out none.
        OldFbdSchemeWriter writer(Path(), 5, 2, without);
        writer.AddElement(fbdformat::FbdMessageKind, 1, [](FbdRecord& record) {
            record.SetText(FbdField::FBDText, "Насос %d включён");
            record.SetInt(FbdField::FBDMessageType, 1);
            record.SetInt(FbdField::FBDMessageDictCode, 12);
            record.SetText(FbdField::FBDMessageEventName, "Событие");
            record.SetInt(FbdField::FBDMessageParamCount, 2);
        });
        writer.Add(fbdformat::FbdCommentKind, [](FbdRecord& record) {
            record.SetText(FbdField::FBDText, "Комментарий");
            record.SetFloat(FbdField::FBDTextHeight, 12.5F);
        });
        // Two functions with different texts let the reading test check that rows keep their
        // order.
        writer.AddElement(fbdformat::FbdFunctionKind, 2, [](FbdRecord& record) {
            record.SetText(FbdField::FBDText, "ADD");
            record.SetBool(FbdField::FBDFunctionIsIndefinite, true);
        });
        writer.AddElement(fbdformat::FbdFunctionKind, 3,
                          [](FbdRecord& record) { record.SetText(FbdField::FBDText, "SUB"); });
        writer.AddElement(fbdformat::FbdBreakKind, 4,
                          [](FbdRecord& record) { record.SetFloat(FbdField::FBDLeft, 40); });
        // Of the tables filled here, only this one is guarded. A caller should therefore leave out
        // either this table or one that gets no row.
        if (without != fbdformat::FbdDictionaryConstantKind) {
            writer.Add(fbdformat::FbdDictionaryConstantKind, [](FbdRecord& record) {
                record.SetText(FbdField::FBDDictName, "Pi");
                record.SetText(FbdField::FBDDictValue, "3.14");
            });
        }
        writer.Save();
    }
};

TEST_F(SchemeOpenerV5Test, HoldsEveryRowOfEveryTableInTheVersionsLayout) {
    WriteScheme();
    const CSchemeOpener_v5 opener(Path());

    EXPECT_EQ(opener.Properties().Bytes().size(), 1624U);
    EXPECT_EQ(opener.Properties().GetInt(FbdField::FBDSchemeVersion), 5);
    EXPECT_EQ(opener.Properties().GetInt(FbdField::FBDSchemeType), 2);
    EXPECT_EQ(opener.Properties().GetText(FbdField::FBDBreakNameFont), "Arial Cyr");
    const std::vector<uint8_t> newFile = fbdformat::NewSchemeProperties().Bytes();
    // The comparison starts behind the scheme type, which this file sets itself, and ends at 1624,
    // the length of the version-5 record. The current format's record is longer, so its end cannot
    // serve as the limit.
    EXPECT_TRUE(std::equal(newFile.begin() + 77, newFile.begin() + 1624, opener.Properties().Bytes().begin() + 77));

    const std::vector<int32_t> order(opener.Tables().begin(), opener.Tables().end());
    // The order is part of the expectation: 324 comes between 316 and 320, so the list must not be
    // sorted by number.
    EXPECT_EQ(order, (std::vector<int32_t>{301, 302, 303, 304, 305, 306, 307, 308, 309, 310, 311,
                                           312, 313, 314, 315, 316, 324, 320, 321, 322, 323}));
    for (const int32_t instance : opener.Tables()) {
        SCOPED_TRACE(instance);
        // Compares with the bytes in the file itself, so a field that no other check reads would
        // still be noticed if it changed.
        EXPECT_EQ(Bytes(opener.Records(instance)), StoredBytes(instance));
        for (const FbdRecord& record : opener.Records(instance))
            EXPECT_EQ(record.Bytes().size(),
                      static_cast<std::size_t>(fbdformat::OldSchemeTable(5, instance).recordSize));
    }

    ASSERT_EQ(opener.Records(fbdformat::FbdMessageKind).size(), 1U);
    const FbdRecord& message = opener.Records(fbdformat::FbdMessageKind)[0];
    EXPECT_EQ(message.Bytes().size(), 747U);
    EXPECT_EQ(message.GetText(FbdField::FBDText), "Насос %d включён");
    EXPECT_EQ(message.GetInt(FbdField::FBDMessageDictCode), 12);
    EXPECT_EQ(message.GetText(FbdField::FBDMessageEventName), "Событие");
    ASSERT_EQ(opener.Records(fbdformat::FbdCommentKind).size(), 1U);
    EXPECT_EQ(opener.Records(fbdformat::FbdCommentKind)[0].Bytes().size(), 1136U);
    EXPECT_EQ(opener.Records(fbdformat::FbdCommentKind)[0].GetFloat(FbdField::FBDTextHeight), 12.5F);
    // The fields that tie a comment to an owner come with version 7 and must be absent from this
    // layout.
    EXPECT_EQ(opener.Records(fbdformat::FbdCommentKind)[0].Table().FindField(FbdField::FBDOwnerTable), nullptr);
    ASSERT_EQ(opener.Records(fbdformat::FbdFunctionKind).size(), 2U);
    EXPECT_EQ(opener.Records(fbdformat::FbdFunctionKind)[0].GetText(FbdField::FBDText), "ADD");
    EXPECT_EQ(opener.Records(fbdformat::FbdFunctionKind)[1].GetText(FbdField::FBDText), "SUB");
    EXPECT_TRUE(opener.Records(fbdformat::FbdVariableKind).empty());
    // A kind that the version does not define throws, whereas a defined table without rows, such
    // as the variables above, gives an empty list.
    EXPECT_THROW(opener.Records(fbdformat::FbdExpressionKind), std::out_of_range);
}

TEST_F(SchemeOpenerV5Test, AMissingTableLeavesItsListEmpty) {
    WriteScheme(fbdformat::FbdDictionaryConstantKind);
    const CSchemeOpener_v5 opener(Path());
    EXPECT_TRUE(opener.Records(fbdformat::FbdDictionaryConstantKind).empty());
    // The absent table must not disturb the reading of the others.
    EXPECT_EQ(opener.Records(fbdformat::FbdFunctionKind).size(), 2U);
}

TEST_F(SchemeOpenerV5Test, RefusesWhatIsNoVersion5Scheme) {
    ExpectRefusals<CSchemeOpener_v5>(5, fbdformat::FbdCommentKind);
}

TEST_F(SchemeOpenerV5Test, AVersion4MessageBecomesATextMessage) {
    WriteEveryTable(4);
    const CSchemeOpener_v4 previous(Path());
    const CSchemeOpener_v5 converted(previous);

    ASSERT_EQ(converted.Records(fbdformat::FbdMessageKind).size(), 2U);
    for (std::size_t i = 0; i < 2; ++i) {
        const FbdRecord& before = previous.Records(fbdformat::FbdMessageKind)[i];
        const FbdRecord& message = converted.Records(fbdformat::FbdMessageKind)[i];
        ASSERT_EQ(message.Bytes().size(), 747U);
        // The 347 bytes of the old message must open the new record of 747 unchanged, with the new
        // fields behind them.
        EXPECT_TRUE(std::equal(before.Bytes().begin(), before.Bytes().end(), message.Bytes().begin()));
        // The type is 2, which marks a text message. The other added fields are zero or empty, as
        // the old record has nothing to fill them with.
        EXPECT_EQ(message.GetInt(FbdField::FBDMessageType), 2);
        EXPECT_EQ(message.GetInt(FbdField::FBDMessageDictCode), 0);
        EXPECT_EQ(message.GetInt(FbdField::FBDMessageEventCode), 0);
        EXPECT_EQ(message.GetText(FbdField::FBDMessageVarName), "");
        EXPECT_EQ(message.GetText(FbdField::FBDMessageDictName), "");
        EXPECT_EQ(message.GetText(FbdField::FBDMessageEventName), "");
        EXPECT_EQ(message.GetInt(FbdField::FBDMessageParamCount), 0);
    }
    for (const int32_t instance : converted.Tables()) {
        SCOPED_TRACE(instance);
        // Messages are the one kind whose rows change in this step, so the rest are compared byte
        // for byte.
        if (instance != fbdformat::FbdMessageKind) {
            EXPECT_EQ(Bytes(converted.Records(instance)), Bytes(previous.Records(instance)));
        }
    }
    std::vector<uint8_t> properties = previous.Properties().Bytes();
    // Byte 4 is the low byte of the version number. Patching it in a copy of the old properties
    // gives the whole expected record, so any other difference fails the comparison.
    properties[4] = 5;
    EXPECT_EQ(converted.Properties().Bytes(), properties);
    EXPECT_EQ(converted.Properties().GetInt(FbdField::FBDSchemeVersion), 5);
}

TEST_F(SchemeOpenerV5Test, AVersion4SchemeWithoutMessagesHasNone) {
    WriteEveryTable(4, fbdformat::FbdMessageKind);
    // The braces matter: with parentheses the line would declare a function and not an object.
    const CSchemeOpener_v5 converted{CSchemeOpener_v4(Path())};
    // A table missing from the old file stays an empty list through both the reader and the
    // conversion.
    EXPECT_TRUE(converted.Records(fbdformat::FbdMessageKind).empty());
    EXPECT_EQ(converted.Records(fbdformat::FbdFunctionKind).size(), 2U);
}

TEST_F(SchemeOpenerV5Test, AVersion3SchemeReachesVersion5ThroughVersion4) {
    {
        OldFbdSchemeWriter writer(Path(), 3, 1);
        writer.AddElement(fbdformat::FbdMessageKind, 1,
                          [](FbdRecord& record) { record.SetText(FbdField::FBDText, "Авария"); });
        writer.AddElement(fbdformat::FbdConstantKind, 2, [](FbdRecord& record) {
            record.SetText(FbdField::FBDText, "Max");
            record.SetInt(FbdField::FBDValueType, 2);
            record.SetText(FbdField::FBDValue, "100");
        });
        // No such file is created. A lower-case "dfb" extension is enough to take "pump" from the
        // path, folder and all.
        writer.AddElement(fbdformat::FbdProcedureCallKind, 3,
                          [](FbdRecord& record) { record.SetText(FbdField::FBDText, "Насосы\\pump.dfb"); });
        writer.Save();
    }
    // Unit kind 2 is what makes the scheme type 1 below, in place of the type the file was written
    // with. Braces keep this an object definition.
    const CSchemeOpener_v5 converted{CSchemeOpener_v4(CSchemeOpener_v3(Path()), 2, folder.Path().string())};

    EXPECT_EQ(converted.Properties().GetInt(FbdField::FBDSchemeVersion), 5);
    EXPECT_EQ(converted.Properties().GetInt(FbdField::FBDSchemeType), 1);
    // The break colour was added by the step to version 4 and must pass through the step to
    // version 5.
    EXPECT_EQ(converted.Properties().GetInt(FbdField::FBDBreakFillColor), 0xF1E07D);
    ASSERT_EQ(converted.Records(fbdformat::FbdMessageKind).size(), 1U);
    EXPECT_EQ(converted.Records(fbdformat::FbdMessageKind)[0].GetText(FbdField::FBDText), "Авария");
    // The message type is added by the last step, while the run order checked next is the 1 given
    // when the element was written.
    EXPECT_EQ(converted.Records(fbdformat::FbdMessageKind)[0].GetInt(FbdField::FBDMessageType), 2);
    EXPECT_EQ(converted.Records(fbdformat::FbdMessageKind)[0].GetInt(FbdField::FBDRunOrder), 1);
    ASSERT_EQ(converted.Records(fbdformat::FbdDictionaryConstantKind).size(), 1U);
    EXPECT_EQ(converted.Records(fbdformat::FbdDictionaryConstantKind)[0].GetText(FbdField::FBDDictName), "Max");
    // Value type 2 of the constant element becomes INT in the dictionary row made for it.
    EXPECT_EQ(converted.Records(fbdformat::FbdDictionaryConstantKind)[0].GetText(FbdField::FBDDictType), "INT");
    EXPECT_EQ(converted.Records(fbdformat::FbdProcedureCallKind)[0].GetText(FbdField::FBDText), "pump");
    EXPECT_EQ(converted.Records(fbdformat::FbdProcedureCallKind)[0].GetInt(FbdField::FBDProcedureCallType), 1);
}

} // namespace
} // namespace studio::testing
