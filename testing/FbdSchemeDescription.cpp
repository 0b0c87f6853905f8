#include "testing/FbdSchemeDescription.h"

#include "fbdformat/FbdSchemeFile.h"
#include "testing/FbdSchemeWriter.h"

#include <cstdlib>
#include <utility>
#include <vector>

namespace testing_peers {

namespace {

using fbdformat::FbdRecord;

struct Assignment {
    std::string field;
    std::string value;
    bool text = false;
};

[[noreturn]] void Fail(int line, const std::string& what) {
    throw FbdSchemeWriter::Error("line " + std::to_string(line) + ": " + what);
}

// The words of a line: the table, then the field assignments.
std::pair<std::string, std::vector<Assignment>> SplitLine(std::string_view text, int line) {
    std::size_t at = 0;
    auto skipBlanks = [&] {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r'))
            ++at;
    };
    skipBlanks();
    const std::size_t tableEnd = text.find_first_of(" \t\r", at);
    std::string table(text.substr(at, tableEnd == std::string_view::npos ? std::string_view::npos : tableEnd - at));
    at = tableEnd == std::string_view::npos ? text.size() : tableEnd;
    std::vector<Assignment> assignments;
    for (skipBlanks(); at < text.size(); skipBlanks()) {
        const std::size_t equals = text.find('=', at);
        if (equals == std::string_view::npos)
            Fail(line, "a field without a value");
        Assignment assignment;
        assignment.field = std::string(text.substr(at, equals - at));
        at = equals + 1;
        if (at < text.size() && text[at] == '"') {
            assignment.text = true;
            for (++at; at < text.size() && text[at] != '"'; ++at) {
                if (text[at] == '\\' && at + 1 < text.size())
                    ++at;
                assignment.value += text[at];
            }
            if (at >= text.size())
                Fail(line, "a text without its closing quote");
            ++at;
        } else {
            const std::size_t end = std::min(text.find_first_of(" \t\r", at), text.size());
            assignment.value = std::string(text.substr(at, end - at));
            at = end;
        }
        assignments.push_back(std::move(assignment));
    }
    return {std::move(table), std::move(assignments)};
}

void Apply(FbdRecord& record, const Assignment& assignment, int line) {
    const fbdformat::FbdFieldDefinition* field = record.Table().FindField(assignment.field);
    if (field == nullptr)
        Fail(line, "no field " + assignment.field);
    if ((field->type == fbdformat::FbdFieldType::Text) != assignment.text)
        Fail(line, "a value of the wrong kind for " + assignment.field);
    char* end = nullptr;
    if (assignment.text) {
        record.SetText(assignment.field, assignment.value);
    } else if (field->type == fbdformat::FbdFieldType::Float32) {
        record.SetFloat(assignment.field, std::strtof(assignment.value.c_str(), &end));
    } else {
        record.SetInt(assignment.field, static_cast<int32_t>(std::strtol(assignment.value.c_str(), &end, 0)));
    }
    if (!assignment.text && (end == assignment.value.c_str() || *end != '\0'))
        Fail(line, "not a number: " + assignment.value);
}

const fbdformat::FbdTableDefinition* TableNamed(const std::string& name) {
    for (const fbdformat::FbdTableDefinition& table : fbdformat::FbdTableDefinitions()) {
        if (table.definitionName == name)
            return &table;
    }
    return nullptr;
}

} // namespace

void FbdSchemeDescription::Write(std::string_view description, const std::string& path) {
    FbdSchemeWriter writer(path, 0);
    int line = 0;
    for (std::size_t start = 0; start < description.size();) {
        const std::size_t end = std::min(description.find('\n', start), description.size());
        const std::string_view text = description.substr(start, end - start);
        start = end + 1;
        ++line;
        const std::size_t first = text.find_first_not_of(" \t\r");
        if (first == std::string_view::npos || text[first] == '#')
            continue;
        const auto [tableName, assignments] = SplitLine(text, line);
        if (tableName == "scheme") {
            tablestore::TableStoreTable* table =
                writer.Store().OpenTable(fbdformat::SchemeGroup, fbdformat::FbdProperties);
            std::vector<uint8_t> bytes(static_cast<std::size_t>(table->RecordSize()));
            table->ReadRow(fbdformat::PropertiesRecordId, bytes);
            FbdRecord record(fbdformat::SchemeTable(fbdformat::FbdProperties), bytes);
            for (const Assignment& assignment : assignments)
                Apply(record, assignment, line);
            table->SetTableRowData(fbdformat::PropertiesRecordId, record.Bytes());
            continue;
        }
        const fbdformat::FbdTableDefinition* definition = TableNamed(tableName);
        if (definition == nullptr)
            Fail(line, "no table " + tableName);
        tablestore::TableStoreTable* table = writer.Store().OpenTable(fbdformat::SchemeGroup, definition->instance);
        FbdRecord record(*definition);
        for (const Assignment& assignment : assignments)
            Apply(record, assignment, line);
        int32_t recordId = record.RecordId();
        if (recordId == 0)
            recordId = table->InsertRow();
        else if (!table->InsertRowWithId(recordId))
            Fail(line, "record id " + std::to_string(recordId) + " is taken");
        table->SetTableRowData(recordId, record.Bytes());
    }
    writer.Save();
}

} // namespace testing_peers
