/*
 * Pins down what a new scheme file contains. The first test compares the properties record with
 * literal values at literal byte offsets, so a field that moves or a default that changes shows up
 * even if writer and reader agree with each other. The second creates a file, saves it, opens it
 * in another store and checks the tables and the single row that come back.
 */
#include "fbdformat/FbdSchemeFile.h"

#include "platform/win/LittleEndian.h"
#include "testing/TemporaryFolder.h"

#include <bit>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace fbdformat;

int32_t SchemeInt32At(const std::vector<uint8_t>& bytes, std::size_t offset) {
    return static_cast<int32_t>(win::LoadLittleEndian<uint32_t>(bytes.data() + offset));
}

// The cast restores the sign: the stored bytes FF FF load as 65535 and become -1, which several
// styles below expect.
int16_t Int16At(const std::vector<uint8_t>& bytes, std::size_t offset) {
    return static_cast<int16_t>(win::LoadLittleEndian<uint16_t>(bytes.data() + offset));
}

float FloatAt(const std::vector<uint8_t>& bytes, std::size_t offset) {
    return std::bit_cast<float>(win::LoadLittleEndian<uint32_t>(bytes.data() + offset));
}

std::string FieldBytes(const std::vector<uint8_t>& bytes, std::size_t offset, std::size_t size) {
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                       bytes.begin() + static_cast<std::ptrdiff_t>(offset + size));
}

// A font name as it fills its 64-byte field: "Arial Cyr" is 9 characters and 55 zeros, so stray
// bytes after the name fail the comparison too.
std::string Font(std::string_view name) {
    std::string field(name);
    field.resize(64, '\0');
    return field;
}

TEST(FbdSchemeFileTest, TheNewPropertiesRecordByteForByte) {
    const std::vector<uint8_t> bytes = NewSchemeProperties().Bytes();
    // Must stop the test on a wrong size, since the helpers read at fixed offsets without a bounds
    // check; the last read, 4 bytes at 1734, ends exactly at 1738.
    ASSERT_EQ(bytes.size(), 1738u);
    EXPECT_EQ(SchemeInt32At(bytes, 0), 1);
    EXPECT_EQ(SchemeInt32At(bytes, 4), 9);
    EXPECT_EQ(FieldBytes(bytes, 8, 64), std::string(64, '\0'));
    EXPECT_EQ(SchemeInt32At(bytes, 72), 1);
    EXPECT_EQ(bytes[76], 0);
    EXPECT_EQ(SchemeInt32At(bytes, 77), 0xFFFFFF);
    EXPECT_EQ(Int16At(bytes, 81), -1);

    struct Int32Case {
        std::size_t offset;
        int32_t value;
    };
    // Each value is four bytes, low byte first: 0x6755F7 at offset 91 is stored as F7 55 67 00.
    // The fields are packed, so many offsets are not multiples of four.
    const Int32Case colours[] = {{91, 0x6755F7},   {101, 0xFFEC77},  {121, 0xFF3CAF},  {204, 0x0BC877},
                                 {318, 0x011A17},  {334, 0x00FFFF},  {645, 0},         {669, 0xC8FFFF},
                                 {864, 0xFF0DCF},  {971, 0xE78277},  {1477, 0x0008A7}, {1487, 0xDCDCDC},
                                 {1491, 0xF0F0F0}, {1503, 0x969696}, {1507, 0x969696}, {1519, 0x0BC877},
                                 {1529, 0xF1E07D}, {1656, 0xE1FFFF}, {1481, 1}};
    for (const Int32Case& entry : colours)
        EXPECT_EQ(SchemeInt32At(bytes, entry.offset), entry.value) << entry.offset;
    struct Int16Case {
        std::size_t offset;
        int16_t value;
    };
    const Int16Case styles[] = {{105, 6}, {111, 1}, {417, 1}, {961, -1}, {1287, -1}, {1400, -1}, {1485, 0}, {1533, 6}};
    for (const Int16Case& entry : styles)
        EXPECT_EQ(Int16At(bytes, entry.offset), entry.value) << entry.offset;

    EXPECT_EQ(FieldBytes(bytes, 125, 64), Font("Times New Roman Cyr"));
    EXPECT_EQ(FieldBytes(bytes, 452, 64), Font("Times New Roman Cyr"));
    EXPECT_EQ(FieldBytes(bytes, 566, 64), Font("Arial Cyr"));
    EXPECT_EQ(FieldBytes(bytes, 1553, 64), Font("Arial Cyr"));
    EXPECT_EQ(FieldBytes(bytes, 1666, 64), Font("Arial Cyr"));

    // Text languages: Cyrillic everywhere but the data-array variables; alignments as proposed.
    EXPECT_EQ(bytes[302], 204);
    EXPECT_EQ(bytes[1257], 0);
    EXPECT_EQ(bytes[1730], 204);
    EXPECT_EQ(bytes[191], 1);
    EXPECT_EQ(bytes[519], 0);
    // Default sizes are 0, text heights 10 and the message caption's 12.
    for (const std::size_t offset : {83u, 87u, 196u, 1378u, 1624u, 1628u})
        EXPECT_EQ(FloatAt(bytes, offset), 0.0f) << offset;
    EXPECT_EQ(FloatAt(bytes, 192), 10.0f);
    EXPECT_EQ(FloatAt(bytes, 746), 12.0f);
    EXPECT_EQ(FloatAt(bytes, 1734), 10.0f);
}

TEST(FbdSchemeFileTest, ANewFileHoldsTwentyThreeEmptyTablesAndThePropertiesRow) {
    const testing_peers::TemporaryFolder folder;
    const std::string path = folder.File("Насос.dfb");
    {
        // This store goes out of scope before the file is opened again, so the checks below read
        // what was saved and not what the first store held in memory.
        tablestore::TableStoreDb store(SchemeDefinitions());
        ASSERT_TRUE(CreateSchemeFile(store, path));
        // CreateSchemeFile saves nothing itself; without this call there would be no file to open.
        ASSERT_TRUE(store.Save());
    }
    tablestore::TableStoreDb store(SchemeDefinitions());
    ASSERT_TRUE(store.Open(path));
    int tables = 0;
    for (const FbdTableDefinition& table : FbdTableDefinitions()) {
        tablestore::TableStoreTable* opened = store.OpenTable(SchemeGroup, table.instance);
        // A new file leaves the breakpoint table out, so opening it must give null, and it is not
        // counted: 24 definitions less this one make the 23 expected below.
        if (table.instance == FbdBreakPointKind) {
            EXPECT_EQ(opened, nullptr);
            continue;
        }
        // Ends the test on a missing table, because the following lines use the pointer.
        ASSERT_NE(opened, nullptr) << table.instance;
        ++tables;
        EXPECT_EQ(opened->RecordSize(), table.recordSize);
        EXPECT_EQ(opened->GetFieldIds().size(), table.fields.size());
        EXPECT_EQ(opened->GetRowIds().size(), table.instance == FbdProperties ? 1u : 0u) << table.instance;
    }
    EXPECT_EQ(tables, 23);
    // Sized to the whole properties record, so that the comparison with a freshly made one covers
    // every byte.
    std::vector<uint8_t> row(1738);
    ASSERT_TRUE(store.OpenTable(SchemeGroup, FbdProperties)->ReadRow(1, row));
    EXPECT_EQ(row, NewSchemeProperties().Bytes());
}

} // namespace
