/*
 * Builds a scheme file by applying described lines, in order, to the tables of a writer made for
 * the requested version. A scheme line changes the properties row, styled sets a flag for the
 * lines after it, and other words pick a table whose new row is filled by ApplyKindLook, if
 * styled, and then by Apply. The properties are read again for each styled row, so a scheme line
 * affects the looks of rows below it and not of those above. Save comes after the last line, so a
 * fault thrown earlier skips it.
 */
#include "testing/FbdSchemeDescription.h"

#include "fbdformat/FbdOldTableDefinitions.h"
#include "fbdformat/FbdSchemeFile.h"
#include "testing/DescriptionText.h"
#include "testing/FbdSchemeWriter.h"
#include "testing/OldFbdSchemeWriter.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace testing_peers {

namespace {

using fbdformat::FbdRecord;

// Looks the field up in the record's own layout, so a field accepted for one version can be
// refused for another. The quoting must agree with the field type: FBDText=12 and FBDRunOrder="2"
// both fail.
void Apply(FbdRecord& record, const DescriptionText::Field& field, int line) {
    const fbdformat::FbdFieldDefinition* definition = record.Table().FindField(field.name);
    if (definition == nullptr)
        DescriptionText::Fail(line, "no field " + field.name);
    if ((definition->type == fbdformat::FbdFieldType::Text) != field.text)
        DescriptionText::Fail(line, "a value of the wrong kind for " + field.name);
    if (field.text) {
        record.SetText(*definition, field.value);
    } else if (definition->type == fbdformat::FbdFieldType::Float32) {
        char* end = nullptr;
        record.SetFloat(*definition, std::strtof(field.value.c_str(), &end));
        // strtof has to consume the whole value, as 1.5mm would otherwise pass for 1.5. The record
        // is already changed by now, but Fail throws and the caller drops it before storing.
        if (end == field.value.c_str() || *end != '\0')
            DescriptionText::Fail(line, "not a number: " + field.value);
    } else {
        record.SetInt(*definition, static_cast<int32_t>(DescriptionText::Number(field, line)));
    }
}

// The layout of the table of the version; null for a table the version has not.
const fbdformat::FbdTableDefinition* Layout(int32_t version, int32_t instance) {
    return version == fbdformat::SchemeVersion ? fbdformat::FindTableByInstance(instance)
                                               : fbdformat::FindOldSchemeTable(version, instance);
}

// Searches one list of names whatever version is written; Write passes the instance found here to
// Layout to get the table as the requested version has it.
const fbdformat::FbdTableDefinition* TableNamed(const std::string& name) {
    for (const fbdformat::FbdTableDefinition& table : fbdformat::FbdTableDefinitions()) {
        if (table.definitionName == name)
            return &table;
    }
    return nullptr;
}

// The look of an element or a line is kept in the properties under its block's name, which is its table's name
// without "FbdElement" or "Fbd": FBDVariableLineColor for the FBDLineColor of a variable, FBDConnectionLineColor for
// that of a line.
void ApplyKindLook(FbdRecord& row, const FbdRecord& properties) {
    // Element table names lose these first 10 characters: FbdElementVariable leaves Variable and
    // gives the block FBDVariable. A table that is neither an element nor FbdConnection returns
    // with its row untouched.
    constexpr std::string_view ElementTable = "FbdElement";
    const std::string_view table = row.Table().definitionName;
    std::string block;
    if (table.starts_with(ElementTable))
        block = "FBD" + std::string(table.substr(ElementTable.size()));
    else if (table == "FbdConnection")
        block = "FBDConnection";
    else
        return;
    for (const fbdformat::FbdFieldDefinition& field : row.Table().fields) {
        const std::string_view name = field.name;
        // Fields without the FBD prefix, such as RecordID, have no look name to build, since
        // substr(3) below cuts exactly that prefix off.
        if (!name.starts_with("FBD") || field.name == fbdformat::FbdField::FBDWidth ||
            field.name == fbdformat::FbdField::FBDHeight)
            continue;
        const std::string look = block + std::string(name.substr(3));
        const fbdformat::FbdFieldDefinition* source = properties.Table().FindField(look);
        // A field the properties do not hold under that name, or hold with another type, keeps
        // what the row had. The copying below picks getter and setter by one type, so both sides
        // must agree.
        if (source == nullptr || source->type != field.type)
            continue;
        if (field.type == fbdformat::FbdFieldType::Text)
            row.SetText(field, properties.GetText(*source));
        else if (field.type == fbdformat::FbdFieldType::Float32)
            row.SetFloat(field, properties.GetFloat(*source));
        else
            row.SetInt(field, properties.GetInt(*source));
    }
}

// An older version within the supported range gets the derived writer; an unknown one throws
// before a writer is constructed. The current version starts with scheme type 0, which a scheme
// line can replace.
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
    tablestore::TableStoreTable* propertiesTable =
        writer.Store().OpenTable(fbdformat::SchemeGroup, fbdformat::FbdProperties);
    // Reads the stored row anew at each call, so that changes made by earlier scheme lines are
    // seen.
    const auto properties = [&] {
        std::vector<uint8_t> bytes(static_cast<std::size_t>(propertiesTable->RecordSize()));
        propertiesTable->ReadRow(fbdformat::PropertiesRecordId, bytes);
        return FbdRecord(*Layout(version, fbdformat::FbdProperties), bytes);
    };
    bool styled = false;
    for (const DescriptionText::Line& line : DescriptionText::Lines(description)) {
        if (line.word == "scheme") {
            // Starts from the stored row, so several scheme lines add up and fields not named keep
            // their values.
            FbdRecord record = properties();
            for (const DescriptionText::Field& field : line.fields)
                Apply(record, field, line.number);
            propertiesTable->SetTableRowData(fbdformat::PropertiesRecordId, record.Bytes());
            continue;
        }
        if (line.word == "styled") {
            if (!line.fields.empty())
                DescriptionText::Fail(line.number, "styled takes no fields");
            styled = true;
            continue;
        }
        const fbdformat::FbdTableDefinition* named = TableNamed(line.word);
        if (named == nullptr)
            DescriptionText::Fail(line.number, "no table " + line.word);
        // The requested version may lack the table or lay out its fields differently, so from here
        // on the row is built from definition, not from named.
        const fbdformat::FbdTableDefinition* definition = Layout(version, named->instance);
        if (definition == nullptr)
            DescriptionText::Fail(line.number, "no table " + line.word + " in version " + std::to_string(version));
        tablestore::TableStoreTable* table = writer.Store().OpenTable(fbdformat::SchemeGroup, definition->instance);
        FbdRecord record(*definition);
        // Has to precede the loop over the line's fields, or the defaults would overwrite the
        // colours and fonts given there.
        if (styled)
            ApplyKindLook(record, properties());
        for (const DescriptionText::Field& field : line.fields)
            Apply(record, field, line.number);
        // Id 0 means that none was asked for. InsertRowWithId refuses a used id, so a second
        // RecordID=1 in the same table fails instead of replacing the first row.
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
