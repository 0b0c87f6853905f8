/*
 * Copies the server's variables and attributes from a table store file into the registry, group by
 * group. Each load opens the file anew through the locator, reads whole columns and joins them by
 * record key. ServerGroups drives both loads, and its order must match the order of the registry's
 * lists.
 */
#include "studio/debugging/ServerByCom.h"

#include "studio/debugging/StoreGroups.h"
#include "studio/debugging/TableStoreFile.h"

#include <array>

namespace debugging {

namespace {

constexpr std::int32_t AttributeMaps = 3;
// Group index g uses map table 30 + g, not its own table id: the last group has index 4 and table
// 9, and its map is 34.
constexpr std::int32_t FirstAttributeMap = 30;

// The table id of each group and the field numbers of its name, purpose and position.
struct GroupFields {
    std::int32_t table;
    std::int32_t name;
    std::int32_t purpose;
    std::int32_t position;
};
constexpr std::array<GroupFields, DbGroupCount> ServerGroups = {{
    {1, 6, 7, 5},
    {2, 6, 7, 5},
    {3, 6, 7, 5},
    {4, 7, 8, 6},
    {9, 4, 5, 3},
}};

// A missing column, a missing record and a value that is not text all give an empty string, so an
// incomplete row is still listed.
std::string Text(const std::map<std::int32_t, StoreValue>* column, std::int32_t record) {
    if (column == nullptr) {
        return {};
    }
    const auto found = column->find(record);
    const std::string* text = found == column->end() ? nullptr : std::get_if<std::string>(&found->second);
    return text ? *text : std::string();
}

// Field 0 decides which records exist; the other columns are only looked up by its record keys, so
// a record that has a name but no number is left out. Without field 0 the list is empty.
std::vector<DbVariable> ReadVariables(const TableStoreFile& file, const GroupFields& group) {
    std::vector<DbVariable> variables;
    const auto numbers = file.ReadColumn(VariableTables, group.table, 0);
    if (!numbers) {
        return variables;
    }
    const auto names = file.ReadColumn(VariableTables, group.table, group.name);
    const auto purposes = file.ReadColumn(VariableTables, group.table, group.purpose);
    const auto positions = file.ReadColumn(VariableTables, group.table, group.position);
    for (const auto& [record, number] : *numbers) {
        variables.push_back({ToInt32(number).value_or(0), Text(names ? &*names : nullptr, record),
                             Text(purposes ? &*purposes : nullptr, record),
                             Text(positions ? &*positions : nullptr, record)});
    }
    return variables;
}

// Lists every field of the group's table under its own id unless the map gives another number.
// With field id 6, a map record holding 6 in column 1 and 12 in column 3 makes the entry's number
// "12"; without such a record it stays "6".
std::vector<AttrEntry> ReadAttributes(const TableStoreFile& file, const GroupFields& group, std::int32_t map) {
    std::vector<AttrEntry> entries;
    const auto fields = file.GetFields(VariableTables, group.table);
    if (!fields) {
        return entries;
    }
    const auto mapped = file.ReadColumn(AttributeMaps, map, 1);
    const auto shown = file.ReadColumn(AttributeMaps, map, 3);
    for (const StoreField& field : *fields) {
        AttrEntry entry{ServerByCom::TypeLetter(field.typeCode), std::to_string(field.id), field.name};
        if (mapped && shown) {
            for (const auto& [record, value] : *mapped) {
                const auto fieldNumber = ToInt32(value);
                const auto attribute = shown->find(record);
                // The comparison needs entry.number to be still the field id, which holds because
                // the loop ends at the first replacement. A record without a value in column 3 is
                // passed over, and a later one may still match.
                if (fieldNumber && std::to_string(*fieldNumber) == entry.number && attribute != shown->end()) {
                    entry.number = std::to_string(ToInt32(attribute->second).value_or(0));
                    break;
                }
            }
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace

ServerByCom::ServerByCom(CVariableList& registry, DatabaseLocator locator, SourceReports reports)
    : registry_(registry), locator_(std::move(locator)), reports_(std::move(reports)) {}

std::string ServerByCom::TypeLetter(std::int32_t typeCode) {
    switch (typeCode) {
    case 2:
    case 3:
    case 17:
        return "Ц";
    case 4:
        return "В";
    case 8:
        return "С";
    case 11:
        return "Л";
    default:
        return "---";
    }
}

// Returns 1 once the file opens, even if a group's table is absent; that group's list is then
// replaced by an empty one. A later failure leaves the flag at 1, along with the lists loaded
// before.
int ServerByCom::LoadVariableLists() {
    TableStoreFile file;
    if (!OpenServerDatabase(file)) {
        return 0;
    }
    for (std::size_t g = 0; g < DbGroupCount; ++g) {
        registry_.serverVariables[g] = ReadVariables(file, ServerGroups[g]);
    }
    serverListsLoaded_ = 1;
    return 1;
}

int ServerByCom::LoadAttributeLists() {
    TableStoreFile file;
    if (!OpenServerDatabase(file)) {
        return 0;
    }
    for (std::size_t g = 0; g < DbGroupCount; ++g) {
        registry_.serverAttributes[g] =
            ReadAttributes(file, ServerGroups[g], FirstAttributeMap + static_cast<std::int32_t>(g));
    }
    attributeListsLoaded_ = 1;
    return 1;
}

bool ServerByCom::OpenServerDatabase(TableStoreFile& file) {
    // An unset locator counts as an empty path, so it ends in the same report as a file that does
    // not open.
    const std::string path = locator_ ? locator_(DatabaseName) : std::string();
    if (path.empty() || !file.Open(path)) {
        ReportUnavailable();
        return false;
    }
    return true;
}

void ServerByCom::ReportUnavailable() {
    if (quiet_) {
        if (reports_.message) {
            reports_.message(NotLoadedText);
        }
        return;
    }
    // The dialog's true result turns off further dialogs for the life of this object; quiet
    // messages are not limited this way.
    if (dialogAllowed_ && reports_.serverDialog && reports_.serverDialog()) {
        dialogAllowed_ = false;
    }
}

} // namespace debugging
