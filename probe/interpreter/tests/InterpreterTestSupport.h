#pragma once
// What the engine's tests share: an in-memory system database in either mode, a library manager over a
// table of functions, and a fixture that loads, links and runs emitted programs in a temporary folder.

#include "probe/interpreter/VLGlobalDB.h"
#include "probe/interpreter/VLInternalDB.h"
#include "probe/interpreter/VLShelfMgrInt.h"
#include "probe/interpreter/VLWorkSpace.h"
#include "probe/interpreter/tests/TestProgram.h"
#include "testing/TemporaryFolder.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace interpretertest {

// Controller mode: records numbered 1..count, value arrays of the kinds' strides. Server mode: the records
// known are the numbers given, in rows 0, 1, 2 ...; the value field lies at offset 8 and a field id is its
// own offset.
class FakeSystemDB : public common::VLSystemDBInt {
public:
    static constexpr int ServerRecordSize = 32;
    static constexpr int ServerValueOffset = 8;

    explicit FakeSystemDB(bool server, std::vector<std::uint16_t> numbers = {1, 2, 3});

    int Exists(common::DbVarKind kind, std::uint32_t number) override { return Row(kind, number) >= 0 ? 1 : 0; }
    std::uint8_t* GetRecord(common::DbVarKind kind, std::uint32_t number) override;
    int RecordSize(common::DbVarKind kind) override;
    void* GetValue(common::DbVarKind kind, std::uint32_t number) override;
    void* GetValue2(common::DbVarKind kind, std::uint32_t number) override;
    int ValueSize(common::DbVarKind kind) override;
    int Value2Size(common::DbVarKind kind) override { return ValueSize(kind); }
    int GetFieldOffset(common::DbVarKind, std::uint32_t fieldId) override {
        return server_ ? static_cast<int>(fieldId) : 0;
    }
    int GetValueOffset(common::DbVarKind) override { return server_ ? ServerValueOffset : 0; }
    std::uint8_t* GetFirstRecord(common::DbVarKind kind) override { return server_ ? Records(kind) : nullptr; }
    std::uint32_t* GetChangedFlag(common::DbVarKind kind, std::uint32_t number) override;
    std::uint32_t* GetFirstChangedFlag(common::DbVarKind kind) override;
    int GetRecordIndex(common::DbVarKind kind, std::uint32_t number) override {
        return server_ ? Row(kind, number) : 0;
    }

    std::uint8_t* Records(common::DbVarKind kind) { return tables_[kind].records.data(); }
    std::uint8_t* Values(common::DbVarKind kind) { return tables_[kind].values.data(); }
    std::uint8_t* Values2(common::DbVarKind kind) { return tables_[kind].values2.data(); }
    std::vector<std::uint32_t>& Changed(common::DbVarKind kind) { return tables_[kind].changed; }

private:
    struct Table {
        std::vector<std::uint8_t> records, values, values2;
        std::vector<std::uint32_t> changed;
    };
    int Row(common::DbVarKind kind, std::uint32_t number) const;

    bool server_;
    std::vector<std::uint16_t> numbers_;
    std::map<common::DbVarKind, Table> tables_;
};

class FakeLibrary : public interpreter::VLShelfMgrInt {
public:
    std::map<std::uint32_t, void*> systemFunctions;
    std::map<std::string, void*> functions;

    bool HasSystemFunction(std::uint32_t number) const override { return systemFunctions.contains(number); }
    bool HasFunction(const std::string& name) const override { return functions.contains(name); }
    void* GetSystemFunctionAddress(std::uint32_t number) const override {
        return HasSystemFunction(number) ? systemFunctions.at(number) : nullptr;
    }
    void* GetFunctionAddress(const std::string& name) const override {
        return HasFunction(name) ? functions.at(name) : nullptr;
    }
};

class EngineFixture : public ::testing::Test {
protected:
    // A workspace in the given mode over the fixture's stores.
    std::unique_ptr<interpreter::VLWorkSpace> MakeWorkSpace(bool controllerMode = false);
    // Saves, loads (expecting run-time-system code 4 unless said) and links the program.
    std::unique_ptr<interpreter::VLWorkSpace> Load(const TestProgram& program, const std::string& name = "program",
                                                   std::uint32_t rtsCode = 4, bool controllerMode = false);
    // Loads, links, restarts and runs one cycle (at most a million instructions).
    std::unique_ptr<interpreter::VLWorkSpace> Run(const TestProgram& program);
    // Runs one cycle with the joined sequences of the linked code and one instruction by instruction (at most a
    // thousand): both must execute as many instructions and leave the same local data. The joined run is returned.
    std::unique_ptr<interpreter::VLWorkSpace> RunJoinedAndOneByOne(const TestProgram& program);
    std::string Path(const std::string& name) const { return folder_.File(name); }

    template <class T> static T Read(interpreter::VLWorkSpace& ws, std::uint32_t offset) {
        T value;
        std::memcpy(&value, ws.LocalData() + offset * 2, sizeof value);
        return value;
    }

    testing_peers::TemporaryFolder folder_;
    interpreter::VLGlobalDB globals_;
    interpreter::VLInternalDB internal_{16, 16, 16, 4, 4, 4, [] { return 0u; }};
    FakeSystemDB controllerDB_{false};
    FakeSystemDB serverDB_{true, {5, 9, 12}};
    FakeLibrary library_;
};

} // namespace interpretertest
