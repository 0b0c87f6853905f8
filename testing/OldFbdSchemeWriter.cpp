/*
 * Creates a scheme file of an older format version, ready for rows to be added through the base
 * class. The base receives the version's definitions and a function giving its row layouts; the
 * constructor then creates the file, group and tables and writes the properties row.
 */
#include "testing/OldFbdSchemeWriter.h"

#include "fbdformat/FbdOldTableDefinitions.h"
#include "fbdformat/FbdSchemeFile.h"

using fbdformat::FbdField;

namespace testing_peers {

using fbdformat::FbdRecord;

OldFbdSchemeWriter::OldFbdSchemeWriter(const std::string& path, int32_t version, int32_t schemeType, int32_t without)
    : FbdSchemeWriter(fbdformat::OldSchemeDefinitions(version),
                      [version](int32_t instance) -> const fbdformat::FbdTableDefinition& {
                          // The version is captured by value because the base keeps this function
                          // after the constructor has returned.
                          return fbdformat::OldSchemeTable(version, instance);
                      }) {
    tablestore::TableStoreDb& store = Store();
    if (!store.CreateFile(path) ||
        !store.CreateGroup(fbdformat::SchemeGroup, std::string(fbdformat::SchemeGroupName)) ||
        store.CreateTable(fbdformat::SchemeGroup, fbdformat::SchemeTable(fbdformat::FbdProperties).type) == nullptr)
        throw Error("cannot create " + path);
    // The properties table is created before this loop, so naming it in without does not leave it
    // out.
    for (const int32_t instance : fbdformat::OldSchemeTables(version)) {
        if (instance != without &&
            store.CreateTable(fbdformat::SchemeGroup, fbdformat::SchemeTable(instance).type) == nullptr)
            throw Error("cannot create table " + std::to_string(instance));
    }
    // Starts from a new file's property bytes read under the old layout, then overrides version
    // and type.
    FbdRecord properties(fbdformat::OldSchemeTable(version, fbdformat::FbdProperties),
                         fbdformat::NewSchemeProperties().Bytes());
    properties.SetInt(FbdField::FBDSchemeVersion, version);
    properties.SetInt(FbdField::FBDSchemeType, schemeType);
    tablestore::TableStoreTable* table = store.OpenTable(fbdformat::SchemeGroup, fbdformat::FbdProperties);
    if (!table->InsertRowWithId(fbdformat::PropertiesRecordId) ||
        !table->SetTableRowData(fbdformat::PropertiesRecordId, properties.Bytes()))
        throw Error("cannot write the properties of " + path);
}

} // namespace testing_peers
