/*
 * Fills the shared attribute table from one database, running one query per variable kind and
 * turning each row into a record. The constructor hands Read to Load, so a standard exception from
 * any query or column discards the rows of every kind. Type codes are translated as the rows are
 * read, and the getters then just pick a field of the stored record.
 */
#include "tagmeta/ControllerDbVarAttrInfo.h"

#include "platform/com/VarType.h"
#include "platform/dao/CdbDBEngine.h"
#include "tagmeta/ForEachRecord.h"

namespace tagmeta {

namespace {

struct KindTable {
    std::int32_t kind;
    const char* query;
};

constexpr KindTable KindTables[] = {
    {0x200, "SELECT * FROM VA_atr"}, {0x500, "SELECT * FROM AV_atr"}, {0x300, "SELECT * FROM DI_atr"},
    {0x400, "SELECT * FROM DO_atr"}, {0x600, "SELECT * FROM HI_atr"},
};

} // namespace

ControllerDbVarAttrInfo::ControllerDbVarAttrInfo(const std::string& path) {
    Load([&] { Read(path); });
}

std::int32_t ControllerDbVarAttrInfo::MapType(long databaseType) {
    switch (databaseType) {
    case 0:
        return VT_BOOL;
    case 1:
        return VT_UI1;
    case 2:
        return VT_I2;
    case 3:
        return VT_R4;
    case 6:
        return VT_BSTR;
    // An unknown code is no error: codes 4 and 5, for example, land here, and the attribute still
    // exists with its name and offset.
    default:
        return 0;
    }
}

void ControllerDbVarAttrInfo::Read(const std::string& path) {
    dao::CdbDBEngine engine;
    dao::CdbDatabase database = engine.GetWorkspace(0).OpenDatabase(path, true);
    for (const KindTable& table : KindTables) {
        dao::CdbRecordset rows = database.OpenRecordset(table.query);
        ForEachRecord(rows, [&] {
            AttrInfoRecord record;
            record.Type = MapType(rows.GetLong("Type"));
            record.Shift = rows.GetLong("shift");
            record.Offset = rows.GetLong("off");
            // Type has to be set first, since Size follows from it: code 6 becomes VT_BSTR and
            // gives 8, code 3 becomes VT_R4 and gives 0.
            record.Size = record.Type == VT_BSTR ? 8 : 0;
            record.Name = rows.GetString("Имя");
            // The row's own number is the key, so row order matters only between repeats.
            Put(table.kind, rows.GetLong("Номер"), std::move(record));
        });
        rows.Close();
    }
    database.Close();
}

std::int32_t ControllerDbVarAttrInfo::GetOffset(std::int32_t kind, std::int32_t number) const {
    return Field(kind, number, &AttrInfoRecord::Offset);
}

std::int32_t ControllerDbVarAttrInfo::GetShift(std::int32_t kind, std::int32_t number) const {
    return Field(kind, number, &AttrInfoRecord::Shift);
}

std::int32_t ControllerDbVarAttrInfo::GetSize(std::int32_t kind, std::int32_t number) const {
    return Field(kind, number, &AttrInfoRecord::Size);
}

} // namespace tagmeta
