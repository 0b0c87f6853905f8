/*
 * Joins two databases: for each variable kind, link rows give an attribute's number, name and
 * field id, and register rows give that field's type and length. Read does the join row by row
 * under Load, so a standard exception from either database empties the whole table. The shared
 * record is used in its own way here: Offset holds the field id and Shift the length of a text
 * field, and GetId and GetSize read them back from there.
 */
#include "tagmeta/ServerDbVarAttrInfo.h"

#include "platform/com/VarType.h"
#include "platform/dao/CdbDBEngine.h"
#include "tagmeta/ForEachRecord.h"

namespace tagmeta {

namespace {

struct ServerKindTables {
    std::int32_t kind;
    const char* linkTable;
    const char* propertyQuery;
    const char* nameColumn;
};

// Each query narrows the register to one TableID, so a field id is searched only among the fields
// of its own kind. The name column is part of the row because kind 0x300 calls it differently.
constexpr ServerKindTables Kinds[] = {
    {0x200, "ВА Связи", "SELECT id, Type, Len FROM _Property WHERE ReestrID = 2 AND TableID = 1", "Имя атрибута"},
    {0x500, "АВ Связи", "SELECT id, Type, Len FROM _Property WHERE ReestrID = 2 AND TableID = 2", "Имя атрибута"},
    {0x300, "ВД Связи", "SELECT id, Type, Len FROM _Property WHERE ReestrID = 2 AND TableID = 3", "Имя таблицы"},
    {0x400, "ДВ Связи", "SELECT id, Type, Len FROM _Property WHERE ReestrID = 2 AND TableID = 4", "Имя атрибута"},
    {0x600, "РВ Связи", "SELECT id, Type, Len FROM _Property WHERE ReestrID = 2 AND TableID = 9", "Имя атрибута"},
};

} // namespace

ServerDbVarAttrInfo::ServerDbVarAttrInfo(const std::string& linkPath, const std::string& propertyPath) {
    Load([&] { Read(linkPath, propertyPath); });
}

std::int32_t ServerDbVarAttrInfo::MapType(long databaseType, long length) {
    switch (databaseType) {
    case 1:
        return VT_BOOL;
    case 2:
        // Only code 2 depends on the length: (2, 3) gives VT_I2 and (2, 5) gives 0, while (1, 4)
        // is VT_BOOL like any other length of code 1.
        switch (length) {
        case 2:
            return VT_UI1;
        case 3:
            return VT_I2;
        case 4:
            return VT_I4;
        case 6:
            return VT_R4;
        default:
            return 0;
        }
    case 10:
        return VT_BSTR;
    default:
        return 0;
    }
}

void ServerDbVarAttrInfo::Read(const std::string& linkPath, const std::string& propertyPath) {
    dao::CdbDBEngine engine;
    dao::CdbWorkspace& workspace = engine.GetWorkspace(0);
    dao::CdbDatabase links = workspace.OpenDatabase(linkPath, true);
    dao::CdbDatabase properties = workspace.OpenDatabase(propertyPath, true);
    for (const ServerKindTables& tables : Kinds) {
        // One recordset of fields serves all link rows of the kind; FindFirst searches it from the
        // start each time, so the link rows need no particular order.
        dao::CdbRecordset fields = properties.OpenRecordset(tables.propertyQuery);
        dao::CdbRecordset attributes = links.OpenRecordset(tables.linkTable);
        ForEachRecord(attributes, [&] {
            AttrInfoRecord record;
            record.Offset = attributes.GetLong("ID");
            // The criterion is evaluated by the recordset itself; the number never becomes query text.
            fields.FindFirst("id = " + std::to_string(record.Offset));
            // Without a match Type and Shift keep their initial 0, and the attribute is still
            // stored with its name and id.
            if (!fields.GetNoMatch()) {
                const long length = fields.GetLong("Len");
                record.Type = MapType(fields.GetLong("Type"), length);
                // A text field with Len 24 gets Shift 24; a real with Len 6 gets 0, so its length
                // code never shows up as a size.
                record.Shift = record.Type == VT_BSTR ? length : 0;
            }
            record.Name = attributes.GetString(tables.nameColumn);
            Put(tables.kind, attributes.GetLong("Номер"), std::move(record));
        });
        fields.Close();
        attributes.Close();
    }
    links.Close();
    properties.Close();
    workspace.Close();
}

std::int32_t ServerDbVarAttrInfo::GetId(std::int32_t kind, std::int32_t number) const {
    return Field(kind, number, &AttrInfoRecord::Offset);
}

std::int32_t ServerDbVarAttrInfo::GetSize(std::int32_t kind, std::int32_t number) const {
    // Reads Shift, not Size: Read puts the text length there and leaves Size at 0.
    return Field(kind, number, &AttrInfoRecord::Shift);
}

} // namespace tagmeta
