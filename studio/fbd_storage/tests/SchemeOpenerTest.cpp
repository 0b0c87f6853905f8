/*
 * Checks the readers of scheme versions 6, 7 and 8 and the current file that is written from what
 * they read. A reader turns a file into content in memory; a builder made from that content, or
 * from the reader itself, writes the current file when saved. Version 6 content goes up step by
 * step, each later reader being built from the one before. The tests mostly compare stored rows
 * byte by byte under their ids, so a moved field, a lost row or a changed id shows up. Refusals
 * are described in a table and run against each reader.
 */
#include "fbdformat/FbdSchemeTablesV6.h"
#include "studio/fbd_storage/CSchemeOpener_V8.h"
#include "studio/fbd_storage/CSchemeOpener_v6.h"
#include "studio/fbd_storage/CSchemeOpener_v7.h"
#include "studio/fbd_storage/tests/SchemeV6to8Fixture.h"
#include "studio/fbd_storage/tests/SchemeBuilderFixture.h"

#include <functional>

namespace studio::testing {
namespace {

using fbdformat::FbdRecord;
using testing_peers::FbdSchemeWriterV6to8;

// The content the reader of the version makes of the file.
FbdSchemeContent ReadAs(int32_t version, const std::string& path) {
    // The result is returned by value, so it stays usable after the temporary reader is gone. Any
    // number other than 6 or 7 goes to the version 8 reader, which refuses a file that is not its
    // own.
    switch (version) {
    case 6:
        return CSchemeOpener_v6(path).Content();
    case 7:
        return CSchemeOpener_v7(path).Content();
    default:
        return CSchemeOpener_V8(path).Content();
    }
}

class SchemeOpenerTest : public SchemeBuilderFixture {
protected:
    // The old file lies beside the current one at Path(), so both can be read and compared after
    // the conversion.
    std::string OldPath() const { return (folder.Path() / "old.dfb").string(); }
    // The returned builder has not been saved; a caller must call Save() and check its result
    // before reading the file.
    CFbdSchemeBuilder WriteCurrent(const FbdSchemeContent& content) const {
        return CFbdSchemeBuilder(Path(), content, CFbdTypeConverter(KnownPlatform), [](std::string_view) {});
    }
};

TEST_F(SchemeOpenerTest, AVersion8FileBecomesTheSameRowsUnderTheSameIdsInACurrentFile) {
    WriteFullScheme(OldPath(), 8);
    const CSchemeOpener_V8 old(OldPath());
    // Here the builder takes the reader itself, while WriteCurrent() passes only its content, so
    // both ways of building are covered.
    CFbdSchemeBuilder builder(Path(), old, CFbdTypeConverter(KnownPlatform), [](std::string_view) {});
    ASSERT_TRUE(builder.Save());

    for (const int32_t instance : ContentTables) {
        const auto rows = StoredRows(Path(), instance);
        EXPECT_EQ(rows, StoredRows(OldPath(), instance)) << instance;
        // Equal rows alone would also hold for two empty tables; the count proves that the rows
        // were really there.
        EXPECT_EQ(rows.size(), std::size(OldRowIds)) << instance;
    }
    // Only the version and the expression style, which files of version 8 could not choose, differ.
    const std::vector<uint8_t> properties = StoredProperties(Path());
    EXPECT_EQ(FbdRecord(fbdformat::SchemeTable(fbdformat::FbdProperties), properties).GetInt("FBDSchemeVersion"), 9);
    // Offset 4 is where the version starts. Going from 8 to 9 changes only its lowest byte, which
    // is stored first, so no other offset before the expression style may differ.
    for (const std::size_t offset : DifferingOffsets(properties, StoredProperties(OldPath())))
        EXPECT_TRUE(offset == 4 || offset >= ExpressionStyleOffset()) << offset;
    // The bytes from the expression style to the end of the record must be those of a new file,
    // whatever the old file held there.
    const std::vector<uint8_t> fresh = fbdformat::NewSchemeProperties().Bytes();
    EXPECT_TRUE(std::equal(properties.begin() + static_cast<std::ptrdiff_t>(ExpressionStyleOffset()), properties.end(),
                           fresh.begin() + static_cast<std::ptrdiff_t>(ExpressionStyleOffset())));
}

TEST_F(SchemeOpenerTest, TheCurrentFileHasEveryTableButTheBreakpointsAndOpensAsAnyOther) {
    WriteFullScheme(OldPath(), 8);
    ASSERT_TRUE(WriteCurrent(CSchemeOpener_V8(OldPath()).Content()).Save());

    const auto store = Stored();
    int32_t tables = 0;
    // OpenTable() gives null for a table the file does not have, so the sum counts the tables that
    // are present.
    for (const fbdformat::FbdTableDefinition& table : fbdformat::FbdTableDefinitions())
        tables += store->OpenTable(fbdformat::SchemeGroup, table.instance) != nullptr ? 1 : 0;
    EXPECT_EQ(tables, 23);
    EXPECT_EQ(store->OpenTable(fbdformat::SchemeGroup, fbdformat::FbdBreakPointKind), nullptr);
    EXPECT_NO_THROW(OpenBuilder());
}

TEST_F(SchemeOpenerTest, AnEmptyVersion8FileGivesOnlyThePropertiesRow) {
    FbdSchemeWriterV6to8(OldPath(), 8).Save();
    ASSERT_TRUE(WriteCurrent(CSchemeOpener_V8(OldPath()).Content()).Save());

    EXPECT_EQ(StoredIds(fbdformat::FbdProperties), std::vector<int32_t>{1});
    // The tables are there but hold no rows; no default elements may be added.
    for (const int32_t instance : ContentTables)
        EXPECT_EQ(StoredIds(instance), std::vector<int32_t>{}) << instance;
}

TEST_F(SchemeOpenerTest, ACommentIsWrittenFieldByFieldAndLosesWhatLiesBeyondItsTexts) {
    WriteFullScheme(OldPath(), 8);
    {
        // A text whose field holds bytes after its terminating zero, as a file of an older editor may.
        tablestore::TableStoreDb store;
        // The old file is changed through the store, since a writer that sets the text as a field
        // would not put bytes behind its end.
        ASSERT_TRUE(store.Open(OldPath()));
        tablestore::TableStoreTable* comments = store.OpenTable(fbdformat::SchemeGroup, fbdformat::FbdCommentKind);
        std::vector<uint8_t> bytes(static_cast<std::size_t>(comments->RecordSize()));
        comments->ReadRow(OldRowIds[0], bytes);
        const fbdformat::FbdFieldDefinition* text =
            fbdformat::SchemeTable(fbdformat::FbdCommentKind).FindField("FBDText");
        // Clears the whole field first and then sets bytes 0, 2 and 3. Byte 1 stays zero and ends
        // the text, so "A" is the text and "xy" lies behind it.
        const auto at = bytes.begin() + text->offset;
        std::fill(at, at + text->size, 0);
        at[0] = 'A';
        at[2] = 'x';
        at[3] = 'y';
        // Puts the changed bytes back under the same id, so the row can be found by that id in
        // both files later.
        comments->SetTableRowData(OldRowIds[0], bytes);
        ASSERT_TRUE(store.Save());
    }
    ASSERT_TRUE(WriteCurrent(CSchemeOpener_V8(OldPath()).Content()).Save());

    const FbdRecord old(fbdformat::SchemeTable(fbdformat::FbdCommentKind),
                        StoredRows(OldPath(), fbdformat::FbdCommentKind).at(OldRowIds[0]));
    const std::vector<uint8_t> written = StoredRows(Path(), fbdformat::FbdCommentKind).at(OldRowIds[0]);
    const auto text = static_cast<std::size_t>(old.Table().FindField("FBDText")->offset);
    // Exactly the two bytes behind the terminating zero differ, as they are written as zero. A
    // difference anywhere else would mean that the field by field copy lost or moved something.
    EXPECT_EQ(DifferingOffsets(written, old.Bytes()), (std::vector<std::size_t>{text + 2, text + 3}));
    EXPECT_EQ(FbdRecord(old.Table(), written).GetText("FBDText"), "A");
}

// What every reader of an older version refuses, and how.
struct RefusalCase {
    // Also used as part of the file name, so it has to be unique in the list and valid as a name
    // on disk.
    const char* name;
    // Prepares the file at the path, or leaves it out when its absence is the case.
    std::function<void(const std::string& path, int32_t version)> write;
    // Runs the reader through the given function and checks the exception, including what it
    // carries where that matters.
    std::function<void(const std::function<void()>& read, const std::string& path, int32_t version)> check;
};

const RefusalCase RefusalCases[] = {
    {"another version",
     [](const std::string& path, int32_t version) {
         // Picks a neighbouring version that the writer can make: 6 gives 7, 7 gives 8, and 8 goes
         // back to 7. The check below uses the same expression, so both have to be changed
         // together.
         FbdSchemeWriterV6to8(path, version == 8 ? 7 : version + 1).Save();
     },
     [](const std::function<void()>& read, const std::string&, int32_t version) {
         try {
             // A plain expectation of the exception type could not look at the version it carries,
             // so the exception is caught here, and getting past the call counts as a failure.
             read();
             ADD_FAILURE() << "read";
         } catch (const CFbdSchemeBuilder::FileVersionError& error) {
             EXPECT_EQ(error.Version(), version == 8 ? 7 : version + 1);
         }
     }},
    {"no properties table",
     [](const std::string& path, int32_t version) {
         // The last argument lists the tables that the writer leaves out.
         FbdSchemeWriterV6to8(path, version, {fbdformat::FbdProperties}).Save();
     },
     [](const std::function<void()>& read, const std::string&, int32_t) {
         EXPECT_THROW(read(), CFbdSchemeBuilder::FileFormatError);
     }},
    {"no file", [](const std::string&, int32_t) {},
     [](const std::function<void()>& read, const std::string& path, int32_t) {
         try {
             read();
             ADD_FAILURE() << "read";
         } catch (const CFbdSchemeBuilder::FileNotFound& error) {
             // The exception must name the path that was asked for, so a caller can tell the user
             // which file is missing.
             EXPECT_EQ(error.FileName(), path);
         }
     }},
    {"a table in the layout of another version",
     [](const std::string& path, int32_t version) {
         // Comments of version 6 stored in a file of version 7 or 8, and current ones in a file of version 6.
         tablestore::TableStoreDb store(version == 6 ? fbdformat::SchemeDefinitions()
                                                     : fbdformat::SchemeDefinitionsV6());
         // The comment table is left out here so that the store, which was given the definitions
         // of the other layout, can create it in that layout.
         FbdSchemeWriterV6to8(path, version, {fbdformat::FbdCommentKind}).Save();
         ASSERT_TRUE(store.Open(path));
         tablestore::TableStoreTable* comments =
             store.CreateTable(fbdformat::SchemeGroup, fbdformat::SchemeTable(fbdformat::FbdCommentKind).type);
         // A failed assertion leaves only this function, and the check of the case still runs
         // afterwards.
         ASSERT_NE(comments, nullptr);
         comments->InsertRow();
         ASSERT_TRUE(store.Save());
     },
     [](const std::function<void()>& read, const std::string&, int32_t) {
         EXPECT_THROW(read(), FbdSchemeContent::TableError);
     }},
};

TEST_F(SchemeOpenerTest, EachReaderRefusesWhatIsNotAFileOfItsVersion) {
    for (const int32_t version : {6, 7, 8}) {
        for (const RefusalCase& refusal : RefusalCases) {
            SCOPED_TRACE(std::string(refusal.name) + ", version " + std::to_string(version));
            // Version and case together give each file its own name, such as "6no file", so no
            // case can find a file written by another.
            const std::string path = (folder.Path() / (std::to_string(version) + refusal.name)).string();
            refusal.write(path, version);
            // The content is thrown away; only the exception matters.
            refusal.check([&] { ReadAs(version, path); }, path, version);
        }
    }
}

TEST_F(SchemeOpenerTest, EachReaderTakesAMissingTableForAnEmptyOne) {
    for (const int32_t version : {6, 7, 8}) {
        const std::string path = (folder.Path() / std::to_string(version)).string();
        FbdSchemeWriterV6to8 writer(path, version, {fbdformat::FbdBreakKind, fbdformat::FbdExpressionKind});
        // One filled row in a table that is present shows that the reader did read the file and
        // did not just return empty lists.
        writer.Add(fbdformat::FbdVariableKind, [](FbdRecord& record) { FillEveryField(record, 1); });
        writer.Save();
        const FbdSchemeContent content = ReadAs(version, path);
        EXPECT_TRUE(content.Rows(fbdformat::FbdBreakKind).empty()) << version;
        EXPECT_TRUE(content.Rows(fbdformat::FbdExpressionKind).empty()) << version;
        EXPECT_EQ(content.Rows(fbdformat::FbdVariableKind).size(), 1u) << version;
    }
}

TEST_F(SchemeOpenerTest, EachReaderGivesTheExpressionStyleOfANewFileAndKeepsEveryOtherLook) {
    for (const int32_t version : {6, 7, 8}) {
        const std::string path = (folder.Path() / std::to_string(version)).string();
        WriteFullScheme(path, version);
        const FbdRecord properties = ReadAs(version, path).Properties();
        // These three values are the expression style of a new file; the two looks checked after
        // them must come through from the old file.
        EXPECT_EQ(properties.GetInt("FBDExpressionLineColor"), 0x011A17) << version;
        EXPECT_EQ(properties.GetText("FBDExpressionTextFont"), "Arial Cyr") << version;
        EXPECT_EQ(properties.GetFloat("FBDExpressionTextHeight"), 10.0f) << version;
        EXPECT_EQ(properties.GetInt("FBDFunctionLineColor"), 0x010203) << version;
        EXPECT_EQ(properties.GetText("FBDCommentTextFont"), "Courier New Cyr") << version;
        // Reading keeps the version of the file. The number is raised only by a later reader built
        // from this one, or when the current file is written.
        EXPECT_EQ(properties.GetInt("FBDSchemeVersion"), version);
    }
}

// Comments gain the fields that place them in a block, expressions their pattern code, all zero; nothing else
// changes but the version, and no row changes its id.
TEST_F(SchemeOpenerTest, AVersion6FileReachesTheCurrentFormatWithEveryRowItsCommentsAndExpressionsLengthened) {
    WriteFullScheme(OldPath(), 6);
    // The steps are kept in separate variables because the properties of each one are compared
    // further down.
    const CSchemeOpener_v6 version6(OldPath());
    const CSchemeOpener_v7 version7(version6);
    const CSchemeOpener_V8 version8(version7);
    ASSERT_TRUE(WriteCurrent(version8.Content()).Save());

    for (const int32_t instance : ContentTables) {
        SCOPED_TRACE(instance);
        const auto old = StoredRows(OldPath(), instance);
        const auto current = StoredRows(Path(), instance);
        ASSERT_EQ(current.size(), old.size());
        // How much longer a current record is than one of version 6. It is 0 for a table whose
        // layout has the same length, and its rows must then be identical.
        const std::size_t added = static_cast<std::size_t>(fbdformat::SchemeTable(instance).recordSize -
                                                           fbdformat::SchemeTableV6(instance).recordSize);
        for (const auto& [id, bytes] : old) {
            std::vector<uint8_t> expected = bytes;
            // The old bytes stay in front and the added ones are zero, which holds only if new
            // fields are appended at the end of the record.
            expected.resize(bytes.size() + added, 0);
            // Together with the equal row counts, finding each old id here proves that the current
            // table has no other ids. An id that is missing makes at() throw and fails the test.
            EXPECT_EQ(current.at(id), expected) << id;
        }
    }
    const std::vector<uint8_t> properties6 = version6.Content().Properties().Bytes();
    // The version is the only difference, and 6, 7 and 8 differ just in its lowest byte. The
    // expression style does not show up, because the version 6 reader has already filled it in.
    EXPECT_EQ(DifferingOffsets(version7.Content().Properties().Bytes(), properties6), std::vector<std::size_t>{4});
    EXPECT_EQ(DifferingOffsets(version8.Content().Properties().Bytes(), properties6), std::vector<std::size_t>{4});
    EXPECT_EQ(version7.Content().Properties().GetInt("FBDSchemeVersion"), 7);
    EXPECT_EQ(version8.Content().Properties().GetInt("FBDSchemeVersion"), 8);
}

TEST_F(SchemeOpenerTest, AVersion6CommentLiesInNoBlockAndAnExpressionKeepsEveryFieldItHad) {
    WriteFullScheme(OldPath(), 6);
    const CSchemeOpener_v6 version6(OldPath());
    const CSchemeOpener_v7 version7(version6);

    // Refers to rows inside the version 7 reader, so that reader has to stay alive while they are
    // used.
    const std::vector<FbdRecord>& comments = version7.Content().Rows(fbdformat::FbdCommentKind);
    ASSERT_EQ(comments.size(), std::size(OldRowIds));
    for (const FbdRecord& comment : comments) {
        for (const char* field : {"FBDLevel", "FBDOwnerTable", "FBDOwnerNumber", "FBDOwnerSection"})
            EXPECT_EQ(comment.GetInt(field), 0) << field;
    }
    const std::vector<FbdRecord>& old = version6.Content().Rows(fbdformat::FbdExpressionKind);
    const std::vector<FbdRecord>& expressions = version7.Content().Rows(fbdformat::FbdExpressionKind);
    ASSERT_EQ(expressions.size(), old.size());
    for (std::size_t i = 0; i < old.size(); ++i) {
        // Rows are paired by position; the equal ids prove that the pairs belong together and that
        // the order was kept.
        EXPECT_EQ(expressions[i].RecordId(), old[i].RecordId());
        for (const char* field : {"FBDText", "FBDValue", "FBDTextFont"})
            EXPECT_EQ(expressions[i].GetText(field), old[i].GetText(field)) << field;
        for (const char* field : {"FBDOwnerNumber", "FBDValueType", "FBDFillStyle", "FBDTextAllign", "FBDRunOrder"})
            EXPECT_EQ(expressions[i].GetInt(field), old[i].GetInt(field)) << field;
        // Exact comparison is right for these floats, as the value is carried over and not
        // calculated.
        EXPECT_EQ(expressions[i].GetFloat("FBDLeft"), old[i].GetFloat("FBDLeft"));
        EXPECT_EQ(expressions[i].GetInt("FBDVariablePattern"), 0);
    }
}

} // namespace
} // namespace studio::testing
