// The result store: units by id and kind, per-program lists, and record lists that keep each distinct record once
// in the order of first addition, texts compared ignoring letter case.

#include "seeker/ProjectUnitsInfo.h"

#include <gtest/gtest.h>

namespace seeker {
namespace {

// A read of a variable with scope 1 and type 303; the defaults let a test change one field and
// leave the rest equal.
VariableAccess Read(std::string name, std::string file = "a.lg", uint32_t pos1 = 3) {
    return VariableAccess{1, 303, std::move(name), 0, SourceLocation{std::move(file), pos1, 0}};
}

// Lists names in index order. The count is dereferenced unchecked, so the unit must exist.
std::vector<std::string> Names(const ProjectUnitsInfo& store, uint32_t unit) {
    std::vector<std::string> names;
    for (uint32_t i = 0; i < *store.GetRecordCount<VariableAccess>(unit); ++i)
        names.push_back(store.GetRecord<VariableAccess>(unit, i)->name);
    return names;
}

TEST(ProjectUnitsInfoTest, UnitIdsCountAcrossKinds) {
    ProjectUnitsInfo store;
    EXPECT_EQ(store.AddUnit(UnitKind::Procedure, "П", {"a.lg", 1, 0}), 0u);
    EXPECT_EQ(store.AddUnit(UnitKind::Program, "Главная", {"a.lg", 5, 0}), 1u);
    EXPECT_EQ(store.AddUnit(UnitKind::Algoblock, "Блок", {"b.dfb", 0, 0}), 2u);
    EXPECT_EQ(store.AddUnit(UnitKind::Program, "Вторая", {"c.lg", 1, 0}), 3u);
    // Programs hold ids 1 and 3 because ids run across kinds, so index 1 of the programs is id 3,
    // and index 2 is one past the end.
    EXPECT_EQ(store.GetIndexedId(UnitKind::Program, 1), 3u);
    EXPECT_EQ(store.GetIndexedId(UnitKind::Program, 2), std::nullopt);
    EXPECT_EQ(store.GetUnitCount(UnitKind::Function), 0u);
    ASSERT_NE(store.GetUnit(2), nullptr);
    EXPECT_EQ(store.GetUnit(2)->name, "Блок");
    EXPECT_EQ(store.GetUnit(4), nullptr);
    store.Clear();
    EXPECT_EQ(store.GetUnit(0), nullptr);
    // Ids start again at 0 after Clear, as the next id is the number of units held.
    EXPECT_EQ(store.AddUnit(UnitKind::Function, "Ф", {}), 0u);
}

TEST(ProjectUnitsInfoTest, EqualRecordsAreKeptOnceInOrderOfFirstAddition) {
    ProjectUnitsInfo store;
    const uint32_t unit = store.AddUnit(UnitKind::Program, "Главная", {"a.lg", 1, 0});
    // Б goes in before А, so that insertion order differs from sorted order and the list of names
    // below tells them apart.
    EXPECT_TRUE(store.AddRecord(unit, Read("Б")));
    EXPECT_TRUE(store.AddRecord(unit, Read("А")));
    EXPECT_FALSE(store.AddRecord(unit, Read("Б")));
    // Letter case of the name or of the file makes no other record.
    EXPECT_FALSE(store.AddRecord(unit, Read("б")));
    EXPECT_FALSE(store.AddRecord(unit, Read("А", "A.LG")));
    EXPECT_EQ(Names(store, unit), (std::vector<std::string>{"Б", "А"}));

    // A write, another place or another scope is another record.
    VariableAccess write = Read("Б");
    write.writeAccessFlag = 1;
    EXPECT_TRUE(store.AddRecord(unit, write));
    EXPECT_TRUE(store.AddRecord(unit, Read("Б", "a.lg", 4)));
    VariableAccess local = Read("Б");
    local.scope = 2;
    EXPECT_TRUE(store.AddRecord(unit, local));
    // The five are Б, А, the write of Б, Б at position 4 and the local Б; index 5 is thus the
    // first one outside.
    EXPECT_EQ(store.GetRecordCount<VariableAccess>(unit), 5u);
    EXPECT_EQ(store.GetRecord<VariableAccess>(unit, 5), nullptr);
}

TEST(ProjectUnitsInfoTest, RecordsOfAnUnknownUnitAreDroppedAndCountedAsNone) {
    ProjectUnitsInfo store;
    // No unit has been added yet, so id 0 is unknown too.
    EXPECT_FALSE(store.AddRecord(0, Read("А")));
    const uint32_t unit = store.AddUnit(UnitKind::Program, "Главная", {"a.lg", 1, 0});
    EXPECT_EQ(store.GetRecordCount<AlgoblockCallInfo>(unit), 0u);
    EXPECT_EQ(store.GetRecordCount<AlgoblockCallInfo>(unit + 1), std::nullopt);
    EXPECT_TRUE(store.AddRecord(unit, AlgoblockCallInfo{"Регулятор", 2, {"a.lg", 7, 0}}));
    // The same name and place with another algNum is a distinct record, while the upper-case name
    // below, again with 2, equals the first.
    EXPECT_TRUE(store.AddRecord(unit, AlgoblockCallInfo{"Регулятор", 3, {"a.lg", 7, 0}}));
    EXPECT_FALSE(store.AddRecord(unit, AlgoblockCallInfo{"РЕГУЛЯТОР", 2, {"a.lg", 7, 0}}));
    EXPECT_EQ(store.GetRecordCount<AlgoblockCallInfo>(unit), 2u);
}

TEST(ProjectUnitsInfoTest, ProgramListsTakeOnlyProgramsAndUnitsOfTheirKind) {
    ProjectUnitsInfo store;
    // The programs come first and get ids 0 and 1; the procedure gets 2 and the function 3.
    // IsProgram compares an id with the program count, here 2.
    const uint32_t program = store.AddUnit(UnitKind::Program, "Главная", {});
    const uint32_t other = store.AddUnit(UnitKind::Program, "Вторая", {});
    const uint32_t procedure = store.AddUnit(UnitKind::Procedure, "П", {});
    const uint32_t function = store.AddUnit(UnitKind::Function, "Ф", {});
    store.AddProgramUnit(UnitKind::Procedure, program, procedure);
    // Dropped: id 3 is not among the procedures. The next call is dropped as well, because id 2 is
    // not below the program count.
    store.AddProgramUnit(UnitKind::Procedure, program, function);
    store.AddProgramUnit(UnitKind::Procedure, procedure, procedure);
    EXPECT_EQ(store.GetProgramUnitCount(UnitKind::Procedure, program), 1u);
    EXPECT_EQ(store.GetProgramUnitId(UnitKind::Procedure, program, 0), procedure);
    EXPECT_EQ(store.GetProgramUnitId(UnitKind::Procedure, program, 1), std::nullopt);
    // A program without an entry has none to give, though its count is 0.
    EXPECT_EQ(store.GetProgramUnitCount(UnitKind::Procedure, other), 0u);
    EXPECT_EQ(store.GetProgramUnitId(UnitKind::Procedure, other, 0), std::nullopt);
    EXPECT_EQ(store.GetProgramUnitCount(UnitKind::Procedure, procedure), std::nullopt);
}

} // namespace
} // namespace seeker
