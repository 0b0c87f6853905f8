/*
 * Checks that a debug model gathers tags until a program point is committed, and that its name
 * tables resolve duplicates and case in a fixed way. A tag waits in a pending list; committing a
 * point moves the list into that point, so tags have to be added before the point they describe.
 * Units come first, scopes belong to the unit added last, and variables go to the latest unit or
 * scope. A marker drives the same model from syntax nodes and takes the ordinal from the code
 * image.
 */
#include "compiler/codegen/DebugInfoModel.h"

#include "common/InstructionSet.h"
#include "compiler/codegen/DebugMarker.h"
#include "compiler/frontend/SyntaxTree.h"

#include <gtest/gtest.h>

namespace codegen {
namespace {

// A DebugTag stores its kind as a plain number, so expected tags need this cast, for the leave and
// file kinds as well.
constexpr std::uint32_t Enter(DebugTagKind kind) {
    return static_cast<std::uint32_t>(kind);
}

TEST(DebugInfoModelTest, EnterTagsCarryTheIndexOfTheLastUnitAndScope) {
    DebugInfoModel model;
    model.AddUnit("P");
    model.AddTag(DebugTagKind::EnterScope, 0);
    model.AddUnit("Q");
    // The 0 passed in is replaced by the index of the latest unit, here 1 for Q. The index is
    // fixed when the tag is added: the tag made under P keeps 0xFFFFFFFF although Q has three
    // scopes by the time of the commit.
    model.AddTag(DebugTagKind::EnterUnit, 0);
    model.OpenScope(10);
    model.OpenScope(11);
    model.OpenScope(12);
    model.AddTag(DebugTagKind::EnterScope, 0);
    model.AddTag(DebugTagKind::SourceFile, std::string("q.lg"));
    model.AddTag(DebugTagKind::LeaveScope);
    model.CommitPoint(7, 3, 0);
    ASSERT_EQ(model.Points().size(), 1u);
    const std::vector<DebugTag> expected{
        {Enter(DebugTagKind::EnterScope), 0xFFFFFFFF, {}}, // P had no scope
        {Enter(DebugTagKind::EnterUnit), 1, {}},           {Enter(DebugTagKind::EnterScope), 2, {}},
        {Enter(DebugTagKind::SourceFile), 0, "q.lg"},      {Enter(DebugTagKind::LeaveScope), 0, {}},
    };
    EXPECT_EQ(model.Points()[0], (DebugPoint{7, 3, 0, expected}));
    EXPECT_TRUE(model.PendingTags().empty());
    EXPECT_EQ(model.Units()[1].scopes.size(), 3u);
    EXPECT_EQ(model.Units()[1].currentScope, 2u);
}

TEST(DebugInfoModelTest, MarkerSkipsNodesWithoutPositionAndKeepsTheirTags) {
    DebugInfoModel model;
    CodeImage image(3, 0);
    DebugMarker marker(model, image);
    frontend::BreakStatement unplaced;
    frontend::BreakStatement placed;
    placed.pos1 = 12;
    placed.pos2 = 4;
    marker.AddFlagTag(DebugTagKind::CallSite);
    // Without a position no point is made, and the pending CallSite tag must survive to be picked
    // up by the next node that has one.
    marker.MarkNode(unplaced);
    EXPECT_TRUE(model.Points().empty());
    // One emitted instruction moves the image from ordinal 0 to 1, which is the ordinal both
    // points below carry.
    image.EmitTicCode(tic::END);
    marker.AddSourceFileTag("C:\\Проекты\\demo\\Main.lg");
    marker.MarkNode(placed);
    // Commits at position 0, 0. Its tag list is empty because the point before it already took
    // both pending tags.
    marker.MarkHere();
    ASSERT_EQ(model.Points().size(), 2u);
    EXPECT_EQ(
        model.Points()[0],
        (DebugPoint{
            1, 12, 4, {{Enter(DebugTagKind::CallSite), 0, {}}, {Enter(DebugTagKind::SourceFile), 0, "Main.lg"}}}));
    // Two points at one ordinal are both kept.
    EXPECT_EQ(model.Points()[1], (DebugPoint{1, 0, 0, {}}));
}

TEST(DebugInfoModelTest, NameMapsKeepTheFirstEntry) {
    DebugInfoModel model;
    model.AddLocalVariable("lost", 2, 0); // no unit yet
    model.AddUnit("P");
    model.AddScopeVariable("lost", 0); // no scope yet
    model.AddLocalVariable("x", 2, 5);
    model.AddLocalVariable("x", 3, 9);
    // Local names are case-sensitive, so X is a second entry beside x, while the repeated x above
    // leaves offset 5 in place.
    model.AddLocalVariable("X", 3, 9);
    model.AddLocalArray("a", 5, 10, 20);
    model.AddLocalArray("a", 2, 1, 1);
    model.AddLocalConstant("c", com::Variant(SHORT{1}));
    model.AddLocalConstant("c", com::Variant(SHORT{2}));
    model.OpenScope(30);
    model.AddScopeVariable("Счёт", 31);
    // Scope names ignore case, Cyrillic included: this is the same name as the one before and must
    // not replace its offset 31.
    model.AddScopeVariable("СЧЁТ", 32);
    const DebugUnit& unit = model.Units().at(0);
    ASSERT_EQ(unit.locals.size(), 2u);
    EXPECT_EQ(unit.locals.at("x").offset, 5u);
    EXPECT_EQ(unit.locals.at("X").type, 3u);
    EXPECT_EQ(unit.arrays.at("a").count, 10u);
    EXPECT_EQ(unit.constants.at("c").value.Get().iVal, 1);
    ASSERT_EQ(unit.scopes.at(0).names.size(), 1u);
    EXPECT_EQ(unit.scopes.at(0).names.begin()->second.name, "Счёт");
    EXPECT_EQ(unit.scopes.at(0).names.begin()->second.offset, 31u);
}

TEST(DebugInfoModelTest, UnitVariablesIgnoreCase) {
    DebugInfoModel model;
    model.AddUnitVariables("Main", {"Speed"});
    model.AddUnitVariables("MAIN", {"SPEED", "Level"});
    // Adds just Zone: level and speed are already known as Level and Speed, and main is the unit
    // first spelled Main.
    model.AddUnitVariables("main", {"level", "Zone", "speed"});
    model.AddUnitVariables("Насос", {"Давление"});
    ASSERT_EQ(model.UnitVariables().size(), 2u);
    EXPECT_EQ(model.UnitVariables().begin()->first, "Main");
    // The first spelling of each name stays, whichever call brought it.
    EXPECT_EQ(model.UnitVariables().begin()->second, (DebugVariableNames{"Level", "Speed", "Zone"}));
    EXPECT_EQ(*model.UnitVariables().begin()->second.begin(), "Level");
}

TEST(DebugInfoModelTest, ResetForgetsEverythingOfTheProgramBefore) {
    DebugInfoModel model;
    model.AddUnit("P");
    model.AddTag(DebugTagKind::CallSite);
    model.CommitPoint(0, 0, 0);
    // Added after the commit so that a tag is still pending at the reset; otherwise the check of
    // the pending list would pass without proving anything.
    model.AddTag(DebugTagKind::LeaveUnit);
    model.AddGlobalVariable("g", 2);
    model.AddGlobalArray("h", 2, 3);
    model.AddConstant("k", com::Variant(SHORT{1}));
    model.AddUnitVariables("P", {"g"});
    model.Reset();
    EXPECT_TRUE(model.Points().empty());
    EXPECT_TRUE(model.PendingTags().empty());
    EXPECT_TRUE(model.Units().empty());
    EXPECT_TRUE(model.GlobalVariables().empty());
    EXPECT_TRUE(model.GlobalArrays().empty());
    EXPECT_TRUE(model.Constants().empty());
    EXPECT_TRUE(model.UnitVariables().empty());
}

} // namespace
} // namespace codegen
