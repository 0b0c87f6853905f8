// The units and blocks open at the controller's position, and the names they make known.

#include "netprobe/DebugScopes.h"

#include "compiler/frontend/tests/SourceFolder.h"
#include "netprobe/ProtocolDataType.h"
#include "netprobe/tests/DebFileBuilder.h"

#include <gtest/gtest.h>

namespace netprobe {

namespace netprobetest {
namespace {

TEST(ProtocolDataTypeTest, MapsTheStoredTypesToTheProtocolCodes) {
    // Code 0 stands for a type the protocol cannot carry. The last case is VT_I2 with a higher bit
    // set: the whole 32-bit type has to be compared, since cutting it to 16 bits would wrongly
    // give 2.
    const std::pair<std::uint32_t, std::uint8_t> cases[] = {
        {VT_I2, 2}, {VT_I4, 6},   {VT_R4, 3},  {VT_R8, 8},    {VT_BOOL, 1},
        {VT_I1, 5}, {VT_BSTR, 0}, {VT_UI1, 0}, {VT_EMPTY, 0}, {0x10002, 0},
    };
    for (const auto& [type, code] : cases) {
        EXPECT_EQ(ProtocolDataType(type), code) << type;
    }
}

// Program 0: the main unit with a loop, then the function Func with two nested loops. Program 1 has no unit 0.
class DebugScopesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const DebUnit main{0,
                           "Main",
                           {{0, 0, {{"i", 30}}}},
                           {{"X", VT_I2, 10}, {"s", VT_BSTR, 12}, {"flag", VT_BOOL, 14}, {"y", VT_R8, 16}},
                           {{"Arr", VT_R4, 4, 40}},
                           {{"K", {VT_I4, {7, 0, 0, 0}}}}};
        // The name x is used in four places with different addresses: 10 in Main, 50 in Func, 60
        // and 70 in Func's two blocks. The address a lookup returns thus shows which scope it came
        // from. The constant k is likewise given three values: 7 in Main, 3 in Func and 1.0 for
        // the project.
        const DebUnit func{1,
                           "Func",
                           {{0, 0, {{"x", 60}}}, {1, 0, {{"x", 70}, {"j", 72}}}},
                           {{"x", VT_R8, 50}, {"y", VT_I4, 52}},
                           {},
                           {{"k", {VT_I2, {3, 0}}}}};
        DebFileBuilder deb;
        // Addresses 2 to 8 belong to Main, which has no entry item, and 10 to 20 to Func. Block 0
        // of Func is open from 12 to 18, and block 1 inside it from 14 to 16.
        deb.Section(1, InstructionSection({
                           {2, 1, 1, {SourceFileItem("main.lg")}},
                           {4, 1, 2, {BlockEntryItem(0)}},
                           {6, 1, 3, {BlockExitItem()}},
                           {8, 1, 4, {CallSiteItem()}},
                           {10, 1, 1, {SourceFileItem("func.lg"), UnitEntryItem(1)}},
                           {12, 1, 2, {BlockEntryItem(0)}},
                           {14, 1, 3, {BlockEntryItem(1)}},
                           {16, 1, 4, {BlockExitItem()}},
                           {18, 1, 5, {BlockExitItem()}},
                           {20, 0, 0, {UnitExitItem()}},
                       }))
            .Section(2, UnitSection({main, func}))
            .Section(3, GlobalVariableSection({{"Level", VT_R4, 0}, {"Name", VT_BSTR, 0}}))
            .Section(4, GlobalArraySection({{"Table", VT_I1, 8, 0}}))
            .Section(5, ConstantSection({{"Greeting", {VT_BSTR, {5, 0, 0, 0, 0xf2, 0xe5, 0xea, 0xf1, 0xf2}}},
                                         {"k", {VT_R8, {0, 0, 0, 0, 0, 0, 0xf0, 0x3f}}}}))
            .Section(6, AutomaticVariableSection({{"Func", {"y", "X"}}}));
        deb.Write(folder_.File("main.deb"));
        DebFileBuilder other;
        // The only unit has id 1, so a position in this program finds no main unit to fall back
        // on.
        other.Section(1, InstructionSection({{2, 1, 1, {SourceFileItem("other.lg")}}}))
            .Section(2, UnitSection({{1, "Only", {}, {{"z", VT_I2, 1}}, {}, {}}}));
        other.Write(folder_.File("other.deb"));
        // The list order gives the program numbers: main is 0 and other is 1. The paths name the
        // .out files, while the debug information written above lies beside them as .deb.
        ASSERT_TRUE(infos_.LoadDebugInfo({folder_.File("main.out"), folder_.File("other.out")}));
    }

    // Lets the scopes be rebuilt at the position.
    void StopAt(std::uint16_t program, std::uint32_t address) {
        // Clearing is needed because known scopes are kept whatever the position says. Nothing is
        // asked here; the next lookup or EnsureScopes does that.
        position_ = ControllerPosition{program, address};
        scopes_.ClearScopes();
    }

    void Apply(std::uint32_t address) {
        // A program must have been selected and must have a record at the address, since the
        // result is dereferenced unchecked.
        scopes_.ApplyScopeItems(*infos_.FindInstruction(scopes_.CurrentProgram(), address));
    }

    std::vector<std::string> UnitNames() {
        std::vector<std::string> names;
        for (const interpreter::DebugUnit* unit : scopes_.UnitStack()) {
            names.push_back(unit->name);
        }
        return names;
    }

    std::vector<std::uint32_t> InnermostBlocks() {
        std::vector<std::uint32_t> ids;
        // Needs at least one block list on the stack. The ids come in stored order, which depends
        // on how the scopes arose: nearest first after a rebuild, outermost first after items
        // applied one by one.
        for (const interpreter::DebugScope* block : scopes_.BlockStack().back()) {
            ids.push_back(block->index);
        }
        return ids;
    }

    frontend::testing::SourceFolder folder_;
    ProgramDebugInfos infos_;
    std::optional<ControllerPosition> position_;
    // Counts how often the position was asked for, to show when scopes are reused.
    int queries_ = 0;
    // Declared last because it is built from infos_ and calls back into position_ and queries_:
    // those exist before it and are destroyed after it.
    DebugScopes scopes_{infos_, [this] {
                            ++queries_;
                            return position_;
                        }};
};

TEST_F(DebugScopesTest, RebuildingWalksBackToTheUnitEntry) {
    struct Case {
        std::uint32_t address;
        std::string unit;
        std::vector<std::uint32_t> blocks; // the nearest first
    };
    // Items on the stopped record itself count as done. From 16 the walk back meets the exit at
    // 16, which cancels the entry at 14, then the entry of block 0 at 12, then Func's entry at 10,
    // so block 0 alone is open. From 18 two exits cancel both entries.
    const Case cases[] = {
        {2, "Main", {}},                        // no unit entry before: the main unit
        {0, "Main", {}},                        // address 0: the first record
        {4, "Main", {0}},                       // the loop entered here is open
        {6, "Main", {}},                        // entered and left behind the position
        {8, "Main", {}},      {10, "Func", {}}, // stopped on the function's first instruction
        {14, "Func", {1, 0}}, {16, "Func", {0}}, {18, "Func", {}},
    };
    for (const Case& c : cases) {
        StopAt(0, c.address);
        ASSERT_TRUE(scopes_.EnsureScopes()) << c.address;
        EXPECT_EQ(UnitNames(), std::vector<std::string>{c.unit}) << c.address;
        // A rebuild recovers the unit at the position only, not the units that called it, so there
        // is a single block list.
        ASSERT_EQ(scopes_.BlockStack().size(), 1u);
        EXPECT_EQ(InnermostBlocks(), c.blocks) << c.address;
    }
    EXPECT_EQ(scopes_.CurrentProgram(), 0);
}

TEST_F(DebugScopesTest, KnownScopesAreNotAskedForAgain) {
    StopAt(0, 14);
    ASSERT_TRUE(scopes_.EnsureScopes());
    // The position moves without ClearScopes, so the old answer stands: whoever moves the
    // controller has to clear the scopes.
    position_ = ControllerPosition{0, 2};
    ASSERT_TRUE(scopes_.EnsureScopes());
    EXPECT_EQ(queries_, 1);
    EXPECT_EQ(UnitNames(), std::vector<std::string>{"Func"});
}

TEST_F(DebugScopesTest, RebuildingFailsWithoutAUsablePosition) {
    const std::optional<ControllerPosition> cases[] = {
        std::nullopt,             // the controller did not answer
        ControllerPosition{7, 2}, // no such program
        ControllerPosition{0, 7}, // no record at the address
        ControllerPosition{1, 2}, // no unit entry before it and no unit 0
    };
    for (const auto& position : cases) {
        // Without this, scopes left from an earlier success would be reused and the position never
        // looked at.
        scopes_.ClearScopes();
        position_ = position;
        // A failed rebuild leaves no partial scopes behind, so the lookups after it find nothing
        // either.
        EXPECT_FALSE(scopes_.EnsureScopes());
        EXPECT_EQ(scopes_.FindVariable("x"), std::nullopt);
        EXPECT_EQ(scopes_.LocalVariables(), std::nullopt);
    }
}

TEST_F(DebugScopesTest, VariablesOfBlocksAndUnitsInProtocolTerms) {
    struct Case {
        std::uint32_t address;
        const char* name;
        std::optional<VariableLocation> found;
    };
    // A location is the protocol type code and the byte address, which is twice the stored one. At
    // 14 the name x could be 70, 60 or 50; the inner block's 70 wins and gives 140. At 18 no block
    // is open, so Func's own x answers: VT_R8 becomes code 8, and 50 becomes 100.
    const Case cases[] = {
        {2, "x", VariableLocation{2, 20}}, // stored with address 10, addressed in bytes
        {2, "X", VariableLocation{2, 20}}, // any letter case
        {2, "flag", VariableLocation{1, 28}},
        {2, "y", VariableLocation{8, 32}},
        {2, "s", VariableLocation{0, 24}},   // a text cannot be read over the protocol
        {2, "i", std::nullopt},              // the loop is not open
        {4, "I", VariableLocation{2, 60}},   // a block variable is a 16-bit integer
        {14, "x", VariableLocation{2, 140}}, // the inner block's variable wins over the outer one and the unit's
        {14, "j", VariableLocation{2, 144}},
        {14, "y", VariableLocation{6, 104}},
        {18, "x", VariableLocation{8, 100}},
        {10, "flag", std::nullopt}, // the main unit's variable is not seen in the function
        {2, "level", std::nullopt}, // a global is not a variable of the unit
    };
    for (const Case& c : cases) {
        StopAt(0, c.address);
        // No EnsureScopes is needed first: the lookup rebuilds cleared scopes by itself.
        EXPECT_EQ(scopes_.FindVariable(c.name), c.found) << c.address << " " << c.name;
    }
}

TEST_F(DebugScopesTest, BlocksEnteredItemByItemAreSearchedOutermostFirst) {
    // Entering a unit or block looks it up in the current program, so one has to be selected
    // before any item is applied.
    scopes_.SelectProgram(0);
    for (const std::uint32_t address : {10, 12, 14}) {
        Apply(address);
    }
    EXPECT_EQ(UnitNames(), std::vector<std::string>{"Func"});
    EXPECT_EQ(InnermostBlocks(), (std::vector<std::uint32_t>{0, 1}));
    // Applied items append, which puts block 0 before block 1, and the search takes the first
    // match: 2 * 60 = 120. A rebuild at the same address 14 stores the blocks the other way round
    // and finds 140. Changing either order changes which variable is shown.
    EXPECT_EQ(scopes_.FindVariable("x"), (VariableLocation{2, 120}));
    // Scopes built from items count as known, so the lookup did not ask for the position.
    EXPECT_EQ(queries_, 0);

    Apply(16);
    Apply(18);
    // Both blocks have been left, so Func's own x at 50 is found, as 100.
    EXPECT_EQ(scopes_.FindVariable("x"), (VariableLocation{8, 100}));
    Apply(20);
    // Leaving the unit removes its block list together with the unit.
    EXPECT_TRUE(scopes_.UnitStack().empty());
    EXPECT_TRUE(scopes_.BlockStack().empty());
}

TEST_F(DebugScopesTest, ItemsThatCannotApplyLeaveTheStacksAsTheItemsSay) {
    const interpreter::DebugPoint enterUnknown{0, 0, 0, {{ItemUnitEntry, 99, {}}}};
    const interpreter::DebugPoint enterBlock{0, 0, 0, {{ItemBlockEntry, 0, {}}}};
    // One more unit exit than the units entered, all in one record, so that the items also run
    // against stacks that are already empty.
    const interpreter::DebugPoint leaveAll{
        0, 0, 0, {{ItemBlockExit, 0, {}}, {ItemUnitExit, 0, {}}, {ItemUnitExit, 0, {}}}};

    scopes_.ApplyScopeItems(enterUnknown); // no program is current yet
    scopes_.ApplyScopeItems(enterBlock);
    EXPECT_TRUE(scopes_.UnitStack().empty());
    EXPECT_TRUE(scopes_.BlockStack().empty());

    scopes_.SelectProgram(0);
    Apply(10);
    scopes_.ApplyScopeItems(enterUnknown);
    // An unknown unit adds a block list but no unit: lookups use Func with the new, empty list.
    EXPECT_EQ(UnitNames(), std::vector<std::string>{"Func"});
    // One list came from Func and one from unit 99, so the two stacks may differ in depth and must
    // not be indexed in step.
    EXPECT_EQ(scopes_.BlockStack().size(), 2u);
    scopes_.ApplyScopeItems(enterBlock);
    EXPECT_EQ(InnermostBlocks(), std::vector<std::uint32_t>{0});
    // Block 0 was looked up in Func, the last unit that is known, so x is its block variable: 2 *
    // 60 = 120.
    EXPECT_EQ(scopes_.FindVariable("x"), (VariableLocation{2, 120}));

    // The block exit empties the newer list. The first unit exit removes that list and Func, and
    // the second removes the remaining list while the unit stack is already empty.
    scopes_.ApplyScopeItems(leaveAll);
    EXPECT_TRUE(scopes_.UnitStack().empty());
    EXPECT_TRUE(scopes_.BlockStack().empty());
    // Exits on empty stacks have to be ignored, not pop from nothing.
    scopes_.ApplyScopeItems(leaveAll);
    EXPECT_TRUE(scopes_.BlockStack().empty());
}

TEST_F(DebugScopesTest, SelectingAnUnknownProgramKeepsTheCurrentOne) {
    EXPECT_EQ(scopes_.CurrentDebugInfo(), nullptr);
    scopes_.SelectProgram(1);
    EXPECT_EQ(scopes_.CurrentDebugInfo(), infos_.Find(1));
    scopes_.SelectProgram(9);
    // Number 9 is not loaded, so the selection is refused and program 1 stays current together
    // with its debug information.
    EXPECT_EQ(scopes_.CurrentProgram(), 1);
    EXPECT_EQ(scopes_.CurrentDebugInfo(), infos_.Find(1));
}

TEST_F(DebugScopesTest, ArraysAndGlobals) {
    EXPECT_EQ(scopes_.FindGlobalVariable("level"), std::nullopt) << "no program is current";
    StopAt(0, 2);
    // VT_R4 has code 3, and the stored address 40 doubles to 80. The name matches in any letter
    // case.
    EXPECT_EQ(scopes_.FindArray("ARR"), (VariableLocation{3, 80}));
    EXPECT_EQ(scopes_.FindArray("x"), std::nullopt);
    EXPECT_EQ(scopes_.FindGlobalArray("x"), std::nullopt);
    ASSERT_TRUE(scopes_.EnsureScopes());
    // For a global only the type code is returned, as its record has no address.
    EXPECT_EQ(scopes_.FindGlobalVariable("LEVEL"), std::uint8_t{3});
    // Code 0 means found but not readable as a value, which is different from nullopt for an
    // unknown name.
    EXPECT_EQ(scopes_.FindGlobalVariable("name"), std::uint8_t{0});
    EXPECT_EQ(scopes_.FindGlobalArray("table"), std::uint8_t{5});
    // Table exists, but as an array: global variables and global arrays are searched separately.
    EXPECT_EQ(scopes_.FindGlobalVariable("table"), std::nullopt);
}

TEST_F(DebugScopesTest, ConstantsOfTheUnitAndOfTheProject) {
    StopAt(0, 2);
    // The position is in Main, so its K with value 7 answers, not Func's k.
    const std::optional<com::Variant> local = scopes_.FindLocalConstant("k");
    ASSERT_TRUE(local);
    EXPECT_EQ(local->Type(), VT_I4);
    EXPECT_EQ(local->Get().lVal, 7);
    StopAt(0, 12);
    EXPECT_EQ(scopes_.FindLocalConstant("K")->Get().iVal, 3);
    // A local constant does not hide the project's one of the same name: this lookup goes to the
    // project's list alone and gives 1.0, though Func has its own k.
    EXPECT_EQ(scopes_.FindGlobalConstant("k")->Get().dblVal, 1.0);
    const std::optional<com::Variant> greeting = scopes_.FindGlobalConstant("GREETING");
    ASSERT_TRUE(greeting);
    EXPECT_EQ(VariantText(*greeting), "текст");
    EXPECT_EQ(scopes_.FindLocalConstant("greeting"), std::nullopt);
}

TEST_F(DebugScopesTest, ListsForTheVariablePanes) {
    StopAt(0, 14);
    // The variables of the unit in lower case and in sorted order. Those of open blocks are left
    // out: j is missing although block 1 is open at 14.
    EXPECT_EQ(scopes_.LocalVariables(), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(scopes_.GlobalVariables(), (std::vector<std::string>{"level", "name"}));
    // This list keeps the spelling of the file but not its order: y, X comes back as X, y, with
    // the capital letter sorted first.
    EXPECT_EQ(scopes_.AutomaticVariables(), (std::vector<std::string>{"X", "y"}));
    StopAt(0, 2);
    EXPECT_EQ(scopes_.LocalVariables(), (std::vector<std::string>{"flag", "s", "x", "y"}));
    EXPECT_EQ(scopes_.AutomaticVariables(), std::nullopt) << "Main has no list";
    position_.reset();
    scopes_.ClearScopes();
    // Even the project-wide list depends on a current program, so without a position there is none
    // to give.
    EXPECT_EQ(scopes_.GlobalVariables(), std::nullopt);
}

TEST_F(DebugScopesTest, ALoadForgetsTheCurrentProgramAndTheScopes) {
    StopAt(0, 14);
    ASSERT_TRUE(scopes_.EnsureScopes());
    // Now other.out is the only file and so becomes program 0. The stacks hold pointers into the
    // debug information just replaced, so the load itself has to make the scopes forget them; the
    // test does not call ClearScopes.
    ASSERT_TRUE(infos_.LoadDebugInfo({folder_.File("other.out")}));
    EXPECT_EQ(scopes_.CurrentDebugInfo(), nullptr);
    EXPECT_EQ(scopes_.CurrentProgram(), 0);
    EXPECT_TRUE(scopes_.UnitStack().empty());
    EXPECT_TRUE(scopes_.BlockStack().empty());
    position_ = ControllerPosition{0, 2};
    EXPECT_FALSE(scopes_.EnsureScopes()) << "the new program 0 has no unit 0";
}

} // namespace
} // namespace netprobetest

} // namespace netprobe
