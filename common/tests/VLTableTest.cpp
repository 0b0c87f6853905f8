/*
 * Checks a table that keeps its rows as packed bytes: column offsets, rows added, found, replaced
 * and deleted by id, buffer growth, and VARIANT values going in and out of fields. Most tests
 * start from MakeTable, whose 17-byte row is the layout behind the literal offsets they assert.
 * Columns are set before records are added. Row and column positions count from 1, and 0 means not
 * found.
 */
#include "common/VLTable.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

// RecordID, then a 16-bit integer (field 7), a real (field 9), a logical (field 11) and a 6-byte text (field 20).
common::VLTable MakeTable() {
    common::VLTable table;
    table.SetTableInfo({5, 0x20001, "Входы", 0, 0, 0});
    // The widths give the offsets: RecordID takes bytes 0 to 3, field 7 starts at 4, field 9 at 6,
    // field 11 at 10 and field 20 at 11, for a row of 17 bytes. A changed width shifts the
    // literals in the tests.
    table.AddColumns(
        {{7, "i", VT_I2, 2, 0}, {9, "r", VT_R4, 4, 0}, {11, "b", VT_BOOL, 1, 0}, {20, "t", VT_BSTR, 6, 0}});
    return table;
}

std::uint32_t IdOfRow(const common::VLTable& table, std::uint32_t rowNo) {
    std::uint32_t id = 0;
    // Copied bytewise because a row is plain bytes with no promise of 4-byte alignment. The row
    // must exist, since GetRow gives null past the last one.
    std::memcpy(&id, table.GetRow(rowNo), 4);
    return id;
}

TEST(VLTableTest, ColumnsFollowEachOtherAfterRecordId) {
    common::VLTable table = MakeTable();
    EXPECT_EQ(table.ColumnCount(), 5u);
    EXPECT_EQ(table.RowLength(), 4u + 2 + 4 + 1 + 6);
    EXPECT_EQ(table.GetColumn(9)->offset, 6u);
    EXPECT_EQ(table.GetColumn(20)->offset, 11u);
    EXPECT_EQ(table.FindColumn(0), 1u);
    EXPECT_EQ(table.FindColumn(99), 0u);
    EXPECT_EQ(table.TableInfo().tableCode, 0x20001u);

    // A second column of a present id changes nothing; RecordID comes only first.
    table.AddColumns({{9, "again", VT_I4, 4, 0}, {0, "RecordID", VT_I4, 4, 0}});
    EXPECT_EQ(table.ColumnCount(), 5u);
    EXPECT_EQ(table.RowLength(), 17u);
    EXPECT_EQ(common::VLTable().FindColumn(0), 1u);
}

TEST(VLTableTest, RowsAreAddedByIdWithoutDuplicates) {
    common::VLTable onlyId;
    onlyId.ResetColumns();
    // A table whose only column is RecordID takes no records.
    EXPECT_EQ(onlyId.AddRecords(1, 1), 0);

    common::VLTable table = MakeTable();
    EXPECT_EQ(table.AddRecords(0, 1), 0);
    ASSERT_EQ(table.AddRecords(6, 1), 1);
    // The range covers ids 5, 6 and 7; 6 is already in row 1 and is skipped, so 5 and 7 become
    // rows 2 and 3. Rows keep the order of arrival, not of id.
    ASSERT_EQ(table.AddRecords(5, 3), 1);
    ASSERT_EQ(table.RowCount(), 3u);
    EXPECT_EQ(IdOfRow(table, 1), 6u);
    EXPECT_EQ(IdOfRow(table, 2), 5u);
    EXPECT_EQ(IdOfRow(table, 3), 7u);
    EXPECT_EQ(table.FindRowById(7), 3u);
    EXPECT_FALSE(table.HasRecord(8));
    EXPECT_EQ(table.GetRow(4), nullptr);
}

TEST(VLTableTest, BufferGrowsWithSpareRows) {
    common::VLTable table = MakeTable();
    table.AddRecords(1, 1);
    const std::size_t first = table.Capacity();
    // One needed row plus 16 spare ones; this 17 counts rows and only happens to equal the row
    // length.
    EXPECT_EQ(first, 17u * table.RowLength());
    // Ids 2 to 17 fill exactly the 17 rows there is room for; the next record then makes room for
    // 34.
    table.AddRecords(2, 16);
    EXPECT_EQ(table.Capacity(), first);
    table.AddRecords(18, 1);
    EXPECT_EQ(table.Capacity(), (18u + 16) * table.RowLength());
    EXPECT_EQ(IdOfRow(table, 17), 17u);
}

TEST(VLTableTest, DeleteMovesLaterRowsDown) {
    common::VLTable table = MakeTable();
    table.AddRecords(1, 3);
    EXPECT_EQ(table.DeleteRecord(2), 1);
    EXPECT_EQ(table.DeleteRecord(2), 0);
    EXPECT_EQ(table.DeleteRecord(0), 0);
    EXPECT_EQ(table.RowCount(), 2u);
    // Id 3 has moved from row 3 to row 2, so a row number kept across a deletion may name another
    // record.
    EXPECT_EQ(table.FindRowById(3), 2u);
    EXPECT_EQ(table.ClearRecords(), 1);
    EXPECT_EQ(table.RowCount(), 0u);
    EXPECT_EQ(table.ColumnCount(), 5u);
}

TEST(VLTableTest, SetRowFollowsTheNewId) {
    common::VLTable table = MakeTable();
    table.AddRecords(1, 2);
    std::vector<std::uint8_t> row(table.RowLength(), 0xAA);
    row[0] = 9;
    row[1] = row[2] = row[3] = 0;
    EXPECT_EQ(table.SetRow(1, row.data(), row.size() - 1), 0);
    ASSERT_EQ(table.SetRow(1, row.data(), row.size()), 1);
    EXPECT_EQ(table.FindRowById(9), 1u);
    EXPECT_EQ(table.FindRowById(1), 0u);
    // An id that another row holds stays with that row.
    row[0] = 2;
    ASSERT_EQ(table.SetRowById(9, row.data(), row.size()), 1);
    EXPECT_EQ(table.FindRowById(2), 2u);
}

TEST(VLTableTest, FieldValuesConvertByColumnType) {
    common::VLTable table = MakeTable();
    table.AddRecords(1, 1);
    VARIANT value{};
    value.vt = VT_I2;
    value.iVal = -3;
    EXPECT_EQ(table.SetFieldValueById(1, 7, &value), 1);
    value.vt = VT_I4;
    // The VARIANT type must match the column: VT_I4 is refused by a VT_I2 column even though -3
    // would fit.
    EXPECT_EQ(table.SetFieldValueById(1, 7, &value), 0);
    value.vt = VT_R4;
    value.fltVal = 2.5f;
    EXPECT_EQ(table.SetFieldValueById(1, 9, &value), 1);
    value.vt = VT_BOOL;
    value.boolVal = VARIANT_TRUE;
    EXPECT_EQ(table.SetFieldValueById(1, 11, &value), 1);
    EXPECT_EQ(table.GetRowById(1)[10], 0xFF);

    VARIANT read{};
    ASSERT_EQ(table.GetFieldValueById(1, 7, &read), 1);
    EXPECT_EQ(read.vt, VT_I2);
    EXPECT_EQ(read.iVal, -3);
    ASSERT_EQ(table.GetFieldValueById(1, 9, &read), 1);
    EXPECT_EQ(read.fltVal, 2.5f);
    ASSERT_EQ(table.GetFieldValueById(1, 11, &read), 1);
    EXPECT_EQ(read.boolVal, -1);
    // A stored 1 comes back as 1 and 0xFF as -1: the byte is widened with its sign, not normalised
    // to VARIANT_TRUE.
    table.GetRowById(1)[10] = 1;
    table.GetFieldValueById(1, 11, &read);
    EXPECT_EQ(read.boolVal, 1);
    EXPECT_EQ(table.GetFieldValueById(2, 7, &read), 0);
    EXPECT_EQ(table.GetFieldValueById(1, 8, &read), 0);
}

TEST(VLTableTest, TextIsCutToTheColumnAndConvertedToAnsi) {
    common::VLTable table = MakeTable();
    table.AddRecords(1, 1);
    VARIANT value{};
    value.vt = VT_BSTR;
    value.bstrVal = SysAllocString(u"Привет мир");
    ASSERT_EQ(table.SetFieldValueById(1, 20, &value), 1);
    // The setter leaves the caller's pointer null, so the test has no string to free.
    EXPECT_EQ(value.bstrVal, nullptr);
    const std::uint8_t* field = table.GetRowById(1) + 11;
    // Six bytes hold five letters in code page 1251 and the closing zero, so the text ends after
    // "Приве".
    EXPECT_EQ(std::vector<std::uint8_t>(field, field + 6),
              (std::vector<std::uint8_t>{0xCF, 0xF0, 0xE8, 0xE2, 0xE5, 0}));

    VARIANT read{};
    ASSERT_EQ(table.GetFieldValueById(1, 20, &read), 1);
    EXPECT_EQ(std::u16string(read.bstrVal), u"Приве");
    VariantClear(&read);

    // A field that fills its column without a terminator is read no further than the column.
    std::memset(table.GetRowById(1) + 11, 'A', 6);
    ASSERT_EQ(table.GetFieldValueById(1, 20, &read), 1);
    EXPECT_EQ(std::u16string(read.bstrVal), u"AAAAAA");
    VariantClear(&read);
}

TEST(VLTableTest, ColumnsTooSmallForTheirTypeAreNotTouched) {
    common::VLTable table;
    table.ResetColumns();
    table.AddColumns({{3, "short", VT_I4, 2, 0}, {4, "time", VT_FILETIME, 8, 0}});
    table.AddRecords(1, 1);
    VARIANT value{};
    value.vt = VT_I4;
    value.lVal = 0x01020304;
    // A four-byte write at offset 4 would run into field 4, which starts at offset 6.
    EXPECT_EQ(table.SetFieldValueById(1, 3, &value), 0);
    EXPECT_EQ(table.GetFieldValueById(1, 3, &value), 0);
    value.vt = VT_FILETIME;
    EXPECT_EQ(table.SetFieldValueById(1, 4, &value), 0);
    EXPECT_EQ(table.GetFieldValueById(1, 4, &value), 1);
}

TEST(VLTableTest, CopiesAreDeep) {
    common::VLTable table = MakeTable();
    table.AddRecords(1, 2);
    common::VLTable copy = table;
    copy.GetRowById(1)[4] = 0x77;
    copy.DeleteRecord(2);
    EXPECT_EQ(table.GetRowById(1)[4], 0);
    EXPECT_EQ(table.RowCount(), 2u);
    EXPECT_EQ(copy.Capacity(), table.Capacity());
}

} // namespace
