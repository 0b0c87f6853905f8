#include "fbdformat/FbdSchemeTablesV6.h"
#include "platform/ui/MessageService.h"
#include "platform/win/RegularFile.h"
#include "studio/fbd_storage/FbdSchemeConversion.h"
#include "studio/fbd_storage/tests/SchemeV6to8Fixture.h"
#include "studio/fbd_storage/tests/SchemeBuilderFixture.h"

#include <filesystem>
#include <set>

namespace studio::testing {
namespace {

using Outcome = FbdConversionResult::Outcome;
using fbdformat::FbdRecord;
using testing_peers::FbdSchemeWriterV6to8;

class SchemeConversionTest : public SchemeBuilderFixture {
protected:
    SchemeConversionTest() { ui::SetMessageService(&messages); }
    ~SchemeConversionTest() override { ui::SetMessageService(nullptr); }

    FbdSchemeConversion Conversion() {
        return FbdSchemeConversion(CFbdTypeConverter(KnownPlatform),
                                   [this](std::string_view line) { log.emplace_back(line); });
    }
    std::set<std::string> Files() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            names.insert(entry.path().filename().string());
        return names;
    }
    std::string Bytes(const std::string& path) const { return win::ReadRegularFile(path).value_or(""); }
    // A file of the version whose properties row holds it, for versions no reader converts.
    void WriteVersion(int32_t version) const {
        FbdSchemeWriterV6to8 writer(Path(), 8);
        writer.SetProperties([&](FbdRecord& properties) { properties.SetInt("FBDSchemeVersion", version); });
        writer.Save();
    }

    ui::ScriptedMessageService messages;
};

TEST_F(SchemeConversionTest, FilesOfVersions6To8AreConvertedInPlaceWithoutAQuestionKeepingTheOldFile) {
    for (const int32_t version : {6, 7, 8}) {
        SCOPED_TRACE(version);
        WriteFullScheme(Path(), version);
        const std::string old = Bytes(Path());

        const FbdConversionResult result = Conversion().ConvertOnOpen(Path(), version, true);
        ASSERT_TRUE(result.Converted()) << result.error;
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(Bytes(Path() + ".old"), old);
        EXPECT_EQ(Files(), (std::set<std::string>{"scheme.dfb", "scheme.dfb.old"}));
        EXPECT_NO_THROW(OpenBuilder());
        EXPECT_EQ(StoredRecord(fbdformat::FbdProperties, 1).GetInt("FBDSchemeVersion"), 9);
        std::filesystem::remove(Path() + ".old");
    }
}

TEST_F(SchemeConversionTest, TheOldFileIsKeptOnlyWhenAsked) {
    for (const bool backup : {false, true}) {
        WriteFullScheme(Path(), 7);
        const std::string old = Bytes(Path());
        const FbdConversionResult result = Conversion().ConvertOldScheme(Path(), 2, backup);
        ASSERT_TRUE(result.Converted()) << result.error;
        EXPECT_EQ(std::filesystem::exists(Path() + ".old"), backup);
        EXPECT_EQ(Bytes(Path() + ".old"), backup ? old : "");
        EXPECT_NO_THROW(OpenBuilder());
    }
}

// A content that cannot be written whole, as one whose table holds two rows under one id, fails half-way through
// the rows: the old file stays as it was and nothing of the conversion is left.
TEST_F(SchemeConversionTest, AConversionFailingHalfWayLeavesTheOldFileUntouchedAndNoOtherFile) {
    WriteFullScheme(Path(), 8);
    const std::string old = Bytes(Path());
    const CSchemeOpener_V8 read(Path());
    FbdSchemeContent twice = read.Content();
    std::vector<FbdRecord>& variables = twice.Rows(fbdformat::FbdVariableKind);
    variables.push_back(variables.front());

    EXPECT_THROW(Conversion().ReplaceWithCurrent(Path(), twice, true), CFbdSchemeBuilder::Error);
    EXPECT_EQ(Bytes(Path()), old);
    EXPECT_EQ(Files(), std::set<std::string>{"scheme.dfb"});
}

TEST_F(SchemeConversionTest, AFileThatCannotBeReadIsNotConvertedAndTheFailureSaysWhy) {
    // Comments of version 6 in a file of version 7.
    FbdSchemeWriterV6to8(Path(), 7, {fbdformat::FbdCommentKind}).Save();
    {
        tablestore::TableStoreDb store(fbdformat::SchemeDefinitionsV6());
        ASSERT_TRUE(store.Open(Path()));
        store.CreateTable(fbdformat::SchemeGroup, fbdformat::SchemeTable(fbdformat::FbdCommentKind).type)->InsertRow();
        ASSERT_TRUE(store.Save());
    }
    const std::string old = Bytes(Path());

    const FbdConversionResult result = Conversion().ConvertOnOpen(Path(), 7, false);
    EXPECT_EQ(result.outcome, Outcome::Failed);
    EXPECT_NE(result.error.find("304"), std::string::npos) << result.error;
    EXPECT_EQ(Bytes(Path()), old);
    EXPECT_EQ(Files(), std::set<std::string>{"scheme.dfb"});
}

TEST_F(SchemeConversionTest, VersionsNoReaderConvertsAreRefusedWithTheMessageAndTheFileUnchanged) {
    for (const int32_t version : {2, 10}) {
        SCOPED_TRACE(version);
        WriteVersion(version);
        const std::string old = Bytes(Path());
        messages.shown.clear();

        EXPECT_EQ(Conversion().ConvertOnOpen(Path(), version, true).outcome, Outcome::Refused);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text,
                  "Формат файла\n" + Path() + "\n не соответствует текущему.\nПродолжение открытия файла невозможно.");
        EXPECT_EQ(messages.shown[0].caption, "ИСР VELMOR");
        EXPECT_EQ(messages.shown[0].icon, ui::MessageIcon::Exclamation);
        EXPECT_EQ(Conversion().ConvertOldScheme(Path(), 2, true).outcome, Outcome::Refused);
        EXPECT_EQ(Bytes(Path()), old);
        EXPECT_EQ(Files(), std::set<std::string>{"scheme.dfb"});
    }
}

TEST_F(SchemeConversionTest, FilesOfVersions3To5AreConvertedOnlyWhenTheUserAgrees) {
    struct Asked {
        int32_t version;
        std::string question;
    };
    const std::string head = "Формат файла\n" + Path() + "\nне соответствует текущему.\n";
    for (const Asked& asked :
         {Asked{3, head + "Данный файл версии 3 (ФБД 2.0).\nПреобразовать в новый формат версии 5 (ИСР VELMOR 2.0) ?"},
          Asked{4, head + "Данный файл  версии 4 (ФБД 2.0).\nПреобразовать в новый формат версии 5 (ИСР VELMOR 2.0) ?"},
          Asked{5,
                head + "Данный файл  версии 5 (ФБД 2.0).\nПреобразовать в новый формат версии 7 (ИСР VELMOR 2.2) ?"}}) {
        SCOPED_TRACE(asked.version);
        WriteVersion(asked.version);
        const std::string old = Bytes(Path());
        messages.shown.clear();
        messages.answers = {ui::MessageAnswer::No};

        EXPECT_EQ(Conversion().ConvertOnOpen(Path(), asked.version, true).outcome, Outcome::Declined);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, asked.question);
        EXPECT_EQ(messages.shown[0].caption, "ИСР VELMOR");
        EXPECT_EQ(messages.shown[0].icon, ui::MessageIcon::Question);
        EXPECT_EQ(Bytes(Path()), old);
        EXPECT_EQ(Files(), std::set<std::string>{"scheme.dfb"});
    }
}

} // namespace
} // namespace studio::testing
