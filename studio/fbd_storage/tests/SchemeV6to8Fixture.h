#pragma once
// Scheme files of format versions 6 to 8 written in their own layouts, with a row in every table whose every field
// holds a value of its own, and the rows a file holds read back for comparison.

#include "fbdformat/FbdRecord.h"
#include "fbdformat/FbdSchemeFile.h"
#include "platform/tablestore/TableStoreDb.h"
#include "studio/fbd_storage/FbdSchemeContent.h"
#include "testing/FbdSchemeWriterV6to8.h"
#include "testing/TemporaryFolder.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace studio::testing {

// The ids the rows of every table are written under: not from 1, with gaps, so that a renumbering shows.
constexpr int32_t OldRowIds[] = {3, 8};

// Every field but the record id gets a value made of the seed and the field's place: numbers that are exact as
// floats, texts in Cyrillic.
inline void FillEveryField(fbdformat::FbdRecord& record, int32_t seed) {
    int32_t place = 0;
    for (const fbdformat::FbdFieldDefinition& field : record.Table().fields) {
        ++place;
        if (field.name == "RecordID")
            continue;
        const int32_t value = seed * 100 + place;
        switch (field.type) {
        case fbdformat::FbdFieldType::Text:
            record.SetText(field.name, "Поле " + std::to_string(value));
            break;
        case fbdformat::FbdFieldType::Float32:
            record.SetFloat(field.name, static_cast<float>(value) + 0.5f);
            break;
        case fbdformat::FbdFieldType::Bool8:
            record.SetInt(field.name, value % 2);
            break;
        default:
            record.SetInt(field.name, value);
        }
    }
}

// A file of the version with two rows in every table, properties whose looks are not a new file's (the expression
// style included), written at the path.
inline void WriteFullScheme(const std::string& path, int32_t version) {
    testing_peers::FbdSchemeWriterV6to8 writer(path, version);
    writer.SetProperties([](fbdformat::FbdRecord& properties) {
        properties.SetInt("FBDSchemeType", 2);
        properties.SetInt("FBDFunctionLineColor", 0x010203);
        properties.SetText("FBDCommentTextFont", "Courier New Cyr");
        properties.SetInt("FBDExpressionLineColor", 0x123456);
        properties.SetText("FBDExpressionTextFont", "Courier New Cyr");
        properties.SetFloat("FBDExpressionTextHeight", 14);
    });
    int32_t seed = 1;
    for (const int32_t instance : ContentTables) {
        for (const int32_t id : OldRowIds) {
            writer.Add(instance, [&](fbdformat::FbdRecord& record) {
                FillEveryField(record, seed++);
                record.SetInt("RecordID", id);
            });
        }
    }
    writer.Save();
}

// The rows of one table of a file, by id, as the file stores them; empty without the table.
inline std::map<int32_t, std::vector<uint8_t>> StoredRows(const std::string& path, int32_t instance) {
    tablestore::TableStoreDb store;
    EXPECT_TRUE(store.Open(path)) << path;
    std::map<int32_t, std::vector<uint8_t>> rows;
    const tablestore::TableStoreTable* table = store.OpenTable(fbdformat::SchemeGroup, instance);
    if (table == nullptr)
        return rows;
    for (const int32_t id : table->GetRowIds()) {
        std::vector<uint8_t> bytes(static_cast<std::size_t>(table->RecordSize()));
        table->ReadRow(id, bytes);
        rows.emplace(id, std::move(bytes));
    }
    return rows;
}

inline std::vector<uint8_t> StoredProperties(const std::string& path) {
    return StoredRows(path, fbdformat::FbdProperties).at(fbdformat::PropertiesRecordId);
}

// The byte offsets at which two records of one size differ.
inline std::vector<std::size_t> DifferingOffsets(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] != b[i])
            offsets.push_back(i);
    }
    return offsets;
}

// Where the expression style of the properties begins; it runs to the end of the record.
inline std::size_t ExpressionStyleOffset() {
    return static_cast<std::size_t>(
        fbdformat::SchemeTable(fbdformat::FbdProperties).FindField("FBDExpressionWidth")->offset);
}

} // namespace studio::testing
