/*
 * Checks the readers of versions 6, 7 and 8, the conversions that lead from version 5 up to them,
 * and the writing of the result as a current file. Data goes from a hand-written old file through
 * one opener after another, each built from the one before, and then through CFbdSchemeBuilder
 * into a second file. Both files are then read back as raw rows by id, so the checks do not depend
 * on the openers under test. Layout changes are checked by comparing byte offsets.
 */
#include "studio/fbd_storage/CFbdSchemeBuilder.h"
#include "studio/fbd_storage/CSchemeOpener_V8.h"
#include "studio/fbd_storage/CSchemeOpener_v5.h"
#include "studio/fbd_storage/CSchemeOpener_v6.h"
#include "studio/fbd_storage/CSchemeOpener_v7.h"
#include "studio/fbd_storage/tests/OldSchemeFixture.h"

#include <algorithm>
#include <map>

using fbdformat::FbdField;

namespace studio::testing {
namespace {

using fbdformat::FbdRecord;
using testing_peers::OldFbdSchemeWriter;

// The ids the rows of every table are written under: not from 1, with gaps, so that a renumbering shows.
constexpr int32_t RowIds[] = {3, 8};

// The rows of one table of a file by id, as stored; empty without the table.
std::map<int32_t, std::vector<uint8_t>> StoredRows(const std::string& path, int32_t instance) {
    // Opens the file through the table store alone, so that a mistake in an opener cannot hide
    // itself in the comparison.
    tablestore::TableStoreDb store;
    EXPECT_TRUE(store.Open(path)) << path;
    std::map<int32_t, std::vector<uint8_t>> rows;
    // A file without the table gives an empty map, the same as a table without rows. Tests for
    // which the difference matters check the table or the row count separately.
    if (const tablestore::TableStoreTable* table = store.OpenTable(fbdformat::SchemeGroup, instance)) {
        for (const int32_t id : table->GetRowIds()) {
            // The row is copied into a buffer that has to have the table's record size beforehand.
            std::vector<uint8_t> bytes(static_cast<std::size_t>(table->RecordSize()));
            table->ReadRow(id, bytes);
            rows.emplace(id, std::move(bytes));
        }
    }
    return rows;
}

// The byte offsets at which two records differ.
std::vector<std::size_t> DifferingOffsets(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    std::vector<std::size_t> offsets;
    // Looks at the common length only. Bytes appended by a newer layout are not reported, so tests
    // of lengthened records check the size or the tail on their own.
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] != b[i])
            offsets.push_back(i);
    }
    return offsets;
}

// Where the expression style of the properties begins; it runs to the end of the record.
std::size_t ExpressionStyleOffset() {
    // Taken from the current format's layout. For old records it is valid as long as the style
    // sits at the same place in them.
    return static_cast<std::size_t>(
        fbdformat::SchemeTable(fbdformat::FbdProperties).FindField(FbdField::FBDExpressionWidth)->offset);
}

// The records of what the reader of the version makes of the file.
OldSchemeRecords ReadAs(int32_t version, const std::string& path) {
    // Any version other than 6 and 7 goes to the version-8 reader. The records are returned by
    // value, so they outlast the temporary opener.
    switch (version) {
    case 6:
        return CSchemeOpener_v6(path).Content();
    case 7:
        return CSchemeOpener_v7(path).Content();
    default:
        return CSchemeOpener_V8(path).Content();
    }
}

// Adds a second path, so that the old file stays on disk for comparison, and a writer of full
// files whose row ids and looks are recognisable.
class SchemeOpenerV6to8Test : public OldSchemeFixture {
protected:
    std::string CurrentPath() const { return (folder.Path() / "current.dfb").string(); }

    // A file of the version with the rows of RowIds in every table, each field a value of its own, and properties
    // whose looks are not a new file's, its expression style included.
    void WriteFullScheme(int32_t version, const std::function<void(OldFbdSchemeWriter&)>& more = {}) const {
        OldFbdSchemeWriter writer(Path(), version, 2);
        // The writer has already created the properties row, so it is read, changed and put back;
        // the fields not set here keep their values.
        tablestore::TableStoreTable* table = writer.Store().OpenTable(fbdformat::SchemeGroup, fbdformat::FbdProperties);
        FbdRecord properties(fbdformat::OldSchemeTable(version, fbdformat::FbdProperties));
        std::vector<uint8_t> bytes(properties.Bytes().size());
        table->ReadRow(fbdformat::PropertiesRecordId, bytes);
        properties = FbdRecord(properties.Table(), bytes);
        // These values differ from a new file's, so a test can tell a look that was kept from one
        // that was reset.
        properties.SetInt(FbdField::FBDFunctionLineColor, 0x010203);
        properties.SetText(FbdField::FBDCommentTextFont, "Courier New Cyr");
        properties.SetInt(FbdField::FBDExpressionLineColor, 0x123456);
        properties.SetText(FbdField::FBDExpressionTextFont, "Courier New Cyr");
        properties.SetFloat(FbdField::FBDExpressionTextHeight, 14);
        table->SetTableRowData(fbdformat::PropertiesRecordId, properties.Bytes());
        for (const int32_t instance : fbdformat::OldSchemeTables(version)) {
            tablestore::TableStoreTable* rows = writer.Store().OpenTable(fbdformat::SchemeGroup, instance);
            for (const int32_t id : RowIds) {
                FbdRecord record(fbdformat::OldSchemeTable(version, instance));
                // The id goes into the values, so rows 3 and 8 differ in content and a swap
                // between them would show.
                FillEveryField(record, id);
                ASSERT_TRUE(rows->InsertRowWithId(id));
                rows->SetTableRowData(id, record.Bytes());
            }
        }
        // Runs after the tables are filled and before the save, which lets a test overwrite single
        // rows of an otherwise full file.
        if (more)
            more(writer);
        writer.Save();
    }
    // Only constructs the builder; the tests call Save on it and check the result. The empty
    // lambda discards the builder's messages.
    CFbdSchemeBuilder WriteCurrent(const CSchemeOpener_V8& scheme) const {
        return CFbdSchemeBuilder(CurrentPath(), scheme, CFbdTypeConverter(14), [](std::string_view) {});
    }
};

TEST_F(SchemeOpenerV6to8Test, AVersion8FileBecomesTheSameRowsUnderTheSameIdsInACurrentFile) {
    WriteFullScheme(8);
    ASSERT_TRUE(WriteCurrent(CSchemeOpener_V8(Path())).Save());

    tablestore::TableStoreDb current;
    ASSERT_TRUE(current.Open(CurrentPath()));
    int32_t tables = 0;
    // Counts the current format's tables present in the file. Break points are not among the 23,
    // as the next check shows.
    for (const fbdformat::FbdTableDefinition& table : fbdformat::FbdTableDefinitions())
        tables += current.OpenTable(fbdformat::SchemeGroup, table.instance) != nullptr ? 1 : 0;
    EXPECT_EQ(tables, 23);
    EXPECT_EQ(current.OpenTable(fbdformat::SchemeGroup, fbdformat::FbdBreakPointKind), nullptr);
    for (const int32_t instance : fbdformat::OldSchemeTables(8)) {
        const auto rows = StoredRows(CurrentPath(), instance);
        // Comparing the maps checks ids and bytes together.
        EXPECT_EQ(rows, StoredRows(Path(), instance)) << instance;
        // Two empty maps would also be equal, so the row count makes sure that there was something
        // to compare.
        EXPECT_EQ(rows.size(), std::size(RowIds)) << instance;
    }
    // Only the version and the expression style, which files of version 8 could not choose, differ.
    const std::vector<uint8_t> properties = StoredRows(CurrentPath(), fbdformat::FbdProperties).at(1);
    EXPECT_EQ(
        FbdRecord(fbdformat::SchemeTable(fbdformat::FbdProperties), properties).GetInt(FbdField::FBDSchemeVersion), 9);
    // The old file was given an expression style of its own, so offsets from the style onward may
    // differ, as may byte 4 with the version. A difference anywhere else means a look was lost.
    for (const std::size_t offset : DifferingOffsets(properties, StoredRows(Path(), fbdformat::FbdProperties).at(1)))
        EXPECT_TRUE(offset == 4 || offset >= ExpressionStyleOffset()) << offset;
    const std::vector<uint8_t> fresh = fbdformat::NewSchemeProperties().Bytes();
    // The written style must be a new file's up to the last byte, not the one planted in the old
    // file.
    EXPECT_TRUE(std::equal(properties.begin() + static_cast<std::ptrdiff_t>(ExpressionStyleOffset()), properties.end(),
                           fresh.begin() + static_cast<std::ptrdiff_t>(ExpressionStyleOffset())));
    // Opening the result with the builder shows that it is accepted as a current scheme, beyond
    // having the right rows.
    EXPECT_NO_THROW(CFbdSchemeBuilder(CurrentPath(), false, CFbdTypeConverter(14), [](std::string_view) {}).Open());
}

TEST_F(SchemeOpenerV6to8Test, AnEmptyVersion8FileGivesOnlyThePropertiesRow) {
    OldFbdSchemeWriter(Path(), 8, 1).Save();
    ASSERT_TRUE(WriteCurrent(CSchemeOpener_V8(Path())).Save());

    EXPECT_EQ(StoredRows(CurrentPath(), fbdformat::FbdProperties).size(), 1u);
    // The list of old tables does not include the properties, which is why every entry here can be
    // expected to be empty.
    for (const int32_t instance : fbdformat::OldSchemeTables(8))
        EXPECT_TRUE(StoredRows(CurrentPath(), instance).empty()) << instance;
}

TEST_F(SchemeOpenerV6to8Test, ACommentIsWrittenFieldByFieldAndLosesWhatLiesBeyondItsTexts) {
    // A text whose field holds bytes after its terminating zero, as a file of an older editor may.
    const fbdformat::FbdFieldDefinition* text =
        fbdformat::SchemeTable(fbdformat::FbdCommentKind).FindField(FbdField::FBDText);
    WriteFullScheme(8, [&](OldFbdSchemeWriter& writer) {
        tablestore::TableStoreTable* comments =
            writer.Store().OpenTable(fbdformat::SchemeGroup, fbdformat::FbdCommentKind);
        std::vector<uint8_t> bytes(static_cast<std::size_t>(comments->RecordSize()));
        comments->ReadRow(RowIds[0], bytes);
        const auto at = bytes.begin() + text->offset;
        // The field becomes 'A', 0, 'x', 'y' and zeros: a text of one letter with leftovers behind
        // its end.
        std::fill(at, at + text->size, 0);
        at[0] = 'A';
        at[2] = 'x';
        at[3] = 'y';
        comments->SetTableRowData(RowIds[0], bytes);
    });
    ASSERT_TRUE(WriteCurrent(CSchemeOpener_V8(Path())).Save());

    const std::vector<uint8_t> old = StoredRows(Path(), fbdformat::FbdCommentKind).at(RowIds[0]);
    const std::vector<uint8_t> written = StoredRows(CurrentPath(), fbdformat::FbdCommentKind).at(RowIds[0]);
    const auto at = static_cast<std::size_t>(text->offset);
    // Copying the text field by field stops at the zero, so only the two leftover bytes, at
    // positions 2 and 3 of the field, turn into zeros. The rest of the comment must match the old
    // row.
    EXPECT_EQ(DifferingOffsets(written, old), (std::vector<std::size_t>{at + 2, at + 3}));
    EXPECT_EQ(FbdRecord(fbdformat::SchemeTable(fbdformat::FbdCommentKind), written).GetText(FbdField::FBDText), "A");
}

TEST_F(SchemeOpenerV6to8Test, RecordsOfAnotherVersionAreNotWrittenAsACurrentFile) {
    WriteFullScheme(7);
    // The version-7 records have to go through CSchemeOpener_V8 first. The refusal comes from the
    // constructor, before anything is saved.
    EXPECT_THROW(CFbdSchemeBuilder(CurrentPath(), CSchemeOpener_v7(Path()).Content(), CFbdTypeConverter(14)),
                 CFbdSchemeBuilder::Error);
}

TEST_F(SchemeOpenerV6to8Test, EachReaderRefusesWhatIsNoSchemeOfItsVersion) {
    ExpectRefusals<CSchemeOpener_v6>(6, fbdformat::FbdCommentKind);
    ExpectRefusals<CSchemeOpener_v7>(7, 0);
    ExpectRefusals<CSchemeOpener_V8>(8, 0);
    // Comments of version 6 in a file of version 7 or 8.
    for (const int32_t version : {7, 8}) {
        // Each pass starts without a file, so nothing from the previous version remains.
        std::filesystem::remove(Path());
        // The comment table is left out here so that it can be created below with another layout.
        OldFbdSchemeWriter(Path(), version, 1, fbdformat::FbdCommentKind).Save();
        // With version 6's definitions the store creates the comment table with that version's
        // shorter record, while the file still claims version 7 or 8.
        tablestore::TableStoreDb store(fbdformat::OldSchemeDefinitions(6));
        ASSERT_TRUE(store.Open(Path()));
        store.CreateTable(fbdformat::SchemeGroup, fbdformat::SchemeTable(fbdformat::FbdCommentKind).type)->InsertRow();
        ASSERT_TRUE(store.Save());
        // The outcome names the table at fault: 304 is the instance number of the comments.
        EXPECT_EQ(version == 7 ? ReadOutcome<CSchemeOpener_v7>(Path()) : ReadOutcome<CSchemeOpener_V8>(Path()),
                  "table 304");
    }
}

TEST_F(SchemeOpenerV6to8Test, EachReaderTakesAMissingTableForAnEmptyOne) {
    for (const int32_t version : {6, 7, 8}) {
        for (const int32_t missing : {fbdformat::FbdBreakKind, fbdformat::FbdExpressionKind}) {
            std::filesystem::remove(Path());
            WriteEveryTable(version, missing);
            const OldSchemeRecords records = ReadAs(version, Path());
            EXPECT_TRUE(records.Records(missing).empty()) << version << " " << missing;
            // The other tables must still have both of their rows, so a missing table costs
            // nothing but its own list.
            EXPECT_EQ(records.Records(fbdformat::FbdVariableKind).size(), 2u) << version;
        }
    }
}

TEST_F(SchemeOpenerV6to8Test, EachReaderGivesTheExpressionStyleOfANewFileAndKeepsEveryOtherLook) {
    for (const int32_t version : {6, 7, 8}) {
        std::filesystem::remove(Path());
        WriteFullScheme(version);
        const OldSchemeRecords records = ReadAs(version, Path());
        const FbdRecord& properties = records.Properties();
        // The file holds 0x123456 here, so this value shows that the reader replaced the stored
        // style. The function colour and the comment font below are stored values that must come
        // through.
        EXPECT_EQ(properties.GetInt(FbdField::FBDExpressionLineColor), 0x011A17) << version;
        EXPECT_EQ(properties.GetText(FbdField::FBDExpressionTextFont), "Arial Cyr") << version;
        EXPECT_EQ(properties.GetFloat(FbdField::FBDExpressionTextHeight), 10.0f) << version;
        EXPECT_EQ(properties.GetInt(FbdField::FBDFunctionLineColor), 0x010203) << version;
        EXPECT_EQ(properties.GetText(FbdField::FBDCommentTextFont), "Courier New Cyr") << version;
        EXPECT_EQ(properties.GetInt(FbdField::FBDSchemeVersion), version);
    }
}

// Comments gain the fields that place them in a block, expressions their pattern code, all zero; nothing else
// changes but the version, and no row changes its id.
TEST_F(SchemeOpenerV6to8Test, AVersion6FileReachesTheCurrentFormatWithEveryRowItsCommentsAndExpressionsLengthened) {
    WriteFullScheme(6);
    const CSchemeOpener_v6 version6(Path());
    // Each opener is a named object because the properties of all three are compared at the end.
    const CSchemeOpener_v7 version7(version6);
    const CSchemeOpener_V8 version8(version7);
    ASSERT_TRUE(WriteCurrent(version8).Save());

    for (const int32_t instance : fbdformat::OldSchemeTables(6)) {
        SCOPED_TRACE(instance);
        const auto old = StoredRows(Path(), instance);
        const auto current = StoredRows(CurrentPath(), instance);
        ASSERT_EQ(current.size(), old.size());
        for (const auto& [id, bytes] : old) {
            std::vector<uint8_t> expected = bytes;
            // Padding the old row with zeros to the current record size gives the expected result.
            // For tables whose layout did not change this adds nothing, so the same check serves
            // all of them.
            expected.resize(static_cast<std::size_t>(fbdformat::SchemeTable(instance).recordSize), 0);
            EXPECT_EQ(current.at(id), expected) << id;
        }
    }
    const std::vector<uint8_t>& properties6 = version6.Properties().Bytes();
    // Compares the openers' records and not the files: the version-6 reader has already put in the
    // new expression style, so the version byte is the only difference left.
    EXPECT_EQ(DifferingOffsets(version7.Properties().Bytes(), properties6), std::vector<std::size_t>{4});
    EXPECT_EQ(DifferingOffsets(version8.Properties().Bytes(), properties6), std::vector<std::size_t>{4});
    EXPECT_EQ(version7.Properties().GetInt(FbdField::FBDSchemeVersion), 7);
    EXPECT_EQ(version8.Properties().GetInt(FbdField::FBDSchemeVersion), 8);
}

TEST_F(SchemeOpenerV6to8Test, AVersion6CommentLiesInNoBlockAndAnExpressionKeepsEveryFieldItHad) {
    WriteFullScheme(6);
    const CSchemeOpener_v6 version6(Path());
    const CSchemeOpener_v7 version7(version6);

    for (const FbdRecord& comment : version7.Records(fbdformat::FbdCommentKind)) {
        for (const fbdformat::FbdFieldName field :
             {FbdField::FBDLevel, FbdField::FBDOwnerTable, FbdField::FBDOwnerNumber, FbdField::FBDOwnerSection})
            EXPECT_EQ(comment.GetInt(field), 0) << field;
    }
    const OldSchemeRecords::RecordList& old = version6.Records(fbdformat::FbdExpressionKind);
    const OldSchemeRecords::RecordList& expressions = version7.Records(fbdformat::FbdExpressionKind);
    ASSERT_EQ(expressions.size(), std::size(RowIds));
    for (std::size_t i = 0; i < old.size(); ++i) {
        // Ids 3 and 8 must survive; a conversion that counted its rows would give 1 and 2.
        EXPECT_EQ(expressions[i].RecordId(), RowIds[i]);
        for (const fbdformat::FbdFieldName field : {FbdField::FBDText, FbdField::FBDValue, FbdField::FBDTextFont})
            EXPECT_EQ(expressions[i].GetText(field), old[i].GetText(field)) << field;
        for (const fbdformat::FbdFieldName field :
             {FbdField::FBDOwnerNumber, FbdField::FBDValueType, FbdField::FBDFillStyle, FbdField::FBDTextAllign,
              FbdField::FBDRunOrder})
            EXPECT_EQ(expressions[i].GetInt(field), old[i].GetInt(field)) << field;
        EXPECT_EQ(expressions[i].GetFloat(FbdField::FBDLeft), old[i].GetFloat(FbdField::FBDLeft));
        // The pattern is new in version 7, and the conversion leaves it at zero.
        EXPECT_EQ(expressions[i].GetInt(FbdField::FBDVariablePattern), 0);
    }
}

// Version 6 added the expressions and their style, and made every constant one of the dictionary.
TEST_F(SchemeOpenerV6to8Test, AVersion5SchemeGainsTheExpressionStyleAndItsConstantsThePattern1) {
    WriteEveryTable(5);
    const CSchemeOpener_v5 version5(Path());
    const CSchemeOpener_v6 version6(version5);

    const std::vector<uint8_t>& properties5 = version5.Properties().Bytes();
    const std::vector<uint8_t>& properties6 = version6.Properties().Bytes();
    // Version 5 ends at 1624 bytes, so the expression style adds 114.
    ASSERT_EQ(properties6.size(), 1738u);
    // This covers the first 1624 bytes, which both records have. The added tail is checked against
    // a new file's below.
    EXPECT_EQ(DifferingOffsets(properties6, properties5), std::vector<std::size_t>{4});
    EXPECT_EQ(version6.Properties().GetInt(FbdField::FBDSchemeVersion), 6);
    const std::vector<uint8_t> fresh = fbdformat::NewSchemeProperties().Bytes();
    EXPECT_TRUE(std::equal(properties6.begin() + 1624, properties6.end(), fresh.begin() + 1624));

    EXPECT_TRUE(version6.Records(fbdformat::FbdExpressionKind).empty());
    const OldSchemeRecords::RecordList& constants = version6.Records(fbdformat::FbdConstantKind);
    ASSERT_EQ(constants.size(), 2u);
    for (std::size_t i = 0; i < constants.size(); ++i) {
        const std::vector<uint8_t>& before = version5.Records(fbdformat::FbdConstantKind)[i].Bytes();
        // The step to version 6 sets the pattern of each constant element, whatever its old value
        // was.
        EXPECT_EQ(constants[i].GetInt(FbdField::FBDVariablePattern), 1);
        for (const std::size_t offset : DifferingOffsets(constants[i].Bytes(), before))
            EXPECT_TRUE(offset >= 340 && offset < 344) << offset;
    }
    for (const int32_t instance : version5.Tables()) {
        // Constants were compared above. The remaining tables must pass through byte for byte.
        if (instance != fbdformat::FbdConstantKind) {
            EXPECT_EQ(Bytes(version6.Records(instance)), Bytes(version5.Records(instance))) << instance;
        }
    }
}

TEST_F(SchemeOpenerV6to8Test, AVersion5SchemeWithoutElementsGivesOnlyTheProperties) {
    OldFbdSchemeWriter(Path(), 5, 1).Save();
    // Braces again, since parentheses would turn this into a function declaration.
    const CSchemeOpener_v6 version6{CSchemeOpener_v5(Path())};
    for (const int32_t instance : version6.Tables())
        EXPECT_TRUE(version6.Records(instance).empty()) << instance;
    EXPECT_EQ(version6.Properties().GetInt(FbdField::FBDSchemeVersion), 6);
}

} // namespace
} // namespace studio::testing
