/*
 * Gives the interpreter's tests system data held in memory and takes an emitted program from a
 * saved file to a finished cycle. The fake database sizes one table per variable kind when it is
 * built and then hands out raw pointers into it; its mode decides how a number becomes a row and
 * which accessors return null. The fixture hands its own databases, globals and library to the
 * workspaces it makes, so those made within one test share them. A program has to be loaded,
 * linked and restarted, in that order, before a cycle runs.
 */
#include "probe/interpreter/tests/InterpreterTestSupport.h"

#include <algorithm>

namespace interpretertest {

FakeSystemDB::FakeSystemDB(bool server, std::vector<std::uint16_t> numbers)
    : server_(server), numbers_(std::move(numbers)) {
    // The sizes come from RecordSize and ValueSize, which read server_, so the mode must be set
    // first. A server with numbers 5, 9 and 12 gets 3 * 32 = 96 record bytes per kind and empty
    // value arrays.
    for (const common::DbVarKindInfo& info : common::DbVarKinds()) {
        Table& table = tables_[info.kind];
        const std::size_t count = numbers_.size();
        table.records.assign(count * static_cast<std::size_t>(RecordSize(info.kind)), 0);
        table.values.assign(count * static_cast<std::size_t>(ValueSize(info.kind)), 0);
        table.values2.assign(count * static_cast<std::size_t>(ValueSize(info.kind)), 0);
        table.changed.assign(count, 0);
    }
}

int FakeSystemDB::Row(common::DbVarKind kind, std::uint32_t number) const {
    if (common::FindDbVarKind(kind) == nullptr) {
        return -1;
    }
    // A controller looks just at how many numbers there are, a server at the numbers themselves:
    // with 5, 9 and 12, number 2 is row 1 for a controller and absent for a server, where 9 is row
    // 1.
    if (!server_) {
        return number >= 1 && number <= numbers_.size() ? static_cast<int>(number - 1) : -1;
    }
    const auto found = std::find(numbers_.begin(), numbers_.end(), number);
    return found == numbers_.end() ? -1 : static_cast<int>(found - numbers_.begin());
}

std::uint8_t* FakeSystemDB::GetRecord(common::DbVarKind kind, std::uint32_t number) {
    // The number must be one that Exists accepts, since its row goes into the offset as it is.
    return Records(kind) + static_cast<std::size_t>(Row(kind, number)) * RecordSize(kind);
}

int FakeSystemDB::RecordSize(common::DbVarKind kind) {
    if (server_) {
        return ServerRecordSize;
    }
    const common::DbVarKindInfo* info = common::FindDbVarKind(kind);
    return info != nullptr ? static_cast<int>(info->recordSize) : 0;
}

void* FakeSystemDB::GetValue(common::DbVarKind kind, std::uint32_t number) {
    return server_ ? nullptr : Values(kind) + static_cast<std::size_t>(number - 1) * ValueSize(kind);
}

void* FakeSystemDB::GetValue2(common::DbVarKind kind, std::uint32_t number) {
    return server_ ? nullptr : Values2(kind) + static_cast<std::size_t>(number - 1) * ValueSize(kind);
}

int FakeSystemDB::ValueSize(common::DbVarKind kind) {
    // Zero keeps the value arrays empty: in this mode a value lies inside its record.
    if (server_) {
        return 0;
    }
    switch (kind) {
    case common::DbVarDiscreteInput:
    case common::DbVarDiscreteOutput:
        return 1;
    case common::DbVarAnalogOutput:
        return 64;
    default:
        return 4;
    }
}

std::uint32_t* FakeSystemDB::GetChangedFlag(common::DbVarKind kind, std::uint32_t number) {
    return server_ ? &tables_[kind].changed[static_cast<std::size_t>(Row(kind, number))] : nullptr;
}

std::uint32_t* FakeSystemDB::GetFirstChangedFlag(common::DbVarKind kind) {
    return server_ ? tables_[kind].changed.data() : nullptr;
}

std::unique_ptr<interpreter::VLWorkSpace> EngineFixture::MakeWorkSpace(bool controllerMode) {
    return std::make_unique<interpreter::VLWorkSpace>(controllerMode, controllerMode ? &controllerDB_ : &serverDB_,
                                                      &internal_, &globals_, &library_);
}

std::unique_ptr<interpreter::VLWorkSpace> EngineFixture::Load(const TestProgram& program, const std::string& name,
                                                              std::uint32_t rtsCode, bool controllerMode) {
    auto ws = MakeWorkSpace(controllerMode);
    ws->LoadProgram(program.Save(Path(name)), rtsCode);
    ws->LinkProgram();
    return ws;
}

std::unique_ptr<interpreter::VLWorkSpace> EngineFixture::Run(const TestProgram& program) {
    auto ws = Load(program);
    ws->Restart();
    // The cap stops a program that does not reach its end from hanging the test.
    ws->RunCycle(1000000);
    return ws;
}

std::unique_ptr<interpreter::VLWorkSpace> EngineFixture::RunJoinedAndOneByOne(const TestProgram& program) {
    // The two runs load under different names, so neither uses the other's saved file.
    auto joined = Load(program, "joined");
    joined->Restart();
    const std::uint64_t joinedCount = joined->RunCycle();
    auto single = Load(program, "single");
    single->Restart();
    std::uint64_t singleCount = 0;
    while (!single->IsEnded() && singleCount < 1000) {
        single->ExecuteInstruction();
        ++singleCount;
    }
    // The counts agree only if a joined sequence counts as all the instructions it stands for.
    EXPECT_EQ(joinedCount, singleCount);
    // The whole local data is compared, so joined code must also leave the intermediate results in
    // their variables.
    EXPECT_EQ(std::vector<std::uint8_t>(joined->LocalData(), joined->LocalData() + joined->LocalDataBytes()),
              std::vector<std::uint8_t>(single->LocalData(), single->LocalData() + single->LocalDataBytes()));
    return joined;
}

} // namespace interpretertest
