/*
 * Checks how ServerTableRecords turns table and column descriptors into fixed-size byte records,
 * 97 bytes for a table and 102 for a field, and back again. The tests look at the raw offsets as
 * well as the round trip, since a mistake made alike in writing and reading would pass a round
 * trip alone.
 */
#include "common/ServerTableRecords.h"

#include "platform/win/LittleEndian.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>

namespace {

// Does not check the range: the four bytes from at must lie in the record, so the tests assert its
// size first.
std::uint32_t WordAt(const std::vector<std::uint8_t>& record, std::size_t at) {
    return win::LoadLittleEndian<std::uint32_t>(record.data() + at);
}

// The tuple holds references, which lets one comparison cover the whole descriptor, but the
// descriptor must outlive it.
auto Fields(const common::VLTableDescriptor& table) {
    return std::tie(table.tableId, table.tableCode, table.name, table.columnCount, table.rowLength, table.rowCount);
}

auto Fields(const common::VLColumnDescriptor& field) {
    return std::tie(field.fieldId, field.name, field.type, field.size, field.offset);
}

TEST(ServerTableRecordsTest, TableRecordHoldsItsFieldsWhereClientsReadThemAndReadsBack) {
    common::VLTableDescriptor table;
    table.tableId = 0x20005;
    table.tableCode = 0x70001;
    table.name = "Texts";
    table.columnCount = 3;
    table.rowLength = 268;
    table.rowCount = 41;
    for (const bool repeat : {false, true}) {
        const std::vector<std::uint8_t> record = ServerTableRecords::WriteTable(table, repeat);
        ASSERT_EQ(record.size(), 97u);
        // The id 0x20005 is kept in two bytes: 5 from its low word, then 2 from its high word.
        EXPECT_EQ(record[0], 5);
        EXPECT_EQ(record[1], 2);
        EXPECT_EQ(WordAt(record, 2), 0x70001u);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(record.data() + 6)), "Texts");
        EXPECT_EQ(WordAt(record, 70), 3u);
        EXPECT_EQ(WordAt(record, 78), 268u);
        EXPECT_EQ(WordAt(record, 82), 41u);
        // The row count stands at 82 in both cases. With repeat it is written at 89 too, otherwise
        // zero is; reading back gives the same table either way.
        EXPECT_EQ(WordAt(record, 89), repeat ? 41u : 0u);

        const common::VLTableDescriptor read = ServerTableRecords::ReadTable(record);
        EXPECT_EQ(Fields(read), Fields(table));
    }
}

TEST(ServerTableRecordsTest, FieldRecordHoldsItsFieldsWhereClientsReadThemAndReadsBack) {
    const common::VLColumnDescriptor field{7, "Value", 4, 4, 12};
    const std::vector<std::uint8_t> record = ServerTableRecords::WriteField(field);
    ASSERT_EQ(record.size(), 102u);
    EXPECT_EQ(WordAt(record, 0), 7u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(record.data() + 4)), "Value");
    EXPECT_EQ(WordAt(record, 68), 4u);
    EXPECT_EQ(WordAt(record, 72), 4u);
    EXPECT_EQ(WordAt(record, 98), 12u);

    const common::VLColumnDescriptor read = ServerTableRecords::ReadField(record);
    EXPECT_EQ(Fields(read), Fields(field));
}

// A name fills at most 63 bytes of its slot, so a reader always meets the terminator; a name that fills all 64
// bytes of a record from elsewhere is read whole without running into the next field.
TEST(ServerTableRecordsTest, NamesStayWithinTheirSlot) {
    common::VLTableDescriptor table;
    table.name = std::string(80, 'n');
    // This field starts at byte 70, right behind the name slot, and has no zero byte. A read that
    // ran over the slot would therefore show up as extra characters in the name.
    table.columnCount = 0x01010101;
    std::vector<std::uint8_t> record = ServerTableRecords::WriteTable(table);
    EXPECT_EQ(ServerTableRecords::ReadTable(record).name, std::string(63, 'n'));
    // Byte 69 is the last of the slot, where the terminator was.
    record[6 + 63] = 'n';
    EXPECT_EQ(ServerTableRecords::ReadTable(record).name, std::string(64, 'n'));

    const common::VLColumnDescriptor field{1, std::string(70, 'f'), 2, 2, 4};
    EXPECT_EQ(ServerTableRecords::ReadField(ServerTableRecords::WriteField(field)).name, std::string(63, 'f'));
}

TEST(ServerTableRecordsTest, ShortRecordsAreRefused) {
    // One byte short of a whole record in both cases.
    const std::vector<std::uint8_t> table(96), field(101);
    EXPECT_THROW(ServerTableRecords::ReadTable(table), std::out_of_range);
    EXPECT_THROW(ServerTableRecords::ReadField(field), std::out_of_range);
}

} // namespace
