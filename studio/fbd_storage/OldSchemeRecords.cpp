/*
 * Loads a scheme file of a given older version into memory and lays such content out again for the
 * next version. Read checks the stored version before it loads any table, then walks Tables() and
 * fills lists_ in step with it, so that position i in the one belongs to position i in the other.
 * CarriedTo uses the same pairing for its source, but finds each target list by table number.
 * Failures leave as exceptions, so a half-read scheme is not returned.
 */
#include "studio/fbd_storage/OldSchemeRecords.h"

#include "fbdformat/FbdOldTableDefinitions.h"
#include "fbdformat/FbdSchemeFile.h"
#include "platform/tablestore/TableStoreDb.h"
#include "platform/win/LittleEndian.h"
#include "studio/fbd_storage/SchemeOpenerErrors.h"

#include <algorithm>
#include <stdexcept>

using fbdformat::FbdField;

namespace studio {

using fbdformat::FbdRecord;
using fbdformat::FbdTableDefinition;

namespace {

constexpr int32_t VersionFieldId = 2000;

int32_t ReadVersion(const tablestore::TableStoreTable* properties) {
    if (properties == nullptr)
        throw SchemeFileFormatError();
    // Fetched by record and field id rather than through a row layout, because which layout
    // applies is known only once the version is.
    const auto bytes = properties->GetValue(fbdformat::PropertiesRecordId, VersionFieldId);
    if (!bytes || bytes->size() != sizeof(int32_t))
        throw SchemeFileFormatError();
    return static_cast<int32_t>(win::LoadLittleEndian<uint32_t>(bytes->data()));
}

// A table whose rows are not of the layout's size is not the version's table: its bytes are refused rather than
// read in another layout.
void LoadTable(const tablestore::TableStoreTable* table, const FbdTableDefinition& layout,
               OldSchemeRecords::RecordList& list) {
    if (table == nullptr)
        return;
    if (table->RecordSize() != layout.recordSize)
        throw SchemeTableError(layout.instance);
    const std::vector<int32_t> ids = table->GetRowIds();
    if (ids.empty())
        return;
    const auto rowSize = static_cast<std::size_t>(layout.recordSize);
    std::vector<uint8_t> bytes;
    // The slicing below relies on this size: 3 rows of 40 bytes must come back as exactly 120
    // bytes, or the last subspan would reach past the end.
    if (!table->ReadRows(ids, bytes) || bytes.size() != ids.size() * rowSize)
        throw SchemeTableError(layout.instance);
    list.reserve(ids.size());
    const std::span<const uint8_t> rows(bytes);
    // Row i starts at i * rowSize, so with rows of 40 bytes the third begins at byte 80; the list
    // keeps the order of the ids.
    for (std::size_t i = 0; i < ids.size(); ++i)
        list.emplace_back(layout, rows.subspan(i * rowSize, rowSize));
}

} // namespace

OldSchemeRecords::OldSchemeRecords(int32_t version)
    : version_(version), properties_(fbdformat::OldSchemeTable(version, fbdformat::FbdProperties)),
      lists_(fbdformat::OldSchemeTables(version).size()) {}

OldSchemeRecords OldSchemeRecords::Read(const std::string& fileName, int32_t version) {
    tablestore::TableStoreDb store;
    if (!store.Open(fileName))
        throw SchemeFileNotFound(fileName);
    const tablestore::TableStoreTable* properties = store.OpenTable(fbdformat::SchemeGroup, fbdformat::FbdProperties);
    // Throws when the table is missing, so properties can be dereferenced from here on.
    const int32_t found = ReadVersion(properties);
    if (found != version)
        throw SchemeFileVersionError(found);

    OldSchemeRecords records(version);
    std::vector<uint8_t> bytes(records.properties_.Bytes().size());
    properties->ReadRow(fbdformat::PropertiesRecordId, bytes);
    records.properties_ = FbdRecord(records.properties_.Table(), bytes);
    // No older version let the expression style be chosen: whatever such a file holds there, a new file's is taken.
    fbdformat::SetNewExpressionStyle(records.properties_);
    const std::span<const int32_t> tables = records.Tables();
    for (std::size_t i = 0; i < tables.size(); ++i) {
        LoadTable(store.OpenTable(fbdformat::SchemeGroup, tables[i]), fbdformat::OldSchemeTable(version, tables[i]),
                  records.lists_[i]);
    }
    return records;
}

OldSchemeRecords OldSchemeRecords::CarriedTo(int32_t nextVersion) const {
    OldSchemeRecords next(nextVersion);
    next.properties_ = FbdRecord(next.properties_.Table(), properties_.Bytes());
    // Must follow the copy of the bytes, which brings the old version number along with the other
    // fields.
    next.properties_.SetInt(FbdField::FBDSchemeVersion, nextVersion);
    const std::span<const int32_t> tables = Tables();
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const FbdTableDefinition& layout = fbdformat::OldSchemeTable(nextVersion, tables[i]);
        // Found by number, so the two versions need not list their tables in the same order.
        RecordList& carried = next.Records(tables[i]);
        carried.reserve(lists_[i].size());
        for (const FbdRecord& record : lists_[i])
            carried.emplace_back(layout, record.Bytes());
    }
    return next;
}

std::span<const int32_t> OldSchemeRecords::Tables() const {
    return fbdformat::OldSchemeTables(version_);
}

// The position of a table in Tables() is also its index in lists_, which the constructor sizes
// from the same table list.
std::size_t OldSchemeRecords::ListIndex(int32_t instance) const {
    const std::span<const int32_t> tables = Tables();
    const auto found = std::find(tables.begin(), tables.end(), instance);
    if (found == tables.end())
        throw std::out_of_range("no table " + std::to_string(instance) + " in scheme version " +
                                std::to_string(version_));
    return static_cast<std::size_t>(found - tables.begin());
}

} // namespace studio
