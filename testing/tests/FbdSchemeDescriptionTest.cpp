/*
 * Checks that a text description of an FBD scheme turns into the right table store file. Each test
 * hands a description to FbdSchemeDescription::Write, which creates a file in the fixture's
 * temporary folder. The valid files are then opened again through TableStoreDb and their rows
 * compared, either whole against an example file or field by field through FbdRecord. Descriptions
 * with a mistake must end in an FbdSchemeWriter::Error whose text is compared in full.
 */
#include "testing/FbdSchemeDescription.h"

#include "fbdformat/FbdSchemeFile.h"
#include "testing/FbdSchemeWriter.h"
#include "testing/TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using namespace fbdformat;
using testing_peers::FbdSchemeDescription;
using testing_peers::FbdSchemeWriter;

class FbdSchemeDescriptionTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return folder_.File(name); }

    // Every row of every table, for comparing two files.
    static std::map<std::pair<int32_t, int32_t>, std::vector<uint8_t>> Rows(const std::string& path) {
        tablestore::TableStoreDb store(SchemeDefinitions());
        // A fatal ASSERT needs a function returning void, so a file that does not open is reported
        // here as a plain failure, with its path.
        EXPECT_TRUE(store.Open(path)) << path;
        std::map<std::pair<int32_t, int32_t>, std::vector<uint8_t>> rows;
        for (const FbdTableDefinition& definition : FbdTableDefinitions()) {
            const tablestore::TableStoreTable* table = store.OpenTable(SchemeGroup, definition.instance);
            // A table the file lacks adds no rows, so a file without the table and one with an
            // empty table compare equal.
            if (table == nullptr)
                continue;
            for (const int32_t id : table->GetRowIds()) {
                std::vector<uint8_t> row(static_cast<std::size_t>(table->RecordSize()));
                table->ReadRow(id, row);
                // Record ids repeat from table to table, so the key carries the table's instance
                // too: row 1 of two tables gives two entries.
                rows[{definition.instance, id}] = row;
            }
        }
        return rows;
    }

    testing_peers::TemporaryFolder folder_;
};

// Each example has a description, name.dfb.txt, beside a finished name.dfb. Rows are compared
// instead of file bytes, so the two files may differ in how the store arranges them but not in any
// record.
TEST_F(FbdSchemeDescriptionTest, TheExampleSchemesAreWrittenFromTheirDescriptions) {
    for (const char* name : {"demo/Накопление", "demo/Сигнализация", "demo/Оповещение", "messages/Оповещение",
                             "controller/Защита", "oldtarget/Дренаж"}) {
        const std::string base = std::string(EXAMPLES_DIR) + "/" + name;
        std::ifstream in(base + ".dfb.txt", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // Checked after the read on purpose: a file that failed to open leaves its fail bit set,
        // while reading through rdbuf() to the end does not set it. Without this a missing
        // description would look like an empty one.
        ASSERT_TRUE(in) << base;
        // Every round writes to the same path, so Write has to replace the earlier scheme; rows
        // left from it would show up in the comparison.
        FbdSchemeDescription::Write(text.str(), Path("scheme.dfb"));
        EXPECT_EQ(Rows(Path("scheme.dfb")), Rows(base + ".dfb")) << name;
    }
}

TEST_F(FbdSchemeDescriptionTest, RowsAndFieldsAsDescribed) {
    // The comment line and the blank line yield no rows. Text is quoted, with a backslash before
    // an inner quote, and numbers may be decimal, hexadecimal, negative or fractional.
    FbdSchemeDescription::Write(
        "# a pump\n"
        "scheme FBDSchemeType=3\n"
        "\n"
        "FbdElementVariable FBDRunOrder=2 FBDVariableName=\"Уровень \\\"верх\\\"\" FBDLeft=10.5\n"
        "FbdElementVariable RecordID=7 FBDLineColor=0x0BC877\n"
        "FbdElementVariable FBDOwnerTable=-1\n",
        Path("scheme.dfb"));
    tablestore::TableStoreDb store(SchemeDefinitions());
    ASSERT_TRUE(store.Open(Path("scheme.dfb")));
    const tablestore::TableStoreTable* table = store.OpenTable(SchemeGroup, FbdVariableKind);
    // The first row names no RecordID and gets 1, the second asks for 7, and the third goes on
    // from there with 8.
    EXPECT_EQ(table->GetRowIds(), (std::vector<int32_t>{1, 7, 8}));
    // One buffer serves all three reads, so the fields of the first record are checked before row
    // 7 is read into it.
    std::vector<uint8_t> bytes(361);
    ASSERT_TRUE(table->ReadRow(1, bytes));
    const FbdRecord first(SchemeTable(FbdVariableKind), bytes);
    // The backslashes belong to the description's syntax only; the stored name has bare quotes.
    EXPECT_EQ(first.GetText(FbdField::FBDVariableName), "Уровень \"верх\"");
    EXPECT_EQ(first.GetInt(FbdField::FBDRunOrder), 2);
    // 10.5 has an exact binary form, so comparing floats for equality is sound here.
    EXPECT_EQ(first.GetFloat(FbdField::FBDLeft), 10.5f);
    ASSERT_TRUE(table->ReadRow(7, bytes));
    EXPECT_EQ(FbdRecord(SchemeTable(FbdVariableKind), bytes).GetInt(FbdField::FBDLineColor), 0x0BC877);
    ASSERT_TRUE(table->ReadRow(8, bytes));
    EXPECT_EQ(FbdRecord(SchemeTable(FbdVariableKind), bytes).GetInt(FbdField::FBDOwnerTable), -1);
    std::vector<uint8_t> properties(1738);
    // The fields of the scheme line do not go to an element table but to row 1 of FbdProperties.
    ASSERT_TRUE(store.OpenTable(SchemeGroup, FbdProperties)->ReadRow(1, properties));
    EXPECT_EQ(FbdRecord(SchemeTable(FbdProperties), properties).GetInt(FbdField::FBDSchemeType), 3);
}

// The styled line works from its place onward: variable 1 stands before it and stays bare,
// variable 2 and the rows below it start from preset values. Fields written out in a row still win
// over the preset.
TEST_F(FbdSchemeDescriptionTest, RowsAfterStyledStartFromTheirKindsLookButNotItsSize) {
    FbdSchemeDescription::Write("scheme FBDVariableHeight=20\n"
                                "FbdElementVariable RecordID=1\n"
                                "styled\n"
                                "FbdElementVariable RecordID=2 FBDLineColor=5 FBDWidth=90\n"
                                "FbdElementConditionalOp RecordID=1\n"
                                "FbdConnection RecordID=1\n"
                                "FbdConnectionPoint FBDOwnerTable=313 FBDOwnerNumber=1 FBDNumber=1 FBDLeft=7\n",
                                Path("scheme.dfb"));
    tablestore::TableStoreDb store(SchemeDefinitions());
    ASSERT_TRUE(store.Open(Path("scheme.dfb")));
    const auto row = [&store](int32_t instance, int32_t id) {
        const tablestore::TableStoreTable* table = store.OpenTable(SchemeGroup, instance);
        std::vector<uint8_t> bytes(static_cast<std::size_t>(table->RecordSize()));
        EXPECT_TRUE(table->ReadRow(id, bytes));
        return FbdRecord(SchemeTable(instance), bytes);
    };
    // Red sits in the lowest byte, so rgb(119, 200, 11) is 0x77 + 0xC800 + 0x0B0000 = 0x0BC877.
    const auto rgb = [](int32_t r, int32_t g, int32_t b) { return r | (g << 8) | (b << 16); };

    const FbdRecord plain = row(FbdVariableKind, 1);
    EXPECT_EQ(plain.GetInt(FbdField::FBDFillColor), 0);
    EXPECT_EQ(plain.GetText(FbdField::FBDTextFont), "");

    const FbdRecord variable = row(FbdVariableKind, 2);
    // The row's own FBDLineColor=5 replaces the preset colour, while the fields it leaves out are
    // filled in below.
    EXPECT_EQ(variable.GetInt(FbdField::FBDLineColor), 5);
    EXPECT_EQ(variable.GetInt(FbdField::FBDFillColor), rgb(55, 170, 240));
    EXPECT_EQ(variable.GetInt(FbdField::FBDFillStyle), 6);
    EXPECT_EQ(variable.GetInt(FbdField::FBDContLineColor), rgb(119, 200, 11));
    EXPECT_EQ(variable.GetInt(FbdField::FBDTextColor), rgb(255, 255, 255));
    EXPECT_EQ(variable.GetText(FbdField::FBDTextFont), "Arial Cyr");
    EXPECT_EQ(variable.GetInt(FbdField::FBDTextLang), 204);
    EXPECT_EQ(variable.GetInt(FbdField::FBDTextAllign), 1);
    EXPECT_EQ(variable.GetFloat(FbdField::FBDTextHeight), 10.0f);
    EXPECT_EQ(variable.GetFloat(FbdField::FBDWidth), 90.0f);
    // The width is 90 because the row says so. The height is not given and stays 0, even though
    // the scheme line sets FBDVariableHeight=20: a preset never supplies a size.
    EXPECT_EQ(variable.GetFloat(FbdField::FBDHeight), 0.0f);

    const FbdRecord block = row(FbdConditionalOpKind, 1);
    // The look depends on the kind of element: this block has fill style -1 where the variable has
    // 6, and it gets a name font.
    EXPECT_EQ(block.GetInt(FbdField::FBDLineColor), rgb(119, 200, 11));
    EXPECT_EQ(block.GetInt(FbdField::FBDFillStyle), -1);
    EXPECT_EQ(block.GetText(FbdField::FBDNameFont), "Arial Cyr");

    const FbdRecord line = row(FbdConnectionKind, 1);
    EXPECT_EQ(line.GetInt(FbdField::FBDLineColor), rgb(167, 8, 0));
    EXPECT_EQ(line.GetInt(FbdField::FBDLineWidth), 1);
    // Ids are counted per table, so the only connection point, written without a RecordID, is row
    // 1 of its own table.
    EXPECT_EQ(row(FbdConnectionPointKind, 1).GetFloat(FbdField::FBDLeft), 7.0f);
}

TEST_F(FbdSchemeDescriptionTest, FaultsNameTheirLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"scheme FBDSchemeType=1\nFbdNothing FBDText=\"x\"\n", "line 2: no table FbdNothing"},
        {"FbdElementVariable FBDNoSuchField=1\n", "line 1: no field FBDNoSuchField"},
        {"FbdElementVariable FBDVariableName=5\n", "line 1: a value of the wrong kind for FBDVariableName"},
        {"FbdElementVariable FBDRunOrder=five\n", "line 1: not a number: five"},
        {"FbdElementVariable FBDVariableName=\"open\n", "line 1: a text without its closing quote"},
        {"FbdElementVariable RecordID=2\nFbdElementVariable RecordID=2\n", "line 2: record id 2 is taken"},
        {"FbdElementVariable FBDRunOrder\n", "line 1: a field without a value"},
        {"styled FBDLineColor=1\n", "line 1: styled takes no fields"},
    };
    for (const auto& [description, message] : cases) {
        try {
            FbdSchemeDescription::Write(description, Path("bad.dfb"));
            // Reached only when Write accepts the faulty text. Another type of exception is not
            // caught here and would end the loop, leaving the later cases untried.
            ADD_FAILURE() << description;
        } catch (const FbdSchemeWriter::Error& error) {
            EXPECT_EQ(std::string(error.what()), message);
        }
    }
}

} // namespace
