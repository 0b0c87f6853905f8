// The debug information of the controller example as the translator writes it: a text program calling a procedure
// of another file, and a diagram program. Positions and elements map onto each other, and the scopes rebuilt at each
// instruction are those of the unit the instruction belongs to.

#include "netprobe/DebugScopes.h"
#include "probe/tests/DebuggerFixture.h"

#include <gtest/gtest.h>

namespace netprobe {

namespace netprobetest {
namespace {

// The tests load the debug files of two translated programs, numbered 0 and 1, and walk over every
// instruction recorded in them. One test turns each position into a source element and back. The
// other places the controller at each instruction of program 0 through position_ and lets scopes_
// rebuild the units and variables visible there. The scopes must be cleared after position_
// changes, so that they are built for the new place.
class TranslatedDebugInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        probetest::ProbeHome& home = probetest::ProbeHome::Instance();
        ASSERT_TRUE(infos_.LoadDebugInfo({home.Controller("Котельная") + ".out", home.Controller("Защита") + ".out"}));
    }

    std::vector<ControllerPosition> Instructions(std::uint16_t program) const {
        std::vector<ControllerPosition> positions;
        // The program must be a loaded one, as Find gives null for other numbers. The addresses
        // come in the order in which Points() holds them.
        for (const auto& [address, record] : infos_.Find(program)->Points()) {
            positions.push_back({program, address});
        }
        return positions;
    }

    ProgramDebugInfos infos_;
    std::optional<ControllerPosition> position_;
    // Holds a reference to infos_ and reads position_ through the lambda, so it is declared after
    // both: members are destroyed in reverse order, and this one goes first. A test moves the
    // controller just by assigning position_.
    DebugScopes scopes_{infos_, [this] { return position_; }};
};

TEST_F(TranslatedDebugInfoTest, EveryPositionLeadsToItsElementAndBack) {
    std::set<std::string> files[2];
    for (const std::uint16_t program : {0, 1}) {
        for (const ControllerPosition position : Instructions(program)) {
            const std::optional<SourcePosition> source = infos_.GetSourcePosition(program, position.address);
            ASSERT_TRUE(source) << program << ":" << position.address;
            files[program].insert(source->file);
            // The way back need not end at the same address. An element can have several
            // instructions and the search gives its first, hence the comparison by "not greater"
            // below and the check that both addresses have the same source position.
            const std::vector<ControllerPosition> found =
                infos_.FindElementInstructions(source->file, source->elemType, source->elemNum);
            ASSERT_EQ(found.size(), 1u) << source->file << " is used by one program only";
            EXPECT_EQ(found[0].program, program);
            EXPECT_LE(found[0].address, position.address) << "the element's first instruction";
            EXPECT_EQ(infos_.GetSourcePosition(program, found[0].address), source);
        }
    }
    EXPECT_EQ(files[0], (std::set<std::string>{"Котельная.lg", "Горелка.lg"}));
    EXPECT_EQ(files[1], std::set<std::string>{"Защита.dfb"});
    EXPECT_TRUE(infos_.FindElementInstructions("котельная.lg", 9, 0).empty());
}

TEST_F(TranslatedDebugInfoTest, TheScopesAtEachInstructionAreThoseOfItsUnit) {
    int inLoop = 0;
    for (const ControllerPosition position : Instructions(0)) {
        position_ = position;
        // Drops the scopes of the previous instruction, so that EnsureScopes has to build them for
        // the new position.
        scopes_.ClearScopes();
        ASSERT_TRUE(scopes_.EnsureScopes()) << position.address;
        const std::string file = infos_.GetSourcePosition(0, position.address)->file;
        // The procedure has a source file of its own, so the file at the position tells which unit
        // to expect.
        const std::string unit = file == "Горелка.lg" ? "ВключитьГорелку" : "Котельная";
        ASSERT_EQ(scopes_.UnitStack().size(), 1u);
        EXPECT_EQ(scopes_.UnitStack()[0]->name, unit) << position.address;
        // The loop counter is known only while its loop is open.
        if (const std::optional<VariableLocation> counter = scopes_.FindVariable("K")) {
            EXPECT_EQ(counter->dataType, 2);
            ++inLoop;
        }
    }
    // Guards the check of the counter above, which is skipped wherever K is not found and would
    // pass unnoticed if it never were.
    EXPECT_GT(inLoop, 0);

    // Address 0 stands for the program's first instruction, which lies in the main unit.
    position_ = ControllerPosition{0, 0};
    scopes_.ClearScopes();
    EXPECT_EQ(scopes_.FindVariable("Сумма")->dataType, 3);
    // Lookups ignore case: the array is asked for in capitals here, and the global below in small
    // letters.
    EXPECT_EQ(scopes_.FindArray("КАНАЛЫ")->dataType, 2);
    EXPECT_EQ(scopes_.FindGlobalVariable("температура"), std::uint8_t{3});
    // Names keep the case they have in the file, and array elements appear with their index. The
    // order is by character code: the capitals Г and Т come before the small letters, and "ва1"
    // before "ва[k]" because 1 precedes the bracket.
    EXPECT_EQ(scopes_.AutomaticVariables(),
              (std::vector<std::string>{"Горелка", "Температура", "ва1", "ва[k]", "дв1", "каналы[k]", "сумма", "тс1"}));
}

} // namespace
} // namespace netprobetest

} // namespace netprobe
