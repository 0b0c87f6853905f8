/*
 * Reads a controller database from a folder into groups of records, serves one selected group by
 * index and can copy all groups into the registry. LoadGroups keeps the records in groups_, adds
 * long names from the common database and has SelectGroup rebuild current_, a list of plain
 * pointers into groups_. LoadFromFiles reads the folder separately and changes only the registry's
 * side. SetCommonDatabase only stores its values, so it must come before Open or Reopen for long
 * names to appear.
 */
#include "studio/debugging/ServerByDDEContr.h"

#include "common/VLControllerDB.h"
#include "platform/win/AnsiCase.h"
#include "platform/win/CodePage.h"
#include "studio/debugging/DbCommonReader.h"
#include "studio/debugging/TempVarList.h"

#include <algorithm>

namespace debugging {

namespace {

// Byte offsets of the texts within a record. They differ between kinds, so entry k of the table
// below must stay in step with ControllerKindCodes[k].
struct KindFields {
    std::size_t name;
    std::size_t purpose;
    std::size_t position;
};
// In the order of the registry's lists: 0x200, 0x500, 0x300, 0x400, 0x600.
constexpr std::array<KindFields, DbGroupCount> ControllerFields = {{
    {13, 22, 4},
    {13, 22, 4},
    {13, 22, 4},
    {14, 23, 5},
    {9, 18, 0},
}};

// The zero-terminated OEM text at the offset, cut at the record's end.
std::string RecordText(const std::uint8_t* record, std::size_t size, std::size_t offset) {
    if (offset >= size) {
        return {};
    }
    const std::uint8_t* end = std::find(record + offset, record + size, 0);
    return win::OemToUtf8(std::string(record + offset, end));
}

} // namespace

void ServerByDDEContr::SetCommonDatabase(std::string path, std::int32_t channel) {
    commonDatabase_ = std::move(path);
    channel_ = channel;
}

// Records are appended, so the caller passes empty groups. When the files cannot be read, neither
// output is touched.
bool ServerByDDEContr::ReadFolder(const std::string& folder, Groups& groups, int& hasLongNames) {
    common::VLControllerDB database;
    try {
        database.ReadFiles(folder);
    } catch (const common::VLControllerDB::Error&) {
        return false;
    }
    hasLongNames = database.HasLongNames();
    for (std::size_t k = 0; k < DbGroupCount; ++k) {
        const common::DbVarKind kind = ControllerKindCodes[k];
        const auto size = static_cast<std::size_t>(database.RecordSize(kind));
        const KindFields& fields = ControllerFields[k];
        const std::uint32_t count = database.RecordCount(kind);
        for (std::uint32_t n = 1; n <= count; ++n) {
            const std::uint8_t* record = database.GetRecord(kind, n);
            auto variable = std::make_unique<DbVarRecord>();
            variable->number = static_cast<std::int32_t>(n);
            // A record that cannot be fetched still gets an entry with its number and empty texts.
            // This keeps number n at index n - 1, which ReadLongNames relies on.
            if (record != nullptr) {
                variable->name = RecordText(record, size, fields.name);
                variable->purpose = RecordText(record, size, fields.purpose);
                variable->position = RecordText(record, size, fields.position);
                if (hasLongNames) {
                    // The position is extended by the other two texts: position "A1", name "B" and
                    // purpose "C" give "A1BC".
                    variable->position += variable->name + variable->purpose;
                }
            }
            groups[k].push_back(std::move(variable));
        }
    }
    return true;
}

void ServerByDDEContr::Open(const std::string& folder) {
    folder_ = folder;
    LoadGroups();
}

// A folder that differs only in letter case counts as the same, and nothing is read again. Unlike
// Open, a change of folder also refreshes the registry's controller lists.
void ServerByDDEContr::Reopen(const std::string& folder) {
    if (win::CompareNoCase(folder, folder_) == 0) {
        return;
    }
    folder_ = folder;
    LoadGroups();
    LoadFromFiles(folder_);
}

void ServerByDDEContr::LoadGroups() {
    // Cleared before the groups, because its pointers refer to records that the groups own. If the
    // read then fails, the source stays empty.
    current_.clear();
    for (auto& group : groups_) {
        group.clear();
    }
    hasLongNames_ = 0;
    Groups groups;
    if (!ReadFolder(folder_, groups, hasLongNames_)) {
        return;
    }
    groups_ = std::move(groups);
    ReadLongNames();
    // Fills current_ from the new records while keeping the group chosen before the load.
    SelectGroup(currentGroup_);
}

// Long names are optional: without a common database, or with one that does not open, they stay
// empty and the load still counts. A group that lacks the field is skipped by itself.
void ServerByDDEContr::ReadLongNames() {
    if (commonDatabase_.empty()) {
        return;
    }
    const DbCommonReader reader(commonDatabase_);
    if (!reader.IsOpen()) {
        return;
    }
    for (std::size_t g = 0; g < DbGroupCount; ++g) {
        // Only the low 16 bits name the group in the common database; a code of 0x10002 would give
        // 2.
        const auto group = static_cast<std::int32_t>(ServerGroupCodes[g] & 0xFFFF);
        std::map<std::int32_t, StoreValue> names;
        if (!reader.HasField(group, DbCommonReader::LongName) ||
            !reader.ReadChannelColumn(channel_, group, DbCommonReader::LongName, names)) {
            continue;
        }
        for (const auto& [number, value] : names) {
            // Numbers start at 1, so number 5 goes to index 4; numbers beyond the group's records
            // are ignored.
            if (number >= 1 && static_cast<std::size_t>(number) <= groups_[g].size()) {
                const std::string* text = std::get_if<std::string>(&value);
                groups_[g][static_cast<std::size_t>(number - 1)]->longName = text ? *text : std::string();
            }
        }
    }
}

void ServerByDDEContr::SelectGroup(std::uint32_t groupCode) {
    currentGroup_ = groupCode;
    // A code below 0x10000, or one without a position, leaves the current list as it is.
    const auto position = groupCode >= 0x10000 ? GroupPosition(groupCode) : std::nullopt;
    if (!position) {
        return;
    }
    current_.clear();
    for (const auto& record : groups_[*position]) {
        current_.push_back(record.get());
    }
}

// Reads into local groups first, so a failure leaves the registry's lists and the loaded flag
// unchanged. The folder is not stored, and the selected group is not affected.
int ServerByDDEContr::LoadFromFiles(const std::string& folder) {
    Groups groups;
    int hasLongNames = 0;
    if (!ReadFolder(folder, groups, hasLongNames)) {
        return 0;
    }
    for (std::size_t k = 0; k < DbGroupCount; ++k) {
        std::vector<DbVariable>& list = registry_.controllerVariables[k];
        list.clear();
        for (const auto& record : groups[k]) {
            list.push_back({record->number, record->name, record->purpose, record->position});
        }
    }
    controllerListsLoaded_ = 1;
    return 1;
}

// Record numbers start at 1, so 0 can only mean an index out of range.
std::int32_t ServerByDDEContr::GetNumber(std::int32_t i) const {
    return i >= 0 && i < GetCount() ? current_[static_cast<std::size_t>(i)]->number : 0;
}

std::optional<std::string> ServerByDDEContr::GetName(std::int32_t i) const {
    return Text(i, &DbVarRecord::name);
}

std::optional<std::string> ServerByDDEContr::GetPurpose(std::int32_t i) const {
    return Text(i, &DbVarRecord::purpose);
}

std::optional<std::string> ServerByDDEContr::GetPosition(std::int32_t i) const {
    return Text(i, &DbVarRecord::position);
}

std::optional<std::string> ServerByDDEContr::GetLongName(std::int32_t i) const {
    return Text(i, &DbVarRecord::longName);
}

// No value means a bad index, whereas an empty string means that the record has no such text.
std::optional<std::string> ServerByDDEContr::Text(std::int32_t i, std::string DbVarRecord::*text) const {
    if (i < 0 || i >= GetCount()) {
        return std::nullopt;
    }
    return current_[static_cast<std::size_t>(i)]->*text;
}

unsigned ServerByDDEContr::GetIndexList(std::vector<int>& out) const {
    return AppendIndexes(GetCount(), out);
}

} // namespace debugging
