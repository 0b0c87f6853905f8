/*
 * Keeps the project's variables and constants as fixed-size binary rows in a table store and moves
 * them to and from numbered keys of the project file. Reading rebuilds the store, adds one row per
 * numbered entry and then clears the undo histories; writing collects the rows that hold something
 * and numbers them afresh. Both directions go through the whole-row methods, which convert between
 * UTF-8 structures and code-page bytes at fixed offsets. The table pointers belong to the
 * database, so they are valid only between Create and Release.
 */
#include "studio/project/ProjectDictionaries.h"

#include "fbdformat/FbdTableDefinition.h"
#include "platform/win/CodePage.h"
#include "studio/project/TransactedProfileFile.h"

#include <algorithm>
#include <vector>

namespace studio {

namespace {

// Width of a text field in a row, terminating zero included; the offsets 4, 68 and 132 used below
// lie this far apart.
constexpr std::size_t TextSize = 64;

// The text is converted before it is cut, since the limit counts code-page bytes: 70 bytes are cut
// to 63. Clearing the whole field first leaves a terminating zero and no remains of a longer
// earlier text.
void PutText(std::vector<std::uint8_t>& row, std::size_t offset, const std::string& utf8) {
    const std::string ansi = win::Utf8ToAnsi(utf8);
    const std::size_t length = std::min(ansi.size(), TextSize - 1);
    std::fill(row.begin() + offset, row.begin() + offset + TextSize, 0);
    std::copy_n(ansi.begin(), length, row.begin() + offset);
}

// The search stops at the field's end, so a field without a zero yields its 64 bytes and does not
// run into the next field.
std::string GetText(const std::vector<std::uint8_t>& row, std::size_t offset) {
    const auto begin = row.begin() + offset;
    const auto end = std::find(begin, begin + TextSize, 0);
    return win::AnsiToUtf8(std::string(begin, end));
}

// Lowest byte first, whatever the byte order of the machine: 320 (0x140) is stored as 40 01 00 00
// in hexadecimal. GetInt reverses this.
void PutInt(std::vector<std::uint8_t>& row, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        row[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

std::uint32_t GetInt(const std::vector<std::uint8_t>& row, std::size_t offset) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        value |= static_cast<std::uint32_t>(row[offset + i]) << (8 * i);
    }
    return value;
}

// The keys of one section: prefix "var" or "const".
struct SectionKeys {
    const char* section;
    const char* prefix;
    std::int32_t tableId;
    // With the prefix "var", number 3 and field "name" give "var3_name". Read and Write both build
    // their keys here, so they stay in step.
    std::string Key(std::size_t number, const char* field) const {
        return std::string(prefix) + std::to_string(number) + "_" + field;
    }
};

constexpr SectionKeys VariableKeys{"VARIABLES", "var", ProjectDictionaries::VariablesTable};
constexpr SectionKeys ConstantKeys{"CONSTANTS", "const", ProjectDictionaries::ConstantsTable};

} // namespace

// Starts by releasing the old store, so table and undo pointers fetched earlier through the
// getters are no longer valid afterwards.
void ProjectDictionaries::Create() {
    Release();
    database_ = std::make_unique<tablestore::TableStoreDb>(fbdformat::MakeTableDefinitionResource);
    database_->CreateFile("");
    database_->CreateGroup(Group, "noname");
    variables_ = database_->CreateTable(Group, 347);
    constants_ = database_->CreateTable(Group, 348);
    // Each table gets an undo manager of its own, so undoing in one dictionary leaves the other
    // alone. They are attached by the table ids 320 and 321, not by the numbers given to
    // CreateTable.
    variableUndo_ = database_->GetUndoManager();
    variableUndo_->AttachTable(Group, VariablesTable);
    constantUndo_ = database_->GetUndoManager();
    constantUndo_->AttachTable(Group, ConstantsTable);
}

// The database goes last: the table pointers refer into it and the undo managers were obtained
// from it.
void ProjectDictionaries::Release() {
    constants_ = nullptr;
    variables_ = nullptr;
    variableUndo_.reset();
    constantUndo_.reset();
    database_.reset();
}

void ProjectDictionaries::Read(const TransactedProfileFile& file) {
    Create();
    const auto text = [&](const SectionKeys& keys, std::size_t n, const char* field) {
        return file.GetString(keys.section, keys.Key(n, field), TextSize);
    };
    // The stored count, 0 when missing, is only an input to CountEntries; the loop runs to the
    // number that call returns.
    const std::int32_t variableCount =
        file.CountEntries(VariableKeys.section, {VariableKeys.prefix}, file.GetInt(VariableKeys.section, "count", 0));
    for (std::int32_t n = 1; n <= variableCount; ++n) {
        // The 0 is a placeholder that AddVariable replaces with the new row's id; the "id" key
        // that Write stores is not read back.
        AddVariable({0, text(VariableKeys, n, "name"), text(VariableKeys, n, "type"), text(VariableKeys, n, "value"),
                     file.GetInt(VariableKeys.section, VariableKeys.Key(n, "dimension"), 0),
                     text(VariableKeys, n, "comment")});
    }
    const std::int32_t constantCount =
        file.CountEntries(ConstantKeys.section, {ConstantKeys.prefix}, file.GetInt(ConstantKeys.section, "count", 0));
    for (std::int32_t n = 1; n <= constantCount; ++n) {
        AddConstant({0, text(ConstantKeys, n, "name"), text(ConstantKeys, n, "type"), text(ConstantKeys, n, "value"),
                     text(ConstantKeys, n, "comment")});
    }
    // Must follow the last added row, so that loading the file does not remain in the histories as
    // edits to undo.
    variableUndo_->Reset();
    constantUndo_->Reset();
}

// A row with nothing in it is the grid's room for a new entry, which the dictionary check passes over; written out,
// its missing name and type would make the translator refuse the whole project file.
void ProjectDictionaries::Write(TransactedProfileFile& file) const {
    // Without tables, before Create or after Release, the list is empty, and Write still produces
    // both sections with a count of 0.
    const auto ids = [](const tablestore::TableStoreTable* table) {
        return table == nullptr ? std::vector<std::int32_t>{} : table->GetRowIds();
    };
    std::vector<ProjectVariableRow> variables;
    for (std::int32_t id : ids(variables_)) {
        ProjectVariableRow row = *ReadVariableRow(id);
        // One filled field is enough to keep a row, even a dimension alone. The id is not tested,
        // since every row has one.
        if (!row.name.empty() || !row.type.empty() || !row.value.empty() || row.dimension != 0 || !row.comment.empty())
            variables.push_back(std::move(row));
    }
    // Clearing comes first because a shorter list would leave old keys behind: after going from
    // five variables to three, the var4 and var5 keys would remain.
    file.ClearSection(VariableKeys.section);
    file.WriteInt(VariableKeys.section, "table_id", VariableKeys.tableId);
    file.WriteInt(VariableKeys.section, "count", static_cast<std::int32_t>(variables.size()));
    std::size_t n = 0;
    for (const ProjectVariableRow& row : variables) {
        // Numbers count the kept rows from 1 without gaps, as the loop in Read expects: if the
        // second of three rows is blank, the third is written as var2.
        ++n;
        file.WriteInt(VariableKeys.section, VariableKeys.Key(n, "id"), static_cast<std::int32_t>(row.id));
        file.WriteString(VariableKeys.section, VariableKeys.Key(n, "name"), row.name);
        file.WriteString(VariableKeys.section, VariableKeys.Key(n, "type"), row.type);
        file.WriteString(VariableKeys.section, VariableKeys.Key(n, "value"), row.value);
        file.WriteInt(VariableKeys.section, VariableKeys.Key(n, "dimension"), row.dimension);
        file.WriteString(VariableKeys.section, VariableKeys.Key(n, "comment"), row.comment);
    }
    std::vector<ProjectConstantRow> constants;
    for (std::int32_t id : ids(constants_)) {
        ProjectConstantRow row = *ReadConstantRow(id);
        if (!row.name.empty() || !row.type.empty() || !row.value.empty() || !row.comment.empty())
            constants.push_back(std::move(row));
    }
    file.ClearSection(ConstantKeys.section);
    file.WriteInt(ConstantKeys.section, "table_id", ConstantKeys.tableId);
    file.WriteInt(ConstantKeys.section, "count", static_cast<std::int32_t>(constants.size()));
    // Starts again so that the constants begin at const1, whatever the number of variables.
    n = 0;
    for (const ProjectConstantRow& row : constants) {
        ++n;
        file.WriteInt(ConstantKeys.section, ConstantKeys.Key(n, "id"), static_cast<std::int32_t>(row.id));
        file.WriteString(ConstantKeys.section, ConstantKeys.Key(n, "name"), row.name);
        file.WriteString(ConstantKeys.section, ConstantKeys.Key(n, "type"), row.type);
        file.WriteString(ConstantKeys.section, ConstantKeys.Key(n, "value"), row.value);
        file.WriteString(ConstantKeys.section, ConstantKeys.Key(n, "comment"), row.comment);
    }
}

std::optional<ProjectVariableRow> ProjectDictionaries::ReadVariableRow(std::int32_t id) const {
    std::vector<std::uint8_t> bytes(ProjectVariableRow::Size);
    if (variables_ == nullptr || !variables_->ReadRow(id, bytes)) {
        return std::nullopt;
    }
    // The layout is id at 0, three texts from 4, dimension at 196 and comment at 200, which ends
    // at 264, the row size. WriteVariableRow uses the same offsets, and the two must change
    // together.
    return ProjectVariableRow{GetInt(bytes, 0),
                              GetText(bytes, 4),
                              GetText(bytes, 68),
                              GetText(bytes, 132),
                              static_cast<std::int32_t>(GetInt(bytes, 196)),
                              GetText(bytes, 200)};
}

// The row's id both selects the table row and is stored in its first four bytes. Returns false
// when there is no table or the table does not accept the data.
bool ProjectDictionaries::WriteVariableRow(const ProjectVariableRow& row) {
    std::vector<std::uint8_t> bytes(ProjectVariableRow::Size);
    PutInt(bytes, 0, row.id);
    PutText(bytes, 4, row.name);
    PutText(bytes, 68, row.type);
    PutText(bytes, 132, row.value);
    PutInt(bytes, 196, static_cast<std::uint32_t>(row.dimension));
    PutText(bytes, 200, row.comment);
    return variables_ != nullptr && variables_->SetTableRowData(static_cast<std::int32_t>(row.id), bytes);
}

std::optional<ProjectConstantRow> ProjectDictionaries::ReadConstantRow(std::int32_t id) const {
    std::vector<std::uint8_t> bytes(ProjectConstantRow::Size);
    if (constants_ == nullptr || !constants_->ReadRow(id, bytes)) {
        return std::nullopt;
    }
    // Constants have no dimension, so the comment sits at 196 instead of 200 and the row ends at
    // 260.
    return ProjectConstantRow{GetInt(bytes, 0), GetText(bytes, 4), GetText(bytes, 68), GetText(bytes, 132),
                              GetText(bytes, 196)};
}

bool ProjectDictionaries::WriteConstantRow(const ProjectConstantRow& row) {
    std::vector<std::uint8_t> bytes(ProjectConstantRow::Size);
    PutInt(bytes, 0, row.id);
    PutText(bytes, 4, row.name);
    PutText(bytes, 68, row.type);
    PutText(bytes, 132, row.value);
    PutText(bytes, 196, row.comment);
    return constants_ != nullptr && constants_->SetTableRowData(static_cast<std::int32_t>(row.id), bytes);
}

// Any id the caller passes is overwritten by the one InsertRow hands out, which is also returned.
// The tables must exist, so Create or Read comes first.
std::int32_t ProjectDictionaries::AddVariable(ProjectVariableRow row) {
    row.id = static_cast<std::uint32_t>(variables_->InsertRow());
    WriteVariableRow(row);
    return static_cast<std::int32_t>(row.id);
}

std::int32_t ProjectDictionaries::AddConstant(ProjectConstantRow row) {
    row.id = static_cast<std::uint32_t>(constants_->InsertRow());
    WriteConstantRow(row);
    return static_cast<std::int32_t>(row.id);
}

} // namespace studio
