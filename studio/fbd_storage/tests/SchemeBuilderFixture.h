#pragma once
// A scheme file in a folder of its own, written with the test writer or the builder, and builders opened on it
// whose FBD log lines the test reads.

#include "fbdformat/FbdRecord.h"
#include "fbdformat/FbdSchemeFile.h"
#include "platform/tablestore/TableStoreDb.h"
#include "studio/fbd_storage/CFbdSchemeBuilder.h"
#include "testing/FbdSchemeWriter.h"
#include "testing/TemporaryFolder.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace studio::testing {

// A platform version whose type rules the converter knows, and one it does not.
constexpr uint32_t KnownPlatform = 14;
constexpr uint32_t UnknownPlatform = 999;

// Every element kind, each stored in a table of its own.
constexpr int32_t ElementKinds[] = {
    fbdformat::FbdFunctionKind,      fbdformat::FbdVariableKind,      fbdformat::FbdConstantKind,
    fbdformat::FbdCommentKind,       fbdformat::FbdExitKind,          fbdformat::FbdMessageKind,
    fbdformat::FbdProcedureCallKind, fbdformat::FbdSequenceOpKind,    fbdformat::FbdDataArrayKind,
    fbdformat::FbdVariableDAKind,    fbdformat::FbdConditionalOpKind, fbdformat::FbdBlockOrderKind,
    fbdformat::FbdBreakKind,         fbdformat::FbdExpressionKind};

class SchemeBuilderFixture : public ::testing::Test {
protected:
    std::string Path() const { return (folder.Path() / "scheme.dfb").string(); }

    std::unique_ptr<CFbdSchemeBuilder> MakeBuilder(bool readOnly = false, uint32_t platform = KnownPlatform) {
        return std::make_unique<CFbdSchemeBuilder>(Path(), readOnly, CFbdTypeConverter(platform),
                                                   [this](std::string_view line) { log.emplace_back(line); });
    }
    std::unique_ptr<CFbdSchemeBuilder> OpenBuilder(bool readOnly = false, uint32_t platform = KnownPlatform) {
        auto builder = MakeBuilder(readOnly, platform);
        builder->Open();
        return builder;
    }
    // The store of the file as saved.
    std::unique_ptr<tablestore::TableStoreDb> Stored() const {
        auto store = std::make_unique<tablestore::TableStoreDb>(fbdformat::SchemeDefinitions());
        EXPECT_TRUE(store->Open(Path()));
        return store;
    }
    std::vector<int32_t> StoredIds(int32_t instance) const {
        const auto store = Stored();
        const tablestore::TableStoreTable* table = store->OpenTable(fbdformat::SchemeGroup, instance);
        return table == nullptr ? std::vector<int32_t>{-1} : table->GetRowIds();
    }
    fbdformat::FbdRecord StoredRecord(int32_t instance, int32_t id) const {
        std::vector<uint8_t> bytes(static_cast<std::size_t>(fbdformat::SchemeTable(instance).recordSize));
        const auto store = Stored();
        EXPECT_TRUE(store->OpenTable(fbdformat::SchemeGroup, instance)->ReadRow(id, bytes));
        return fbdformat::FbdRecord(fbdformat::SchemeTable(instance), bytes);
    }

    // A scheme file lacking one table, as files written before it existed.
    void WriteWithout(int32_t missing) const {
        tablestore::TableStoreDb store(fbdformat::SchemeDefinitions());
        store.CreateFile(Path());
        store.CreateGroup(fbdformat::SchemeGroup, std::string(fbdformat::SchemeGroupName));
        for (const fbdformat::FbdTableDefinition& table : fbdformat::FbdTableDefinitions()) {
            if (table.instance != fbdformat::FbdBreakPointKind && table.instance != missing)
                store.CreateTable(fbdformat::SchemeGroup, table.type);
        }
        tablestore::TableStoreTable* properties = store.OpenTable(fbdformat::SchemeGroup, fbdformat::FbdProperties);
        properties->InsertRowWithId(fbdformat::PropertiesRecordId);
        properties->SetTableRowData(fbdformat::PropertiesRecordId, fbdformat::NewSchemeProperties().Bytes());
        ASSERT_TRUE(store.Save());
    }

    testing_peers::TemporaryFolder folder;
    std::vector<std::string> log;
};

} // namespace studio::testing
