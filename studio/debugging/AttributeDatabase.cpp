/*
 * Loads five attribute tables of a database through DAO into the registry's controller attribute
 * lists, one list for each table. Control runs from a check that the file exists, through opening
 * the database, to ReadTable for each table name. The registry is assigned only after the last
 * table has been read.
 */
#include "studio/debugging/AttributeDatabase.h"

#include "platform/dao/CdbDBEngine.h"

#include <array>
#include <filesystem>

namespace debugging {

namespace {

// In the order of the registry's lists: 0x200, 0x500, 0x300, 0x400, 0x600.
constexpr std::array<const char*, DbGroupCount> AttributeTables = {"VA_atr", "AV_atr", "DI_atr", "DO_atr", "HI_atr"};

std::vector<AttrEntry> ReadTable(dao::CdbDatabase& database, const char* table) {
    std::vector<AttrEntry> entries;
    dao::CdbRecordset rows = database.OpenRecordset(table);
    for (; !rows.GetEOF(); rows.MoveNext()) {
        entries.push_back(
            {AttributeTypeLetter(rows.GetLong("Type")), std::to_string(rows.GetLong("Номер")), rows.GetString("Имя")});
    }
    rows.Close();
    return entries;
}

} // namespace

// Codes 1 and 2 share a letter; a code without a case, such as 4 or -1, gives "---" instead of
// failing.
std::string AttributeTypeLetter(long typeCode) {
    switch (typeCode) {
    case 0:
        return "Л";
    case 1:
    case 2:
        return "Ц";
    case 3:
        return "В";
    case 6:
        return "С";
    default:
        return "---";
    }
}

int LoadAttributeDatabase(CVariableList& registry, const std::string& dataFolder, const SourceReports& reports) {
    const std::string path = dataFolder + AttributeDatabaseName;
    std::error_code error;
    // With the error code passed in, a check that itself fails does not throw and counts as a
    // missing file.
    if (!std::filesystem::exists(path, error)) {
        if (reports.message) {
            reports.message(AttributeDatabaseMissingText);
        }
        return 0;
    }
    // Filled apart from the registry: if the third table throws, the two already read are dropped
    // with this array.
    std::array<std::vector<AttrEntry>, DbGroupCount> lists;
    try {
        dao::CdbDBEngine engine;
        dao::CdbDatabase database = engine.GetWorkspace(0).OpenDatabase(path);
        for (std::size_t k = 0; k < DbGroupCount; ++k) {
            lists[k] = ReadTable(database, AttributeTables[k]);
        }
        database.Close();
    } catch (const dao::DaoError&) {
        return 0;
    }
    registry.controllerAttributes = std::move(lists);
    return 1;
}

} // namespace debugging
