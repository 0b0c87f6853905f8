/*
 * Checks how an old scheme file is brought to the current format on disk, working on real files in
 * the fixture's folder. A typical test writes a scheme, takes its bytes, runs the conversion, then
 * compares the returned outcome, the bytes at the path and the file names left in the folder.
 * Questions and messages go to a scripted message service, so answers must be set before the
 * conversion runs and the shown messages read after it. Versions 6 to 8 convert silently, 3 to 5
 * ask first, and 2 and 10 are refused.
 */
#include "platform/ui/MessageService.h"
#include "platform/win/RegularFile.h"
#include "studio/fbd_storage/FbdSchemeConversion.h"
#include "studio/fbd_storage/tests/OldSchemeFixture.h"

#include <filesystem>
#include <set>

using fbdformat::FbdField;

namespace studio::testing {
namespace {

using Outcome = FbdConversionResult::Outcome;
using fbdformat::FbdRecord;
using testing_peers::OldFbdSchemeWriter;

class SchemeConversionTest : public OldSchemeFixture {
protected:
    // The service is installed by address, which works because members are already built when this
    // body runs. The destructor body clears it before the members are destroyed, so no pointer to
    // a dead object stays behind for the next test.
    SchemeConversionTest() { ui::SetMessageService(&messages); }
    ~SchemeConversionTest() override { ui::SetMessageService(nullptr); }

    // Drops the log lines. A test that checks the log has to build its own conversion with a
    // collecting callback.
    static FbdSchemeConversion Conversion() {
        return FbdSchemeConversion(CFbdTypeConverter(14), [](std::string_view) {});
    }
    // The scheme at the path opens as a current one.
    void ExpectCurrent() const {
        // A fresh builder reads the file again, so the check covers what is on disk and not what
        // the conversion held in memory. Open() has to come before the properties are asked for.
        CFbdSchemeBuilder builder(Path(), true, CFbdTypeConverter(14), [](std::string_view) {});
        EXPECT_NO_THROW(builder.Open());
        EXPECT_EQ(builder.GetSchemeProperties().GetInt(FbdField::FBDSchemeVersion), 9);
    }
    // Lists the whole folder, so a temporary file left by a conversion shows up as an unexpected
    // name. A set makes the comparison independent of the unspecified order of directory entries.
    std::set<std::string> Files() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            names.insert(entry.path().filename().string());
        return names;
    }
    // A file that cannot be read gives the same empty string as an empty file. Tests use this to
    // state that no kept copy exists.
    static std::string FileBytes(const std::string& path) { return win::ReadRegularFile(path).value_or(""); }
    // A file of the version whose properties row holds it, for versions no reader converts.
    void WriteVersion(int32_t version) const {
        // Only the number in the properties row is changed; the file is otherwise what the writer
        // for current schemes makes. That is enough where the conversion stops before reading the
        // tables, as on a refusal or a declined question.
        testing_peers::FbdSchemeWriter writer(Path(), 1);
        FbdRecord properties = fbdformat::NewSchemeProperties();
        properties.SetInt(FbdField::FBDSchemeVersion, version);
        // Overwrites the properties row under its fixed id, and must happen before Save() so that
        // the changed version reaches the file.
        writer.Store()
            .OpenTable(fbdformat::SchemeGroup, fbdformat::FbdProperties)
            ->SetTableRowData(fbdformat::PropertiesRecordId, properties.Bytes());
        writer.Save();
    }

    ui::ScriptedMessageService messages;
};

TEST_F(SchemeConversionTest, FilesOfVersions6To8AreConvertedInPlaceWithoutAQuestionKeepingTheOldFile) {
    for (const int32_t version : {6, 7, 8}) {
        SCOPED_TRACE(version);
        WriteEveryTable(version);
        // Taken before the conversion, which replaces the file at this path; afterwards the old
        // bytes can only be found in the kept copy.
        const std::string old = FileBytes(Path());

        const FbdConversionResult result = Conversion().ConvertOnOpen(Path(), version, true);
        ASSERT_TRUE(result.Converted()) << result.error;
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(FileBytes(Path() + ".old"), old);
        EXPECT_EQ(Files(), (std::set<std::string>{"scheme.dfb", "scheme.dfb.old"}));
        ExpectCurrent();
        // The next pass must start without a kept copy, or a leftover one could satisfy the list
        // of files above.
        std::filesystem::remove(Path() + ".old");
    }
}

TEST_F(SchemeConversionTest, TheOldFileIsKeptOnlyWhenAsked) {
    // The pass without a backup comes first: after the other one a kept copy would already lie in
    // the folder and the check for its absence would fail.
    for (const bool backup : {false, true}) {
        WriteEveryTable(7);
        const std::string old = FileBytes(Path());
        // The second argument is 2 here for a file of version 7 and also 2 below for files of
        // versions 8 and 10, so it is not the version of the file.
        const FbdConversionResult result = Conversion().ConvertOldScheme(Path(), 2, backup);
        ASSERT_TRUE(result.Converted()) << result.error;
        EXPECT_EQ(std::filesystem::exists(Path() + ".old"), backup);
        // Without a backup the expected text is empty because FileBytes() gives "" for a missing
        // file.
        EXPECT_EQ(FileBytes(Path() + ".old"), backup ? old : "");
        ExpectCurrent();
    }
}

// A content that cannot be written whole, as one whose table holds two rows under one id, fails half-way through
// the rows: the old file stays as it was and nothing of the conversion is left.
TEST_F(SchemeConversionTest, AConversionFailingHalfWayLeavesTheOldFileUntouchedAndNoOtherFile) {
    WriteEveryTable(8);
    const std::string old = FileBytes(Path());
    // The records are held in a separate object, so adding a row to them leaves the file itself
    // intact.
    OldSchemeRecords twice = CSchemeOpener_V8(Path()).Content();
    OldSchemeRecords::RecordList& variables = twice.Records(fbdformat::FbdVariableKind);
    variables.push_back(variables.front());

    // The changed records exist only in memory, so they go straight to ReplaceWithCurrent()
    // instead of through a call that reads the path. The backup is asked for, yet the file list
    // below has no kept copy: a failed conversion must not leave one either.
    EXPECT_THROW(Conversion().ReplaceWithCurrent(Path(), twice, true), CFbdSchemeBuilder::Error);
    EXPECT_EQ(FileBytes(Path()), old);
    EXPECT_EQ(Files(), std::set<std::string>{"scheme.dfb"});
}

TEST_F(SchemeConversionTest, AFileThatCannotBeReadIsNotConvertedAndTheFailureSaysWhy) {
    // Comments of version 6 in a file of version 7.
    OldFbdSchemeWriter(Path(), 7, 1, fbdformat::FbdCommentKind).Save();
    {
        // The store gets the version 6 definitions, which decide the layout of the table created
        // below. The writer above left the comment table out, so this is the only one in the file.
        tablestore::TableStoreDb store(fbdformat::OldSchemeDefinitions(6));
        ASSERT_TRUE(store.Open(Path()));
        store.CreateTable(fbdformat::SchemeGroup, fbdformat::SchemeTable(fbdformat::FbdCommentKind).type)->InsertRow();
        ASSERT_TRUE(store.Save());
    }
    const std::string old = FileBytes(Path());

    // A file that cannot be read is reported through the result, with no exception reaching the
    // caller, unlike the writing error that ReplaceWithCurrent() throws in the test before.
    const FbdConversionResult result = Conversion().ConvertOnOpen(Path(), 7, false);
    EXPECT_EQ(result.outcome, Outcome::Failed);
    // The text has to contain the table number, so that a failure can be traced to the table that
    // caused it.
    EXPECT_NE(result.error.find("304"), std::string::npos) << result.error;
    EXPECT_EQ(FileBytes(Path()), old);
    EXPECT_EQ(Files(), std::set<std::string>{"scheme.dfb"});
}

TEST_F(SchemeConversionTest, VersionsNoReaderConvertsAreRefusedWithTheMessageAndTheFileUnchanged) {
    // One version below the oldest that converts and one above the current 9.
    for (const int32_t version : {2, 10}) {
        SCOPED_TRACE(version);
        WriteVersion(version);
        const std::string old = FileBytes(Path());
        // The message list lives as long as the test, so without clearing it the second pass would
        // count two messages.
        messages.shown.clear();

        EXPECT_EQ(Conversion().ConvertOnOpen(Path(), version, true).outcome, Outcome::Refused);
        // Stops the test before the first message is accessed, as indexing an empty list would be
        // undefined.
        ASSERT_EQ(messages.shown.size(), 1u);
        // The whole text is compared, including the space before "не", which the question for
        // versions 3 to 5 does not have.
        EXPECT_EQ(messages.shown[0].text,
                  "Формат файла\n" + Path() + "\n не соответствует текущему.\nПродолжение открытия файла невозможно.");
        EXPECT_EQ(messages.shown[0].caption, "ИСР VELMOR");
        EXPECT_EQ(messages.shown[0].icon, ui::MessageIcon::Exclamation);
        // The refusal does not depend on ConvertOnOpen(): the direct call, which is not told the
        // version, gives the same outcome.
        EXPECT_EQ(Conversion().ConvertOldScheme(Path(), 2, true).outcome, Outcome::Refused);
        EXPECT_EQ(FileBytes(Path()), old);
        EXPECT_EQ(Files(), std::set<std::string>{"scheme.dfb"});
    }
}

TEST_F(SchemeConversionTest, FilesOfVersions3To5AreConvertedOnlyWhenTheUserAgrees) {
    struct Asked {
        int32_t version;
        std::string question;
    };
    // The questions are compared exactly, spaces included: version 3 has one space before
    // "версии", versions 4 and 5 have two. The target they name is version 5 or 7, while an agreed
    // conversion ends with version 9 in the file.
    const std::string head = "Формат файла\n" + Path() + "\nне соответствует текущему.\n";
    for (const Asked& asked :
         {Asked{3, head + "Данный файл версии 3 (ФБД 2.0).\nПреобразовать в новый формат версии 5 (ИСР VELMOR 2.0) ?"},
          Asked{4, head + "Данный файл  версии 4 (ФБД 2.0).\nПреобразовать в новый формат версии 5 (ИСР VELMOR 2.0) ?"},
          Asked{5,
                head + "Данный файл  версии 5 (ФБД 2.0).\nПреобразовать в новый формат версии 7 (ИСР VELMOR 2.2) ?"}}) {
        SCOPED_TRACE(asked.version);
        WriteVersion(asked.version);
        const std::string old = FileBytes(Path());
        messages.shown.clear();
        // Assigned anew in each pass, so every question finds its own answer whether or not the
        // service uses answers up.
        messages.answers = {ui::MessageAnswer::No};

        EXPECT_EQ(Conversion().ConvertOnOpen(Path(), asked.version, true).outcome, Outcome::Declined);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, asked.question);
        EXPECT_EQ(messages.shown[0].caption, "ИСР VELMOR");
        EXPECT_EQ(messages.shown[0].icon, ui::MessageIcon::Question);
        EXPECT_EQ(FileBytes(Path()), old);
        EXPECT_EQ(Files(), std::set<std::string>{"scheme.dfb"});
    }
}

TEST_F(SchemeConversionTest, FilesOfVersions4And5AreConvertedWhenTheUserAgrees) {
    for (const int32_t version : {4, 5}) {
        SCOPED_TRACE(version);
        // Agreeing makes the conversion read the tables, so real files of the old version are
        // needed here, not ones with a changed version number. Version 3 has its own fixture
        // below, because its constant also needs a new name.
        WriteEveryTable(version);
        messages.shown.clear();
        messages.answers = {ui::MessageAnswer::Yes};

        const FbdConversionResult result = Conversion().ConvertOnOpen(Path(), version, true);
        ASSERT_TRUE(result.Converted()) << result.error;
        EXPECT_EQ(messages.shown.size(), 1u);
        ExpectCurrent();
        std::filesystem::remove(Path() + ".old");
    }
}

// The document's open: a current file is opened as it is, an older one converted first and then opened.
TEST_F(SchemeConversionTest, OpeningConvertsAnOlderFileFirstAndLeavesACurrentOneAsItIs) {
    for (const int32_t version : {9, 7}) {
        SCOPED_TRACE(version);
        if (version == 9) {
            testing_peers::FbdSchemeWriter writer(Path(), 1);
            writer.AddElement(fbdformat::FbdVariableKind, 1, [](FbdRecord&) {});
            writer.Save();
        } else {
            OldFbdSchemeWriter writer(Path(), version, 1);
            writer.AddElement(fbdformat::FbdVariableKind, 1, [](FbdRecord&) {});
            writer.Save();
        }
        const std::string old = FileBytes(Path());
        // The builder is made while the file is still old and is opened only inside OpenScheme(),
        // after any conversion. The element count below shows that it then holds the converted
        // content.
        CFbdSchemeBuilder builder(Path(), false, CFbdTypeConverter(14), [](std::string_view) {});

        const FbdConversionResult result = Conversion().OpenScheme(builder, Path(), true);
        EXPECT_EQ(result.outcome, version == 9 ? Outcome::Current : Outcome::Converted);
        EXPECT_EQ(builder.GetElementMap().size(), 1u);
        EXPECT_EQ(builder.GetSchemeProperties().GetInt(FbdField::FBDSchemeVersion), 9);
        // Both directions are checked: the bytes must be the same for version 9 and must differ
        // for version 7.
        EXPECT_EQ(FileBytes(Path()) == old, version == 9);
        // For version 9 there is no kept copy; removing a file that does not exist just returns
        // false.
        std::filesystem::remove(Path() + ".old");
    }
    EXPECT_TRUE(messages.shown.empty());
    std::filesystem::remove(Path());
    CFbdSchemeBuilder missing(Path(), false, CFbdTypeConverter(14), [](std::string_view) {});
    // A missing file comes out as an exception and not as an outcome of the conversion.
    EXPECT_THROW(Conversion().OpenScheme(missing, Path(), true), CFbdSchemeBuilder::FileNotFound);
}

// What opening the converted file would repair is repaired in it, and noted in the FBD log once.
TEST_F(SchemeConversionTest, TheConvertedFileHoldsWhatOpeningItKeeps) {
    {
        OldFbdSchemeWriter writer(Path(), 8, 1);
        const int32_t variable = writer.AddElement(fbdformat::FbdVariableKind, 1, [](FbdRecord&) {});
        // The variable is the only element in the file, so the end of the line at constant 7 leads
        // nowhere and the line has to be dropped.
        writer.AddLine(fbdformat::FbdConstantKind, 7, 1, fbdformat::FbdVariableKind, variable, 1);
        writer.Save();
    }
    std::vector<std::string> log;
    // The callback holds the log by reference, so the log is declared first and outlives the
    // conversion.
    const FbdSchemeConversion conversion(CFbdTypeConverter(14), [&](std::string_view line) { log.emplace_back(line); });
    ASSERT_TRUE(conversion.ConvertOldScheme(Path(), 2, false).Converted());

    EXPECT_EQ(log, std::vector<std::string>{"Линия 1 соединяет несуществующие элементы - удалена."});
    // The file is read through the plain store, because a builder would repair it on opening and
    // hide a line that the conversion had left in.
    tablestore::TableStoreDb store;
    ASSERT_TRUE(store.Open(Path()));
    EXPECT_TRUE(store.OpenTable(fbdformat::SchemeGroup, fbdformat::FbdConnectionKind)->GetRowIds().empty());
    EXPECT_EQ(store.OpenTable(fbdformat::SchemeGroup, fbdformat::FbdVariableKind)->GetRowIds().size(), 1u);
}

// A version-3 scheme whose constant's name is no identifier: converting it asks for a new name.
class Version3ConversionTest : public SchemeConversionTest {
protected:
    void WriteVersion3() const {
        OldFbdSchemeWriter writer(Path(), 3, 1);
        // The name "10" starts with a digit, which is what makes the conversion ask for another
        // one.
        writer.AddElement(fbdformat::FbdConstantKind, 1, [](FbdRecord& record) {
            record.SetText(FbdField::FBDText, "10");
            record.SetInt(FbdField::FBDValueType, 2);
            record.SetText(FbdField::FBDValue, "10");
        });
        writer.Save();
    }
};

TEST_F(Version3ConversionTest, AVersion3FileIsConvertedWithItsConstantRenamedAndTheOldFileKept) {
    WriteVersion3();
    const std::string old = FileBytes(Path());
    messages.answers = {ui::MessageAnswer::Yes};
    // Two scripts are needed: one answers the question whether to convert, the other the later
    // request for a new name.
    messages.nameReplaceAnswers = {{ui::NameReplaceChoice::Replace, "Десять"}};

    const FbdConversionResult result = Conversion().ConvertOnOpen(Path(), 3, true);
    ASSERT_TRUE(result.Converted()) << result.error;
    EXPECT_EQ(messages.nameReplaceAsked.size(), 1u);
    EXPECT_EQ(FileBytes(Path() + ".old"), old);
    ExpectCurrent();
    CFbdSchemeBuilder builder(Path(), true, CFbdTypeConverter(14), [](std::string_view) {});
    builder.Open();
    ASSERT_EQ(builder.GetElementMap().size(), 1u);
    tablestore::TableStoreDb store;
    ASSERT_TRUE(store.Open(Path()));
    // The row is read into a buffer of exactly the current record size, and the record below then
    // interprets these bytes by the current table layout.
    std::vector<uint8_t> bytes(static_cast<std::size_t>(fbdformat::SchemeTable(fbdformat::FbdConstantKind).recordSize));
    store.OpenTable(fbdformat::SchemeGroup, fbdformat::FbdConstantKind)->ReadRow(1, bytes);
    const FbdRecord constant(fbdformat::SchemeTable(fbdformat::FbdConstantKind), bytes);
    EXPECT_EQ(constant.GetText(FbdField::FBDText), "Десять");
    EXPECT_EQ(constant.GetInt(FbdField::FBDVariablePattern), 1);
}

TEST_F(Version3ConversionTest, BreakingOffTheRenamingLeavesTheFileUnchanged) {
    WriteVersion3();
    const std::string old = FileBytes(Path());
    messages.answers = {ui::MessageAnswer::Yes};
    // The user has already agreed to convert, but cancelling the renaming still ends as Declined,
    // like a plain No, and leaves no kept copy although one was asked for.
    messages.nameReplaceAnswers = {{ui::NameReplaceChoice::Cancel, ""}};

    EXPECT_EQ(Conversion().ConvertOnOpen(Path(), 3, true).outcome, Outcome::Declined);
    EXPECT_EQ(FileBytes(Path()), old);
    EXPECT_EQ(Files(), std::set<std::string>{"scheme.dfb"});
}

} // namespace
} // namespace studio::testing
