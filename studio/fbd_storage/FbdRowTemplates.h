#pragma once
// The reading of whole element tables: one read of every row, then one object per row of the kind's class. Each
// table's loader has its own error type, so a failure names the table it happened in.

#include "fbdformat/FbdRecord.h"
#include "fbdformat/FbdSchemeFile.h"
#include "platform/tablestore/TableStoreDb.h"
#include "studio/fbd_model/CFBDConnection.h"
#include "studio/fbd_model/CFBDElement.h"
#include "studio/fbd_model/FbdScheme.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace studio {

// What every failure of a table of an open scheme derives from, so that its users catch them together.
class FbdTableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Every row of the table, in the order of their ids, as records of the scheme's own layout; Error when the rows
// cannot be listed or read, or the file's table has another record size than the scheme's.
template <typename Error> std::vector<fbdformat::FbdRecord> ReadTableRecords(const tablestore::TableStoreTable& table) {
    const fbdformat::FbdTableDefinition& definition = fbdformat::SchemeTable(table.Instance());
    const std::vector<int32_t> ids = table.GetRowIds();
    std::vector<fbdformat::FbdRecord> records;
    if (ids.empty())
        return records;
    const auto size = static_cast<std::size_t>(definition.recordSize);
    std::vector<uint8_t> bytes;
    if (table.RecordSize() != definition.recordSize || !table.ReadRows(ids, bytes) || bytes.size() != ids.size() * size)
        throw Error();
    records.reserve(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i)
        records.emplace_back(definition, std::span<const uint8_t>(bytes).subspan(i * size, size));
    return records;
}

// Opens the table of the instance; a missing one is created empty unless the scheme is read-only, when it stays
// closed (null).
template <int32_t Instance> class OpenTableHlp {
public:
    class Error : public FbdTableError {
    public:
        Error() : FbdTableError("the scheme table " + std::to_string(Instance) + " cannot be created") {}
    };

    OpenTableHlp(tablestore::TableStoreDb& database, tablestore::TableStoreTable*& slot, bool readOnly) {
        slot = database.OpenTable(fbdformat::SchemeGroup, Instance);
        if (slot != nullptr || readOnly)
            return;
        slot = database.CreateTable(fbdformat::SchemeGroup, fbdformat::SchemeTable(Instance).type);
        if (slot == nullptr)
            throw Error();
    }
};

// One object of the class per row of the table of the kind; of two rows with one id the first wins and the other
// stays in the file untouched. A closed table has no objects.
template <int32_t Kind, typename Object> class LoadDataTableHlp {
public:
    class Error : public FbdTableError {
    public:
        Error() : FbdTableError("the scheme table " + std::to_string(Kind) + " cannot be read") {}
    };

    using Map = std::conditional_t<std::is_same_v<Object, CFBDConnection>, FbdConnectionMap, FbdElementMap>;

    LoadDataTableHlp(const tablestore::TableStoreTable* slot, Map& map, const fbdformat::FbdRecord& properties) {
        if (slot == nullptr)
            return;
        for (const fbdformat::FbdRecord& record : ReadTableRecords<Error>(*slot)) {
            auto object = std::make_unique<Object>(properties, record);
            if constexpr (std::is_same_v<Object, CFBDConnection>)
                map.try_emplace(object->GetId(), std::move(object));
            else
                map.try_emplace(FbdObjectKey{Kind, object->GetId()}, std::move(object));
        }
    }
};

} // namespace studio
