#pragma once
// A scheme file of an older version in a folder of its own, written with the old-version test writer, and the
// bytes of the rows a test wrote, to compare with what a reader or a conversion holds.

#include "fbdformat/FbdOldTableDefinitions.h"
#include "fbdformat/FbdRecord.h"
#include "fbdformat/FbdSchemeFile.h"
#include "studio/fbd_storage/OldSchemeRecords.h"
#include "studio/fbd_storage/SchemeOpenerErrors.h"
#include "testing/FbdSchemeWriter.h"
#include "testing/OldFbdSchemeWriter.h"
#include "testing/TemporaryFolder.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace studio::testing {

// How a reader's construction on the file ended, as text: "read" or the failure with what it holds.
template <class Opener> std::string ReadOutcome(const std::string& path) {
    try {
        const Opener opener(path);
        return "read";
    } catch (const SchemeFileNotFound& error) {
        return error.FileName() == path ? "not found" : "not found " + error.FileName();
    } catch (const SchemeFileFormatError&) {
        return "format";
    } catch (const SchemeFileVersionError& error) {
        return "version " + std::to_string(error.Version());
    } catch (const SchemeTableError& error) {
        return "table " + std::to_string(error.Instance());
    }
}

// A scheme in the layouts of one version whose properties claim another.
inline void WriteClaimingVersion(const std::string& path, int32_t layoutVersion, int32_t claimed) {
    testing_peers::OldFbdSchemeWriter writer(path, layoutVersion, 1);
    tablestore::TableStoreTable* properties =
        writer.Store().OpenTable(fbdformat::SchemeGroup, fbdformat::FbdProperties);
    fbdformat::FbdRecord record(fbdformat::OldSchemeTable(layoutVersion, fbdformat::FbdProperties));
    std::vector<uint8_t> bytes(record.Bytes().size());
    properties->ReadRow(fbdformat::PropertiesRecordId, bytes);
    record = fbdformat::FbdRecord(record.Table(), bytes);
    record.SetInt(fbdformat::FbdField::FBDSchemeVersion, claimed);
    properties->SetTableRowData(fbdformat::PropertiesRecordId, record.Bytes());
    writer.Save();
}

// A file that a reader of some version must refuse, and how.
struct Refusal {
    std::string name;
    std::function<void(const std::string& path)> write;
    std::string outcome;
};

// The files the reader of the version refuses: other versions, no scheme at all, a scheme without properties or
// version, and one of current rows that claims the version, whose first table of another layout is refused (0 for
// a version whose tables all have their current layout: such a file is read).
inline std::vector<Refusal> Refusals(int32_t version, int32_t firstTableOfAnotherLayout) {
    const int32_t other = version == fbdformat::NewestOldSchemeVersion ? version - 1 : version + 1;
    return {
        {"version " + std::to_string(other),
         [other](const std::string& path) { testing_peers::OldFbdSchemeWriter(path, other, 1).Save(); },
         "version " + std::to_string(other)},
        {"current version", [](const std::string& path) { testing_peers::FbdSchemeWriter(path, 1).Save(); },
         "version 9"},
        {"version 2", [version](const std::string& path) { WriteClaimingVersion(path, version, 2); }, "version 2"},
        {"version 10", [version](const std::string& path) { WriteClaimingVersion(path, version, 10); }, "version 10"},
        {"missing file", [](const std::string&) {}, "not found"},
        {"not a table store", [](const std::string& path) { std::ofstream(path) << "scheme"; }, "not found"},
        {"no properties table",
         [version](const std::string& path) {
             tablestore::TableStoreDb store(fbdformat::OldSchemeDefinitions(version));
             store.CreateFile(path);
             store.CreateGroup(fbdformat::SchemeGroup, std::string(fbdformat::SchemeGroupName));
             store.CreateTable(fbdformat::SchemeGroup, fbdformat::SchemeTable(fbdformat::FbdFunctionKind).type);
             ASSERT_TRUE(store.Save());
         },
         "format"},
        {"no properties row",
         [version](const std::string& path) {
             testing_peers::OldFbdSchemeWriter writer(path, version, 1);
             writer.Store()
                 .OpenTable(fbdformat::SchemeGroup, fbdformat::FbdProperties)
                 ->DeleteRow(fbdformat::PropertiesRecordId);
             writer.Save();
         },
         "format"},
        {"current rows under the version",
         [version](const std::string& path) {
             testing_peers::FbdSchemeWriter writer(path, 1);
             fbdformat::FbdRecord properties = fbdformat::NewSchemeProperties();
             properties.SetInt(fbdformat::FbdField::FBDSchemeVersion, version);
             writer.Store()
                 .OpenTable(fbdformat::SchemeGroup, fbdformat::FbdProperties)
                 ->SetTableRowData(fbdformat::PropertiesRecordId, properties.Bytes());
             writer.Save();
         },
         firstTableOfAnotherLayout == 0 ? "read" : "table " + std::to_string(firstTableOfAnotherLayout)},
    };
}

class OldSchemeFixture : public ::testing::Test {
protected:
    std::string Path() const { return (folder.Path() / "scheme.dfb").string(); }

    // Every field of the record a value of its own, which the row number varies.
    static void FillEveryField(fbdformat::FbdRecord& record, int32_t row) {
        for (const fbdformat::FbdFieldDefinition& field : record.Table().fields) {
            const int32_t value = record.Table().instance * 7 + field.offset + row;
            switch (field.type) {
            case fbdformat::FbdFieldType::Float32:
                record.SetFloat(field.name, static_cast<float>(value) / 4);
                break;
            case fbdformat::FbdFieldType::Text:
                record.SetText(field.name, "т" + std::to_string(value));
                break;
            default:
                record.SetInt(field.name, value);
            }
        }
    }
    // A scheme of the version with two rows in every table, each field holding a value of its own.
    void WriteEveryTable(int32_t version, int32_t without = 0) const {
        testing_peers::OldFbdSchemeWriter writer(Path(), version, 1, without);
        for (const int32_t instance : fbdformat::OldSchemeTables(version)) {
            for (int32_t row = 0; row < 2 && instance != without; ++row)
                writer.Add(instance, [row](fbdformat::FbdRecord& record) { FillEveryField(record, row); });
        }
        writer.Save();
    }

    // The bytes of the rows of a list, back to back.
    static std::vector<uint8_t> Bytes(const OldSchemeRecords::RecordList& list) {
        std::vector<uint8_t> bytes;
        for (const fbdformat::FbdRecord& record : list)
            bytes.insert(bytes.end(), record.Bytes().begin(), record.Bytes().end());
        return bytes;
    }
    // The stored bytes of every row of a table of the file, back to back in the order of the ids.
    std::vector<uint8_t> StoredBytes(int32_t instance) const {
        tablestore::TableStoreDb store;
        EXPECT_TRUE(store.Open(Path()));
        const tablestore::TableStoreTable* table = store.OpenTable(fbdformat::SchemeGroup, instance);
        std::vector<uint8_t> bytes;
        if (table != nullptr) {
            EXPECT_TRUE(table->ReadRows(table->GetRowIds(), bytes));
        }
        return bytes;
    }

    template <class Opener> void ExpectRefusals(int32_t version, int32_t firstTableOfAnotherLayout) {
        for (const Refusal& refusal : Refusals(version, firstTableOfAnotherLayout)) {
            SCOPED_TRACE(refusal.name);
            std::filesystem::remove(Path());
            refusal.write(Path());
            EXPECT_EQ(ReadOutcome<Opener>(Path()), refusal.outcome);
        }
    }

    testing_peers::TemporaryFolder folder;
};

} // namespace studio::testing
