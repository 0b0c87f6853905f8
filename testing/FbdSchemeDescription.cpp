#include "testing/FbdSchemeDescription.h"

#include "fbdformat/FbdOldTableDefinitions.h"
#include "fbdformat/FbdSchemeFile.h"
#include "testing/DescriptionText.h"
#include "testing/FbdSchemeWriter.h"
#include "testing/OldFbdSchemeWriter.h"

#include <cstdlib>
#include <memory>
#include <vector>

namespace testing_peers {

namespace {

using fbdformat::FbdRecord;

void Apply(FbdRecord& record, const DescriptionText::Field& field, int line) {
    const fbdformat::FbdFieldDefinition* definition = record.Table().FindField(field.name);
    if (definition == nullptr)
        DescriptionText::Fail(line, "no field " + field.name);
    if ((definition->type == fbdformat::FbdFieldType::Text) != field.text)
        DescriptionText::Fail(line, "a value of the wrong kind for " + field.name);
    if (field.text) {
        record.SetText(field.name, field.value);
    } else if (definition->type == fbdformat::FbdFieldType::Float32) {
        char* end = nullptr;
        record.SetFloat(field.name, std::strtof(field.value.c_str(), &end));
        if (end == field.value.c_str() || *end != '\0')
            DescriptionText::Fail(line, "not a number: " + field.value);
    } else {
        record.SetInt(field.name, static_cast<int32_t>(DescriptionText::Number(field, line)));
    }
}

// The layout of the table of the version; null for a table the version has not.
const fbdformat::FbdTableDefinition* Layout(int32_t version, int32_t instance) {
    return version == fbdformat::SchemeVersion ? fbdformat::FindTableByInstance(instance)
                                               : fbdformat::FindOldSchemeTable(version, instance);
}

const fbdformat::FbdTableDefinition* TableNamed(const std::string& name) {
    for (const fbdformat::FbdTableDefinition& table : fbdformat::FbdTableDefinitions()) {
        if (table.definitionName == name)
            return &table;
    }
    return nullptr;
}

std::unique_ptr<FbdSchemeWriter> MakeWriter(const std::string& path, int32_t version) {
    if (version == fbdformat::SchemeVersion)
        return std::make_unique<FbdSchemeWriter>(path, 0);
    if (version < fbdformat::OldestSchemeVersion || version > fbdformat::NewestOldSchemeVersion)
        throw FbdSchemeWriter::Error("no scheme version " + std::to_string(version));
    return std::make_unique<OldFbdSchemeWriter>(path, version, 0);
}

} // namespace

void FbdSchemeDescription::Write(std::string_view description, const std::string& path, int32_t version) {
    const std::unique_ptr<FbdSchemeWriter> made = MakeWriter(path, version);
    FbdSchemeWriter& writer = *made;
    for (const DescriptionText::Line& line : DescriptionText::Lines(description)) {
        if (line.word == "scheme") {
            tablestore::TableStoreTable* table =
                writer.Store().OpenTable(fbdformat::SchemeGroup, fbdformat::FbdProperties);
            std::vector<uint8_t> bytes(static_cast<std::size_t>(table->RecordSize()));
            table->ReadRow(fbdformat::PropertiesRecordId, bytes);
            FbdRecord record(*Layout(version, fbdformat::FbdProperties), bytes);
            for (const DescriptionText::Field& field : line.fields)
                Apply(record, field, line.number);
            table->SetTableRowData(fbdformat::PropertiesRecordId, record.Bytes());
            continue;
        }
        const fbdformat::FbdTableDefinition* named = TableNamed(line.word);
        if (named == nullptr)
            DescriptionText::Fail(line.number, "no table " + line.word);
        const fbdformat::FbdTableDefinition* definition = Layout(version, named->instance);
        if (definition == nullptr)
            DescriptionText::Fail(line.number, "no table " + line.word + " in version " + std::to_string(version));
        tablestore::TableStoreTable* table = writer.Store().OpenTable(fbdformat::SchemeGroup, definition->instance);
        FbdRecord record(*definition);
        for (const DescriptionText::Field& field : line.fields)
            Apply(record, field, line.number);
        int32_t recordId = record.RecordId();
        if (recordId == 0)
            recordId = table->InsertRow();
        else if (!table->InsertRowWithId(recordId))
            DescriptionText::Fail(line.number, "record id " + std::to_string(recordId) + " is taken");
        table->SetTableRowData(recordId, record.Bytes());
    }
    writer.Save();
}

} // namespace testing_peers
