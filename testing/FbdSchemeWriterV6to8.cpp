/*
 * Builds a scheme file in a table store, with each row encoded through the table layout of one
 * format version. The constructor creates the file, its group and its tables and writes the
 * properties row; Add and SetProperties then work on that open store, and Save comes last. Version
 * 6 has layouts of its own, while 7 to 9 share one set.
 */
#include "testing/FbdSchemeWriterV6to8.h"

#include "fbdformat/FbdSchemeFile.h"
#include "fbdformat/FbdSchemeTablesV6.h"

#include <algorithm>

namespace testing_peers {

using fbdformat::FbdRecord;

FbdSchemeWriterV6to8::FbdSchemeWriterV6to8(const std::string& path, int32_t version,
                                           std::initializer_list<int32_t> missing)
    : version_(version), properties_(fbdformat::NewSchemeProperties()),
      store_(version == 6 ? fbdformat::SchemeDefinitionsV6() : fbdformat::SchemeDefinitions()) {
    // Runs before CreateFile, so version 5 or 10 throws with nothing created under the path.
    if (version < 6 || version > 9)
        throw Error("no layouts of version " + std::to_string(version));
    properties_.SetInt("FBDSchemeVersion", version);
    if (!store_.CreateFile(path) ||
        !store_.CreateGroup(fbdformat::SchemeGroup, std::string(fbdformat::SchemeGroupName)))
        throw Error("cannot create " + path);
    for (const fbdformat::FbdTableDefinition& table : fbdformat::FbdTableDefinitions()) {
        if (table.instance != fbdformat::FbdBreakPointKind &&
            std::find(missing.begin(), missing.end(), table.instance) == missing.end() &&
            store_.CreateTable(fbdformat::SchemeGroup, table.type) == nullptr)
            throw Error("cannot create the table " + std::to_string(table.instance));
    }
    // Without its table there is no properties row to insert, so the step is skipped.
    if (std::find(missing.begin(), missing.end(), fbdformat::FbdProperties) == missing.end()) {
        store_.OpenTable(fbdformat::SchemeGroup, fbdformat::FbdProperties)
            ->InsertRowWithId(fbdformat::PropertiesRecordId);
        SetProperties([](FbdRecord&) {});
    }
}

const fbdformat::FbdTableDefinition& FbdSchemeWriterV6to8::Layout(int32_t instance) const {
    return version_ == 6 ? fbdformat::SchemeTableV6(instance) : fbdformat::SchemeTable(instance);
}

// Changes gather in properties_, so a second call keeps the fields set by the first.
void FbdSchemeWriterV6to8::SetProperties(const std::function<void(FbdRecord&)>& fill) {
    fill(properties_);
    tablestore::TableStoreTable* table = store_.OpenTable(fbdformat::SchemeGroup, fbdformat::FbdProperties);
    if (table == nullptr || !table->SetTableRowData(fbdformat::PropertiesRecordId, properties_.Bytes()))
        throw Error("cannot write the properties");
}

int32_t FbdSchemeWriterV6to8::Add(int32_t instance, const std::function<void(FbdRecord&)>& fill) {
    tablestore::TableStoreTable* table = store_.OpenTable(fbdformat::SchemeGroup, instance);
    if (table == nullptr)
        throw Error("no table " + std::to_string(instance));
    FbdRecord record(Layout(instance));
    fill(record);
    // An id of 0 means the function chose none: with 7 the row goes in under 7, with 0 the store
    // picks the id.
    int32_t recordId = record.RecordId();
    if (recordId == 0)
        recordId = table->InsertRow();
    else if (!table->InsertRowWithId(recordId))
        throw Error("record id " + std::to_string(recordId) + " is taken in " + std::to_string(instance));
    // Written back before the bytes are taken, so that the stored field agrees with the row's id.
    record.SetInt("RecordID", recordId);
    table->SetTableRowData(recordId, record.Bytes());
    return recordId;
}

void FbdSchemeWriterV6to8::Save() {
    if (!store_.Save())
        throw Error("cannot save " + store_.Path());
}

} // namespace testing_peers
