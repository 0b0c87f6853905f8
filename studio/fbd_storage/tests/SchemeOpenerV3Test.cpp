/*
 * Checks the reader of version 3 schemes, whose records it keeps in their old layouts instead of
 * turning them into current ones. Files come from the fixture, which fills each field with a value
 * that depends on its table, its offset and its row. A test can therefore work out what must lie
 * at any place and find a field read from the wrong one. Other tests cover missing tables, empty
 * ones and refused files.
 */
#include "platform/win/LittleEndian.h"
#include "studio/fbd_storage/CSchemeOpener_v3.h"
#include "studio/fbd_storage/tests/OldSchemeFixture.h"

using fbdformat::FbdField;

namespace studio::testing {
namespace {

using fbdformat::FbdRecord;

using SchemeOpenerV3Test = OldSchemeFixture;

// Fields of the records version 3 stored shorter than today, where that version kept them: the last field of
// each and one before it.
struct StoredField {
    int32_t instance;
    fbdformat::FbdFieldName name;
    // Counted in bytes from the start of the version 3 record, not of the current one.
    int32_t offset;
    int32_t size;
};

// The sizes select the check further down: 4 is an integer or a float, 1 is a single byte, and
// anything larger is text.
constexpr StoredField StoredFields[] = {
    {fbdformat::FbdFunctionKind, FbdField::FBDTextHeight, 262, 4},
    {fbdformat::FbdFunctionKind, FbdField::FBDRunOrder, 267, 4},
    {fbdformat::FbdVariableKind, FbdField::FBDTextLang, 143, 1},
    {fbdformat::FbdVariableKind, FbdField::FBDValueType, 156, 4},
    {fbdformat::FbdConstantKind, FbdField::FBDValue, 85, 128},
    {fbdformat::FbdConstantKind, FbdField::FBDRunOrder, 336, 4},
    {fbdformat::FbdCommentKind, FbdField::FBDText, 4, 1024},
    {fbdformat::FbdCommentKind, FbdField::FBDTextHeight, 1132, 4},
    {fbdformat::FbdMessageKind, FbdField::FBDNameHeight, 262, 4},
    {fbdformat::FbdMessageKind, FbdField::FBDRunOrder, 343, 4},
    {fbdformat::FbdProcedureCallKind, FbdField::FBDText, 17, 256},
    {fbdformat::FbdProcedureCallKind, FbdField::FBDRunOrder, 395, 4},
    {fbdformat::FbdVariableDAKind, FbdField::FBDDataArrayName, 21, 64},
    {fbdformat::FbdVariableDAKind, FbdField::FBDValueType, 216, 4},
};

TEST_F(SchemeOpenerV3Test, HoldsEveryRowOfItsSeventeenTablesInTheirOldLayouts) {
    WriteEveryTable(3);
    const CSchemeOpener_v3 opener(Path());

    EXPECT_EQ(opener.FileName(), Path());
    // The properties keep the length they had in version 3, so nothing has been appended on
    // loading.
    EXPECT_EQ(opener.Properties().Bytes().size(), 1511U);
    EXPECT_EQ(opener.Properties().GetInt(FbdField::FBDSchemeVersion), 3);
    EXPECT_EQ(opener.Properties().GetInt(FbdField::FBDIsCommentTextColor), 0x969696);
    const std::vector<int32_t> order(opener.Tables().begin(), opener.Tables().end());
    EXPECT_EQ(order, (std::vector<int32_t>{301, 302, 303, 304, 305, 306, 307, 308, 309, 310, 311, 312, 313, 314, 315,
                                           316, 321}));
    for (const int32_t instance : opener.Tables()) {
        SCOPED_TRACE(instance);
        ASSERT_EQ(opener.Records(instance).size(), 2U);
        // Comparing whole rows with the stored bytes shows that nothing was converted; the loop
        // after this one checks that the layouts put the fields in the right places.
        EXPECT_EQ(Bytes(opener.Records(instance)), StoredBytes(instance));
    }
    for (const StoredField& field : StoredFields) {
        SCOPED_TRACE(field.name);
        const FbdRecord& record = opener.Records(field.instance)[1];
        // The last 1 is the index of the row. A field at offset 262 of table 301 would give 2107 +
        // 262 + 1 = 2370.
        const int32_t value = field.instance * 7 + field.offset + 1;
        // The bytes are taken at the listed offset, not through the record's own definition, so a
        // wrong definition cannot confirm itself.
        const uint8_t* at = record.Bytes().data() + field.offset;
        if (field.size == 4 && record.Table().FindField(field.name)->type != fbdformat::FbdFieldType::Float32) {
            EXPECT_EQ(win::LoadLittleEndian<uint32_t>(at), static_cast<uint32_t>(value));
        } else if (field.size == 1) {
            // Only the low byte fits: 2251, for instance, is stored as 203.
            EXPECT_EQ(*at, static_cast<uint8_t>(value));
        } else if (field.size == 4) {
            // Floats hold a quarter of the value, so 2370 becomes 592.5, which a float represents
            // exactly.
            EXPECT_EQ(record.GetFloat(field.name), static_cast<float>(value) / 4);
        } else {
            EXPECT_EQ(record.GetText(field.name), "т" + std::to_string(value));
            EXPECT_EQ(at[0], 0xF2); // "т" in code page 1251
        }
    }
    // Asking for a table that version 3 does not have throws, whereas a known table without rows
    // gives an empty list.
    EXPECT_THROW(opener.Records(fbdformat::FbdBreakKind), std::out_of_range);
    EXPECT_THROW(opener.Records(fbdformat::FbdDictionaryVariableKind), std::out_of_range);
}

TEST_F(SchemeOpenerV3Test, AFileWithoutDictionaryOrRowsLoadsEmptyLists) {
    // One table is missing and the others have no rows; the reader must give an empty list in both
    // cases.
    testing_peers::OldFbdSchemeWriter(Path(), 3, 1, fbdformat::FbdDictionaryConstantKind).Save();
    const CSchemeOpener_v3 opener(Path());
    for (const int32_t instance : opener.Tables())
        EXPECT_TRUE(opener.Records(instance).empty()) << instance;
}

TEST_F(SchemeOpenerV3Test, RefusesWhatIsNoVersion3Scheme) {
    ExpectRefusals<CSchemeOpener_v3>(3, fbdformat::FbdFunctionKind);
}

} // namespace
} // namespace studio::testing
