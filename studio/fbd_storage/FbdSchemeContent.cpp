/*
 * Loads an old scheme file into records that can be changed without touching the file. The version
 * is checked before the layouts are used, since those handed in fit one version; then come the
 * properties, then the tables in the order of ContentTables. Rows lie in an array parallel to that
 * list, and both reading and later access find a table's place by the same search. A failure on
 * the way throws, so the caller gets the whole content or none.
 */
#include "studio/fbd_storage/FbdSchemeContent.h"

#include "fbdformat/FbdSchemeFile.h"
#include "platform/tablestore/TableStoreDb.h"
#include "studio/fbd_storage/CFbdSchemeBuilder.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

namespace studio {

using fbdformat::FbdRecord;

namespace {

// The position in ContentTables is also the position in rows_: FbdVariableKind is second and gives
// 1.
std::size_t IndexOf(int32_t instance) {
    const auto found = std::find(ContentTables.begin(), ContentTables.end(), instance);
    if (found == ContentTables.end())
        throw std::out_of_range("no content table " + std::to_string(instance));
    return static_cast<std::size_t>(found - ContentTables.begin());
}

} // namespace

FbdSchemeContent::TableError::TableError(int32_t instance)
    : FbdTableError("the scheme table " + std::to_string(instance) + " cannot be read") {}

FbdSchemeContent::FbdSchemeContent(FbdRecord properties) : properties_(std::move(properties)) {}

FbdSchemeContent FbdSchemeContent::Read(const std::string& path, int32_t version, const FbdLayoutOf& layout) {
    tablestore::TableStoreDb store;
    const int32_t found = CFbdSchemeBuilder::OpenVersioned(store, path);
    if (found != version)
        throw CFbdSchemeBuilder::FileVersionError(found);
    const fbdformat::FbdTableDefinition& propertiesLayout = layout(fbdformat::FbdProperties);
    std::vector<uint8_t> bytes(static_cast<std::size_t>(propertiesLayout.recordSize));
    if (!store.OpenTable(fbdformat::SchemeGroup, fbdformat::FbdProperties)
             ->ReadRow(fbdformat::PropertiesRecordId, bytes))
        throw CFbdSchemeBuilder::FileFormatError();
    FbdSchemeContent content(FbdRecord(propertiesLayout, bytes));
    fbdformat::SetNewExpressionStyle(content.properties_);
    for (const int32_t instance : ContentTables) {
        const tablestore::TableStoreTable* table = store.OpenTable(fbdformat::SchemeGroup, instance);
        if (table == nullptr)
            continue;
        std::optional<std::vector<FbdRecord>> rows = ReadRecords(*table, layout(instance));
        if (!rows)
            throw TableError(instance);
        // A row is known by the id the store keeps it under, whatever its bytes say.
        const std::vector<int32_t> ids = table->GetRowIds();
        // Ids and rows are matched by position, which relies on ReadRecords returning the rows in
        // the order of GetRowIds.
        for (std::size_t i = 0; i < ids.size(); ++i)
            (*rows)[i].SetInt("RecordID", ids[i]);
        content.Rows(instance) = std::move(*rows);
    }
    return content;
}

std::vector<FbdRecord>& FbdSchemeContent::Rows(int32_t instance) {
    return rows_[IndexOf(instance)];
}

const std::vector<FbdRecord>& FbdSchemeContent::Rows(int32_t instance) const {
    return rows_[IndexOf(instance)];
}

// Works on a full copy, so this content keeps its own version and rows.
FbdSchemeContent FbdSchemeContent::WithVersion(int32_t version) const {
    FbdSchemeContent next(*this);
    next.properties_.SetInt("FBDSchemeVersion", version);
    return next;
}

} // namespace studio
