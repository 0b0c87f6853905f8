// The current scheme file written from the content of a file of format version 8, the last step of converting an
// older file.

#include "fbdformat/FbdSchemeFile.h"
#include "studio/fbd_storage/CFbdSchemeBuilder.h"
#include "studio/fbd_storage/CSchemeOpener_V8.h"

#include <utility>

namespace studio {

using namespace fbdformat;

namespace {

// Each record keeps the id it had, so rows that name other rows by record id still find them.
// Comment records are first converted to the current comment layout; the bytes of the other tables
// go in unchanged.
void WriteRows(tablestore::TableStoreTable& table, const std::vector<FbdRecord>& rows) {
    for (const FbdRecord& row : rows) {
        const FbdRecord record =
            table.Instance() == FbdCommentKind ? row.ConvertedTo(SchemeTable(FbdCommentKind)) : row;
        if (!table.InsertRowWithId(record.RecordId()) || !table.SetTableRowData(record.RecordId(), record.Bytes()))
            throw CFbdSchemeBuilder::Error("the row " + std::to_string(record.RecordId()) + " of the scheme table " +
                                           std::to_string(table.Instance()) + " cannot be written");
    }
    // The table must hold exactly as many rows as were given: with 12 records, a row that was
    // already there would make the count 13 and end the conversion with an Error.
    if (table.GetRowIds().size() != rows.size())
        throw CFbdSchemeBuilder::Error("the scheme table " + std::to_string(table.Instance()) +
                                       " does not hold the rows written");
}

} // namespace

CFbdSchemeBuilder::CFbdSchemeBuilder(std::string fileName, const CSchemeOpener_V8& scheme, CFbdTypeConverter converter,
                                     LogSink log)
    : CFbdSchemeBuilder(std::move(fileName), scheme.Content(), std::move(converter), std::move(log)) {}

CFbdSchemeBuilder::CFbdSchemeBuilder(std::string fileName, const OldSchemeRecords& scheme, CFbdTypeConverter converter,
                                     LogSink log)
    : CFbdSchemeBuilder(std::move(fileName), false, std::move(converter), std::move(log)) {
    // The delegated constructor has finished by now, so an exception from here on also runs the
    // destructor.
    if (scheme.Version() != CSchemeOpener_V8::Version)
        throw Error("a scheme of version " + std::to_string(scheme.Version()) + " is not written as a current one");
    if (!CreateSchemeFile(database_, fileName_))
        throw Error("the scheme file cannot be created: " + fileName_);
    for (const FbdTableDefinition& table : FbdTableDefinitions())
        tables_[table.instance] = database_.OpenTable(SchemeGroup, table.instance);
    // The old bytes are taken under the current properties layout, and the version field is then
    // overwritten before the row is stored.
    properties_ = FbdRecord(SchemeTable(FbdProperties), scheme.Properties().Bytes());
    properties_.SetInt(FbdField::FBDSchemeVersion, SchemeVersion);
    if (!Table(FbdProperties)->SetTableRowData(PropertiesRecordId, properties_.Bytes()))
        throw Error("the scheme properties cannot be written");
    for (const int32_t instance : scheme.Tables())
        WriteRows(*Table(instance), scheme.Records(instance));
    CreateUndoHistories();
}

// The histories are made anew after Load, so that rows deleted by its repair are not left as a
// step to undo.
void CFbdSchemeBuilder::LoadTables() {
    ClearElements();
    Load();
    CreateUndoHistories();
}

} // namespace studio
