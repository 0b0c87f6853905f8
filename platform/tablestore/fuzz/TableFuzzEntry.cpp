// libFuzzer entry over a diagram file's tables: a table definition and rows as the file would hold them, then the
// reads and writes an editor makes on each field. The input: a 16-bit length and the definition, a row count
// byte, then each row as a 32-bit id, a 16-bit length and its bytes.

#include "platform/tablestore/TableStoreTable.h"
#include "testing/fuzz/FuzzInput.h"

using tablestore::TableContent;
using tablestore::TableDefinitionHeader;
using tablestore::TableStoreTable;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    testing_peers::FuzzInput input(data, size);
    TableContent content;
    content.definition = input.TakeVector(input.Number<std::uint16_t>());
    const auto rows = input.Number<std::uint8_t>();
    for (unsigned i = 0; i < rows; ++i) {
        const auto id = input.Number<std::int32_t>();
        content.rows[id] = input.TakeVector(input.Number<std::uint16_t>());
    }
    try {
        TableStoreTable table(std::move(content));
        const std::int32_t inserted = table.InsertRow();
        std::vector<std::uint8_t> row(static_cast<std::size_t>(table.RecordSize()));
        for (const std::int32_t id : table.GetRowIds()) {
            table.ReadRow(id, row);
            for (const auto& field : table.GetFieldIds()) {
                if (const auto value = table.GetValue(id, field.id)) {
                    table.SetValue(id, field.id, *value);
                }
            }
            table.SetTableRowData(id, row);
        }
        std::vector<std::uint8_t> all;
        const std::vector<std::int32_t> ids = table.GetRowIds();
        table.ReadRows(ids, all);
        table.DeleteRow(inserted);
    } catch (const TableDefinitionHeader::FormatError&) {
    }
    return 0;
}
