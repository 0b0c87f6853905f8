// Runs passing points through loops and calls, whether they take the state from where they stop or apply the points
// as they pass them, must leave what stepping leaves.

#include "probe/interpreter/tests/DebugWorkSpaceFixture.h"

#include <stdexcept>

namespace interpretertest {
namespace {

// A loop over a range that sums the Вещ64 elements its values choose, entering its scope and leaving it each turn, its
// turns run in one dispatch. It must leave what stepping leaves with no fault, with a range value beyond the array in
// the last turn, and with a counter beyond the range.
TEST_F(PassedCallsTest, ARunPassingPointsGoesRoundALoopSummingAnArrayWhereSteppingGoes) {
    enum class Fault { None, Element, Counter };
    TestProgram& p = program_;
    ExpectEachFaultCase<Fault>(
        {{"no fault", Fault::None},
         {"an element beyond the array", Fault::Element},
         {"a counter beyond the range", Fault::Counter}},
        [&](Fault fault) {
            // Turns enough for the loop to be gone round several times.
            constexpr std::uint32_t Turns = 12;
            const std::uint32_t limit = p.AddWord(fault == Fault::Counter ? Turns + 1 : Turns);
            const std::uint32_t choices = p.AddWords(Turns);
            for (std::uint32_t k = 0; k < Turns; ++k) {
                p.Data()[choices + k] = static_cast<std::uint16_t>(k % 3 + 1);
            }
            if (fault == Fault::Element) {
                p.Data()[choices + Turns - 1] = 9;
            }
            const std::uint32_t elements = p.AddDouble(0.1);
            p.AddDouble(1e16);
            p.AddDouble(-1e16 + 3.3);
            const std::uint32_t sum = p.AddDouble(0.7), choice = p.AddWord(0), element = p.AddDouble(0);
            const std::uint32_t counter = p.AddWord(0);
            for (std::uint32_t word = 0; word < 4; ++word) {
                shown_.push_back(sum + word);
            }
            p.Emit(tic::MOV_I16_DD, {Op::Local(counter), Op::Local(one_)});
            p.Emit(tic::LT_I16, {Op::Local(flag_), Op::Local(limit), Op::Local(counter)});
            p.Jump(tic::JMPT_D, 8, {Op::Local(flag_)});
            p.Emit(tic::MOV_I16_DO, {Op::Local(choice), Op::LocalArray(choices, Op::Local(counter))});
            p.Emit(tic::MOV_R64_DO, {Op::Local(element), Op::LocalArray(elements, Op::Local(choice))});
            p.Emit(tic::ADD_R64, {Op::Local(sum), Op::Local(sum), Op::Local(element)});
            p.Emit(tic::ADD_I16, {Op::Local(counter), Op::Local(counter), Op::Local(one_)});
            p.Jump(tic::JMP, 1);
            Divide(zero_);
            p.Emit(tic::END);
            deb_.Point(0, 1, 10, {{SourceFile, 0, "Main.lg"}})
                .Point(3, 1, 11, {{EnterScope, 0, ""}})
                .Point(6, 1, 12, {{LeaveScope, 0, ""}})
                .Point(8, 1, 13, {});
            Units({{0, "Main", {{0, "i"}}}});
        },
        Fault::None);
}

// A loop whose conditional jump back ends its only stretch and falls through at the end, and a loop of two stretches
// whose conditional jump leaves it, each faulting in its last turn or after it. The passing run must leave what
// stepping leaves.
TEST_F(PassedCallsTest, ARunPassingPointsGoesRoundLoopsWhereSteppingGoes) {
    TestProgram& p = program_;
    // Turns while `turns`, counted down first, stays above 0: the division faults in the last turn when `inside`.
    const auto countDown = [&](bool inside) {
        p.Emit(tic::SUB_I16, {Op::Local(turns_), Op::Local(turns_), Op::Local(one_)});
        inside ? Divide(turns_) : Move();
        p.Emit(tic::LT_I16, {Op::Local(flag_), Op::Local(zero_), Op::Local(turns_)});
    };
    const auto oneStretch = [&](bool inside) {
        Move();
        Move();
        countDown(inside);
        p.Jump(tic::JMPT_D, 1, {Op::Local(flag_)});
        Move();
        Divide(zero_);
        p.Emit(tic::END);
        deb_.Point(0, 1, 10, {{SourceFile, 0, "Main.lg"}})
            .Point(1, 1, 11, {{EnterScope, 0, ""}})
            .Point(2, 1, 12, {})
            .Point(3, 1, 13, {})
            .Point(5, 1, 14, {{LeaveScope, 0, ""}})
            .Point(7, 1, 15, {})
            .Point(8, 1, 16, {});
        Units({{0, "Main", {{0, "i"}}}});
    };
    // The loop's head lies after its tail: the tail's jump takes the run to the head, whose conditional jump back to
    // the tail turns the loop; the head names another file, and its division comes before its points.
    const auto twoStretches = [&](bool inside) {
        Move();
        p.Jump(tic::JMP, 4);
        Move();
        p.Jump(tic::JMP, 4);
        countDown(inside);
        Move();
        p.Jump(tic::JMPT_D, 2, {Op::Local(flag_)});
        Move();
        Divide(zero_);
        Move();
        p.Emit(tic::END);
        deb_.Point(0, 1, 10, {{SourceFile, 0, "Main.lg"}})
            .Point(2, 1, 11, {{LeaveScope, 0, ""}})
            .Point(3, 1, 12, {{SourceFile, 0, "Main.lg"}})
            .Point(6, 1, 13, {{EnterScope, 0, ""}})
            .Point(7, 1, 14, {{SourceFile, 0, "Head.lg"}})
            .Point(9, 1, 16, {})
            .Point(10, 1, 17, {})
            .Point(11, 1, 18, {});
        Units({{0, "Main", {{0, "i"}}}});
    };
    const std::vector<Case> cases = {
        {"one stretch, a fault after the loop", [&] { oneStretch(false); }},
        {"one stretch, a fault in its last turn", [&] { oneStretch(true); }},
        {"two stretches, a fault after the loop", [&] { twoStretches(false); }},
        {"two stretches, a fault in its last turn", [&] { twoStretches(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.build();
        ExpectPassingLeavesWhatSteppingLeaves(2U);
    }
}

// A loop of seven turns whose body calls F, which calls G and enters a scope of its own after G returns: the unit stack
// and the scopes change within the turn and come back at its end. In the last turn a division by `turns` meets a fault
// in G, in F after its scope entry, in the caller after F returns, or in the caller's body after it entered its scope,
// before the call, or the loop ends without one. Each unit's scope has an index the others lack, so a scope entry
// counts only in its own unit. The passing run must leave what stepping leaves.
TEST_F(PassedCallsTest, ARunPassingPointsGoesRoundCallsWithinCallsWhereSteppingGoes) {
    enum class Fault { InG, InF, AfterReturn, BeforeCall, None };
    TestProgram& p = program_;
    const auto build = [&](Fault fault) {
        const auto moveOrDivide = [&](Fault here) { fault == here ? Divide(turns_) : Move(); };
        program_.Data()[turns_] = 6;
        Move();
        moveOrDivide(Fault::BeforeCall);
        p.Gosub(11, slots_[0]);
        moveOrDivide(Fault::AfterReturn);
        p.Emit(tic::SUB_I16, {Op::Local(turns_), Op::Local(turns_), Op::Local(one_)});
        p.Emit(tic::LT_I16, {Op::Local(flag_), Op::Local(turns_), Op::Local(zero_)});
        p.Jump(tic::JMPT_D, 8, {Op::Local(flag_)});
        p.Jump(tic::JMP, 1);
        Divide(zero_);
        Move();
        p.Emit(tic::END);
        Move();
        p.Gosub(17, slots_[1]);
        Move();
        moveOrDivide(Fault::InF);
        Move();
        p.Return(slots_[0]);
        moveOrDivide(Fault::InG);
        p.Return(slots_[1]);
        deb_.Point(0, 1, 10, {{SourceFile, 0, "Main.lg"}})
            .Point(1, 1, 11, {{EnterScope, 0, ""}})
            .Point(2, 1, 12, {})
            .Point(3, 1, 13, {{SourceFile, 0, "Main.lg"}})
            .Point(4, 1, 14, {{LeaveScope, 0, ""}})
            .Point(8, 1, 15, {})
            .Point(11, 2, 20, {{SourceFile, 0, "F.lg"}, {EnterUnit, 1, ""}})
            .Point(12, 2, 21, {})
            .Point(13, 2, 22, {{EnterScope, 1, ""}})
            .Point(15, 2, 23, {{LeaveScope, 0, ""}})
            .Point(16, 2, 24, {{LeaveUnit, 0, ""}})
            .Point(17, 3, 30, {{SourceFile, 0, "G.lg"}, {EnterUnit, 2, ""}})
            .Point(18, 3, 31, {{LeaveUnit, 0, ""}, {SourceFile, 0, "F.lg"}});
        Units({{0, "Main", {{0, "i"}}}, {1, "F", {{1, "k"}}}, {2, "G", {{2, "j"}}}});
        shown_ = {turns_, value_};
    };
    ExpectEachFaultCase<Fault>(
        {
            {"a fault in the inner function", Fault::InG},
            {"a fault in the outer function inside its scope", Fault::InF},
            {"a fault after the outer function returns", Fault::AfterReturn},
            {"a fault in the loop's body before the call, inside its scope", Fault::BeforeCall},
            {"a fault after the loop", Fault::None},
        },
        build, Fault::None);
}

// A loop of seven turns that calls F (in F.lg) from two places in its body, told apart by where F returns. F divides by
// `turns`, so both calls of the last turn meet a fault, or, when it moves instead, the loop ends without one. Between
// the calls the caller enters its scope j or not: when it does, F's two runs begin in different states, and a run
// taking one for the other at the fault would show the wrong scopes.
TEST_F(PassedCallsTest, ARunPassingPointsGoesRoundATurnCallingAFunctionTwiceWhereSteppingGoes) {
    TestProgram& p = program_;
    for (const bool scopeBetween : {false, true}) {
        for (const bool faulting : {true, false}) {
            SCOPED_TRACE(std::string(faulting ? "faults in the last turn" : "no fault in the loop") +
                         (scopeBetween ? ", a scope entered between the calls" : ""));
            SetUp();
            program_.Data()[turns_] = 6;
            EmitLoopCallingTwice();
            Move();
            faulting ? Divide(turns_) : Move();
            Move();
            p.Return(slots_[0]);
            deb_.Point(0, 1, 10, {{SourceFile, 0, "Main.lg"}})
                .Point(1, 1, 11, {{EnterScope, 0, ""}})
                .Point(2, 1, 12, {});
            if (scopeBetween) {
                deb_.Point(3, 1, 13, {{SourceFile, 0, "Main.lg"}, {EnterScope, 2, ""}})
                    .Point(5, 1, 14, {{SourceFile, 0, "Main.lg"}, {LeaveScope, 0, ""}});
            } else {
                deb_.Point(3, 1, 13, {{SourceFile, 0, "Main.lg"}}).Point(5, 1, 14, {{SourceFile, 0, "Main.lg"}});
            }
            deb_.Point(6, 1, 15, {{LeaveScope, 0, ""}})
                .Point(10, 1, 16, {})
                .Point(12, 2, 20, {{SourceFile, 0, "F.lg"}, {EnterUnit, 1, ""}})
                .Point(13, 2, 21, {{EnterScope, 1, ""}})
                .Point(14, 2, 22, {{LeaveScope, 0, ""}})
                .Point(15, 2, 23, {{LeaveUnit, 0, ""}});
            Units({{0, "Main", {{0, "i"}, {2, "j"}}}, {1, "F", {{1, "k"}}}});
            shown_ = {turns_, value_};
            ExpectPassingLeavesWhatSteppingLeaves(faulting ? 3U : 1U);
        }
    }
}

// A loop of seven turns whose body calls F, whose stretches enter and leave units. From the fifth turn on F takes a
// branch whose stretch enters F's scope k, which the caller's unit lacks: under the caller's marks the stretch has no
// events, under F's it has one, and the run must read it with F's. In the last turn F divides by zero inside that
// scope, or moves instead.
TEST_F(PassedCallsTest, ARunPassingPointsReadsABranchInACalledFunctionWithTheMarksOfItsUnit) {
    TestProgram& p = program_;
    for (const bool faulting : {true, false}) {
        SCOPED_TRACE(faulting ? "faults in the branch's scope" : "no fault in the loop");
        SetUp();
        const std::uint32_t three = p.AddWord(3);
        program_.Data()[turns_] = 6;
        Move();
        Move();
        p.Gosub(11, slots_[0]);
        Move();
        p.Emit(tic::SUB_I16, {Op::Local(turns_), Op::Local(turns_), Op::Local(one_)});
        p.Emit(tic::LT_I16, {Op::Local(flag_), Op::Local(turns_), Op::Local(zero_)});
        p.Jump(tic::JMPT_D, 8, {Op::Local(flag_)});
        p.Jump(tic::JMP, 1);
        Divide(zero_);
        Move();
        p.Emit(tic::END);
        Move();
        p.Jump(tic::JMP, 13);
        p.Emit(tic::LT_I16, {Op::Local(flag_), Op::Local(turns_), Op::Local(three)});
        p.Jump(tic::JMPT_D, 17, {Op::Local(flag_)});
        Move();
        p.Jump(tic::JMP, 20);
        Move();
        faulting ? Divide(turns_) : Move();
        p.Jump(tic::JMP, 20);
        Move();
        p.Return(slots_[0]);
        deb_.Point(0, 1, 10, {{SourceFile, 0, "Main.lg"}})
            .Point(1, 1, 11, {{EnterScope, 0, ""}})
            .Point(2, 1, 12, {})
            .Point(3, 1, 13, {{SourceFile, 0, "Main.lg"}})
            .Point(4, 1, 14, {{LeaveScope, 0, ""}})
            .Point(8, 1, 15, {})
            .Point(11, 2, 20, {{SourceFile, 0, "F.lg"}, {EnterUnit, 1, ""}})
            .Point(15, 2, 21, {{EnterScope, 1, ""}})
            .Point(17, 2, 22, {{EnterScope, 1, ""}})
            .Point(18, 2, 23, {})
            .Point(20, 2, 24, {{LeaveScope, 0, ""}, {LeaveUnit, 0, ""}});
        Units({{0, "Main", {{0, "i"}}}, {1, "F", {{1, "k"}}}});
        shown_ = {turns_, value_};
        ExpectPassingLeavesWhatSteppingLeaves(faulting ? 2U : 1U);
    }
}

// A loop of nine turns whose turn runs through stretches without events between those with events: a branch, a
// stretch with a point but no event, and one with neither; in its seventh turn the branch goes the other way. A
// division meets a fault in the stretch after the one with a point but no event or in the branch, or the loop ends
// without one. The passing run must leave what stepping leaves: the last point passed before the fault included.
TEST_F(PassedCallsTest, ARunPassingPointsGoesRoundATurnWithStretchesWithoutEventsWhereSteppingGoes) {
    enum class Fault { AfterAPointWithoutEvents, InTheBranch, None };
    TestProgram& p = program_;
    const auto build = [&](Fault fault) {
        const std::uint32_t three = p.AddWord(3), four = p.AddWord(4), left = p.AddWord(1);
        program_.Data()[turns_] = 9;
        Move();
        Move();
        p.Emit(tic::SUB_I16, {Op::Local(turns_), Op::Local(turns_), Op::Local(one_)});
        p.Emit(tic::LT_I16, {Op::Local(flag_), Op::Local(turns_), Op::Local(three)});
        p.Jump(tic::JMPT_D, 7, {Op::Local(flag_)});
        fault == Fault::InTheBranch ? Divide(left) : Move();
        p.Jump(tic::JMP, 8);
        Move();
        Move();
        p.Jump(tic::JMP, 10);
        // `left` is `turns` - 4: 0 in the turn where `turns` is 4, and in the branch of the turn after.
        p.Emit(tic::SUB_I16, {Op::Local(left), Op::Local(turns_), Op::Local(four)});
        fault == Fault::AfterAPointWithoutEvents ? Divide(left) : Move();
        p.Jump(tic::JMP, 13);
        Move();
        p.Emit(tic::LT_I16, {Op::Local(flag_), Op::Local(zero_), Op::Local(turns_)});
        p.Jump(tic::JMPT_D, 1, {Op::Local(flag_)});
        Divide(zero_);
        p.Emit(tic::END);
        deb_.Point(0, 1, 10, {{SourceFile, 0, "Main.lg"}})
            .Point(1, 1, 11, {{EnterScope, 0, ""}})
            .Point(5, 1, 12, {})
            .Point(8, 1, 13, {})
            .Point(13, 1, 14, {{LeaveScope, 0, ""}})
            .Point(16, 1, 15, {});
        Units({{0, "Main", {{0, "i"}}}});
        shown_ = {turns_, value_};
    };
    ExpectEachFaultCase<Fault>(
        {
            {"a fault after the stretch with a point but no event", Fault::AfterAPointWithoutEvents},
            {"a fault in the branch", Fault::InTheBranch},
            {"a fault after the loop", Fault::None},
        },
        build, Fault::None);
}

// A loop whose conditional jump, where it is not taken, runs straight on into the stretch where that jump lands: the
// words it runs through first name another file, which the run must not pass by. The loop's last four turns do not
// take the jump.
TEST_F(PassedCallsTest, ARunPassingPointsFallingIntoTheTurnsNextStretchPassesWhatSteppingPasses) {
    TestProgram& p = program_;
    const std::uint32_t three = p.AddWord(3);
    program_.Data()[turns_] = 9;
    Move();
    Move();
    p.Emit(tic::SUB_I16, {Op::Local(turns_), Op::Local(turns_), Op::Local(one_)});
    p.Emit(tic::LT_I16, {Op::Local(flag_), Op::Local(three), Op::Local(turns_)});
    p.Jump(tic::JMPT_D, 6, {Op::Local(flag_)});
    Move();
    Move();
    Move();
    p.Emit(tic::LT_I16, {Op::Local(flag_), Op::Local(zero_), Op::Local(turns_)});
    p.Jump(tic::JMPT_D, 1, {Op::Local(flag_)});
    Divide(zero_);
    p.Emit(tic::END);
    deb_.Point(0, 1, 10, {{SourceFile, 0, "Main.lg"}})
        .Point(1, 1, 11, {{EnterScope, 0, ""}, {SourceFile, 0, "Main.lg"}})
        .Point(5, 1, 12, {{SourceFile, 0, "Other.lg"}})
        .Point(7, 1, 13, {{LeaveScope, 0, ""}})
        .Point(10, 1, 14, {});
    Units({{0, "Main", {{0, "i"}}}});
    shown_ = {turns_, value_};
    ExpectPassingLeavesWhatSteppingLeaves(1);
}

// A loop of `turns` turns whose turn passes its points, then runs two stretches without one; where its last turn's
// conditional jump back is not taken, it runs on into a loop without points. The run counts its limit from the last
// point passed, as stepping does: the six instructions from that point to the inner loop, then two a turn of it. So it
// stops after the same number of the inner loop's turns whether the outer loop turned six times or once.
TEST_F(PassedCallsTest, ARunPassingPointsCountsItsLimitFromTheLastPointWhereverItLeavesALoop) {
    const struct {
        std::int16_t turns;
        std::uint64_t limit;
        std::int16_t innerTurns;
    } cases[] = {{1, 6, 0}, {6, 6, 0}, {1, 7, 1}, {6, 7, 1}, {1, 11, 3}, {6, 11, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.turns << " turns, limit " << c.limit);
        SetUp();
        TestProgram& p = program_;
        const std::uint32_t inner = p.AddWord(0);
        program_.Data()[turns_] = static_cast<std::uint16_t>(c.turns);
        Move();
        Move();
        p.Emit(tic::SUB_I16, {Op::Local(turns_), Op::Local(turns_), Op::Local(one_)});
        p.Jump(tic::JMP, 4);
        Move();
        p.Jump(tic::JMP, 6);
        p.Emit(tic::LT_I16, {Op::Local(flag_), Op::Local(zero_), Op::Local(turns_)});
        p.Jump(tic::JMPT_D, 1, {Op::Local(flag_)});
        p.Emit(tic::ADD_I16, {Op::Local(inner), Op::Local(inner), Op::Local(one_)});
        p.Jump(tic::JMP, 8);
        deb_.Point(0, 1, 10, {{SourceFile, 0, "Main.lg"}})
            .Point(1, 1, 11, {{EnterScope, 0, ""}})
            .Point(2, 1, 12, {{LeaveScope, 0, ""}});
        Units({{0, "Main", {{0, "i"}}}});
        auto ws = Make();
        ws->RestartAtFirstPosition();
        EXPECT_FALSE(ws->ExecuteToNextStop(c.limit));
        EXPECT_FALSE(ws->IsEnded());
        EXPECT_EQ(Read<std::int16_t>(*ws, turns_), 0);
        EXPECT_EQ(Read<std::int16_t>(*ws, inner), c.innerTurns);
    }
}

// A library function that throws in its fifth call, as a faulty library may.
int throwingCalls = 0;
extern "C" std::int32_t ThrowInFifthCall() {
    if (++throwingCalls == 5) {
        throw std::runtime_error("the library failed");
    }
    return 1;
}

// A run that an exception went through while it went round a loop leaves nothing of its own in the code. The loop
// turns five times, faulting in its second turn before it passes the point naming its file, and calls the throwing
// function in each turn. Run again from the start (the program sets its data afresh), the loop passes what stepping
// passes.
TEST_F(PassedCallsTest, ARunThatAnExceptionWentThroughLeavesTheCodeAsItWas) {
    TestProgram& p = program_;
    library_.functions["ThrowInFifthCall"] = reinterpret_cast<void*>(&ThrowInFifthCall);
    const std::uint32_t five = p.AddWord(5), three = p.AddWord(3), less = p.AddWord(0);
    p.Emit(tic::MOV_I16_DD, {Op::Local(turns_), Op::Local(five)});
    p.Emit(tic::SUB_I16, {Op::Local(turns_), Op::Local(turns_), Op::Local(one_)});
    p.Emit(tic::SUB_I16, {Op::Local(less), Op::Local(turns_), Op::Local(three)});
    Divide(less);
    p.CallNamed("ThrowInFifthCall", 0, {{}, {}});
    Move();
    p.Emit(tic::LT_I16, {Op::Local(flag_), Op::Local(zero_), Op::Local(turns_)});
    p.Jump(tic::JMPT_D, 1, {Op::Local(flag_)});
    Move();
    p.Emit(tic::END);
    deb_.Point(0, 1, 10, {{SourceFile, 0, "Main.lg"}})
        .Point(1, 1, 11, {{EnterScope, 0, ""}})
        .Point(4, 1, 12, {})
        .Point(5, 1, 13, {{SourceFile, 0, "Loop.lg"}})
        .Point(6, 1, 14, {{LeaveScope, 0, ""}})
        .Point(8, 1, 15, {});
    Units({{0, "Main", {{0, "i"}}}});
    shown_ = {turns_};
    throwingCalls = -100;
    const std::vector<std::string> stepped = Stepped();
    auto ws = Make();
    ws->RestartAtFirstPosition();
    throwingCalls = 0;
    EXPECT_THROW(
        {
            while (!ws->IsEnded()) {
                ws->ExecuteToNextStop();
                ws->Faults().Take();
            }
        },
        std::runtime_error);
    EXPECT_EQ(Passed(std::move(ws)), stepped);
}

// A loop of 400 turns whose body takes one of two branches by a scrambled choice: each branch enters and leaves a scope
// of its own within the body's scope, and the second calls F, whose entry and exit lie in stretches of their own. A
// division by zero late in the loop, in the second branch or in F, must stop the passing run where stepping stops,
// with the same units and scopes.
TEST_F(PassedCallsTest, ARunPassingPointsThroughBranchesThatChangeEveryTurnLeavesWhatSteppingLeaves) {
    enum class Fault { None, InBranch, InFunction };
    TestProgram& p = program_;
    ExpectEachFaultCase<Fault>(
        {{"no fault", Fault::None},
         {"a division by zero in the branch", Fault::InBranch},
         {"a division by zero in the function", Fault::InFunction}},
        [&](Fault fault) {
            constexpr std::uint32_t Turns = 400, FaultTurn = 350;
            const std::uint32_t limit = p.AddWord(Turns);
            const std::uint32_t choices = p.AddWords(Turns);
            std::uint32_t scrambled = 1;
            for (std::uint32_t k = 0; k < Turns; ++k) {
                scrambled = scrambled * 1103515245U + 12345U;
                p.Data()[choices + k] = static_cast<std::uint16_t>(1 + (scrambled >> 16) % 2);
            }
            p.Data()[choices + FaultTurn - 1] = 2;
            // The turn whose division divides by zero, in the branch and in F; 0 for none.
            const std::uint32_t branchFault = p.AddWord(fault == Fault::InBranch ? FaultTurn : 0);
            const std::uint32_t functionFault = p.AddWord(fault == Fault::InFunction ? FaultTurn : 0);
            const std::uint32_t counter = p.AddWord(0), choice = p.AddWord(0), divisor = p.AddWord(0);
            shown_ = {counter, choice, value_};
            const auto divideAt = [&](std::uint32_t faultTurn) {
                p.Emit(tic::SUB_I16, {Op::Local(divisor), Op::Local(counter), Op::Local(faultTurn)});
                Divide(divisor);
            };
            p.Emit(tic::MOV_I16_DD, {Op::Local(counter), Op::Local(one_)});
            p.Emit(tic::LT_I16, {Op::Local(flag_), Op::Local(limit), Op::Local(counter)});
            p.Jump(tic::JMPT_D, 15, {Op::Local(flag_)});
            p.Emit(tic::MOV_I16_DO, {Op::Local(choice), Op::LocalArray(choices, Op::Local(counter))});
            p.Emit(tic::LT_I16, {Op::Local(flag_), Op::Local(one_), Op::Local(choice)});
            p.Jump(tic::JMPT_D, 9, {Op::Local(flag_)});
            Move();
            Move();
            p.Jump(tic::JMP, 13);
            divideAt(branchFault);
            p.Gosub(17, slots_[0]);
            Move();
            p.Emit(tic::ADD_I16, {Op::Local(counter), Op::Local(counter), Op::Local(one_)});
            p.Jump(tic::JMP, 1);
            Move();
            p.Emit(tic::END);
            Move();
            p.Jump(tic::JMP, 19);
            divideAt(functionFault);
            Move();
            p.Return(slots_[0]);
            deb_.Point(0, 1, 10, {{SourceFile, 0, "Main.lg"}})
                .Point(1, 1, 11, {})
                .Point(3, 1, 12, {{EnterScope, 0, ""}})
                .Point(6, 1, 13, {{EnterScope, 1, ""}})
                .Point(7, 1, 14, {{LeaveScope, 0, ""}})
                .Point(9, 1, 15, {{EnterScope, 1, ""}})
                .Point(11, 1, 16, {})
                .Point(12, 1, 17, {{SourceFile, 0, "Main.lg"}, {LeaveScope, 0, ""}})
                .Point(13, 1, 18, {{LeaveScope, 0, ""}})
                .Point(15, 1, 19, {})
                .Point(17, 2, 20, {{SourceFile, 0, "F.lg"}, {EnterUnit, 1, ""}})
                .Point(19, 2, 21, {})
                .Point(21, 2, 22, {{LeaveUnit, 0, ""}});
            Units({{0, "Main", {{0, "i"}, {1, "j"}}}, {1, "F", {}}});
        },
        Fault::None);
}

// A loop whose division, with no point of its own, is reached past the point of one branch or by a jump over it: where
// the way there decides the last point passed, a run that takes its state from where it stops must tell the fault at
// the point stepping passed last, whichever way the faulting turn came.
TEST_F(PassedCallsTest, ARunPassingPointsTellsAFaultAtTheLastPointOfTheWayItCame) {
    enum class Fault { None, PastThePoint, ByTheJump };
    TestProgram& p = program_;
    ExpectEachFaultCase<Fault>(
        {{"no fault", Fault::None},
         {"a division by zero past the branch's point", Fault::PastThePoint},
         {"a division by zero by the jump over it", Fault::ByTheJump}},
        [&](Fault fault) {
            // Turns counts down from 3: the division divides by turns less the base, and the branch is taken while
            // turns stays above 1.
            const std::uint32_t base = p.AddWord(fault == Fault::None ? -1 : fault == Fault::ByTheJump ? 2 : 0);
            const std::uint32_t divisor = p.AddWord(0);
            shown_ = {turns_, value_};
            Move();
            p.Emit(tic::SUB_I16, {Op::Local(turns_), Op::Local(turns_), Op::Local(one_)});
            p.Emit(tic::SUB_I16, {Op::Local(divisor), Op::Local(turns_), Op::Local(base)});
            p.Emit(tic::LT_I16, {Op::Local(flag_), Op::Local(one_), Op::Local(turns_)});
            p.Jump(tic::JMPT_D, 6, {Op::Local(flag_)});
            Move();
            Divide(divisor);
            p.Emit(tic::LT_I16, {Op::Local(flag_), Op::Local(zero_), Op::Local(turns_)});
            p.Jump(tic::JMPT_D, 1, {Op::Local(flag_)});
            Move();
            p.Emit(tic::END);
            deb_.Point(0, 1, 10, {{SourceFile, 0, "Main.lg"}})
                .Point(1, 1, 11, {})
                .Point(5, 1, 12, {})
                .Point(9, 1, 13, {});
            Units({{0, "Main", {}}});
        },
        Fault::None);
}

// Where the points do not tell the state from where a run stands, a run passing points applies them as it passes them
// and leaves what stepping leaves; where they do, it runs unwatched.
TEST_F(PassedCallsTest, ARunPassingPointsRunsUnwatchedOnlyWhereThePointsTellTheStateFromWhereItStands) {
    TestProgram& p = program_;
    // A loop left in its last turn by a jump from within its scope to where its end leads: there a division by zero on
    // a point, the same before the next point, or a call of a function that divides by zero. The debugger leaves the
    // scope at the first point the jump comes to, so that the stop after the fault shows none; not where a function's
    // points would show it first.
    enum class Landing { OnAPoint, BeforeAPoint, OnACall };
    const auto jumpOutOfALoop = [&](Landing landing) {
        Move();
        p.Emit(tic::SUB_I16, {Op::Local(turns_), Op::Local(turns_), Op::Local(one_)});
        p.Emit(tic::LT_I16, {Op::Local(flag_), Op::Local(turns_), Op::Local(one_)});
        p.Jump(tic::JMPT_D, 7, {Op::Local(flag_)});
        p.Emit(tic::LT_I16, {Op::Local(flag_), Op::Local(zero_), Op::Local(turns_)});
        Move();
        p.Jump(tic::JMPT_D, 1, {Op::Local(flag_)});
        if (landing == Landing::OnACall) {
            p.Gosub(9, slots_[0]);
        } else {
            Divide(zero_);
        }
        p.Emit(tic::END);
        deb_.Point(0, 1, 10, {{SourceFile, 0, "Main.lg"}})
            .Point(1, 1, 11, {{EnterScope, 0, ""}})
            .Point(5, 1, 12, {{LeaveScope, 0, ""}});
        if (landing == Landing::OnAPoint) {
            deb_.Point(7, 1, 13, {});
        }
        deb_.Point(8, 1, 14, {{SourceFile, 0, "Main.lg"}});
        if (landing == Landing::OnACall) {
            Divide(zero_);
            p.Return(slots_[0]);
            deb_.Point(9, 2, 20, {{SourceFile, 0, "F.lg"}, {EnterUnit, 1, ""}}).Point(10, 2, 21, {{LeaveUnit, 0, ""}});
        }
    };
    const struct {
        const char* name;
        std::function<void()> build;
        bool unwatched;
    } cases[] = {
        {"a loop whose body enters and leaves its scope, calling a function",
         [&] {
             Move();
             p.Gosub(6, slots_[0]);
             p.Emit(tic::SUB_I16, {Op::Local(turns_), Op::Local(turns_), Op::Local(one_)});
             p.Emit(tic::LT_I16, {Op::Local(flag_), Op::Local(zero_), Op::Local(turns_)});
             p.Jump(tic::JMPT_D, 1, {Op::Local(flag_)});
             p.Emit(tic::END);
             Divide(one_);
             p.Return(slots_[0]);
             deb_.Point(0, 1, 10, {{SourceFile, 0, "Main.lg"}})
                 .Point(1, 1, 11, {{EnterScope, 0, ""}})
                 .Point(2, 1, 12, {{SourceFile, 0, "Main.lg"}, {LeaveScope, 0, ""}})
                 .Point(6, 2, 20, {{SourceFile, 0, "F.lg"}, {EnterUnit, 1, ""}})
                 .Point(7, 2, 21, {{LeaveUnit, 0, ""}});
         },
         true},
        {"a loop without a point",
         [&] {
             Move();
             p.Emit(tic::SUB_I16, {Op::Local(turns_), Op::Local(turns_), Op::Local(one_)});
             p.Emit(tic::LT_I16, {Op::Local(flag_), Op::Local(zero_), Op::Local(turns_)});
             p.Jump(tic::JMPT_D, 1, {Op::Local(flag_)});
             p.Emit(tic::END);
             deb_.Point(0, 1, 10, {{SourceFile, 0, "Main.lg"}});
         },
         false},
        {"a jump out of a loop's scope to a point where the loop's end leads",
         [&] { jumpOutOfALoop(Landing::OnAPoint); }, true},
        {"a jump out of a loop's scope to where the loop's end leads, before a point",
         [&] { jumpOutOfALoop(Landing::BeforeAPoint); }, true},
        {"a jump out of a loop's scope to where the loop's end leads, on a call",
         [&] { jumpOutOfALoop(Landing::OnACall); }, false},
        {"a loop's jump out landing with no point on a division, past a head reached two ways",
         [&] {
             Move();
             p.Emit(tic::SUB_I16, {Op::Local(turns_), Op::Local(turns_), Op::Local(one_)});
             p.Emit(tic::LT_I16, {Op::Local(flag_), Op::Local(turns_), Op::Local(one_)});
             p.Jump(tic::JMPT_D, 6, {Op::Local(flag_)});
             Move();
             p.Jump(tic::JMP, 1);
             Divide(zero_);
             Move();
             p.Emit(tic::END);
             deb_.Point(0, 1, 10, {{SourceFile, 0, "Main.lg"}}).Point(4, 1, 11, {}).Point(7, 1, 12, {});
         },
         false},
        {"a function that the program's code also jumps into",
         [&] {
             p.Gosub(5, slots_[0]);
             p.Emit(tic::SUB_I16, {Op::Local(turns_), Op::Local(turns_), Op::Local(one_)});
             p.Emit(tic::LT_I16, {Op::Local(flag_), Op::Local(zero_), Op::Local(turns_)});
             p.Jump(tic::JMPT_D, 6, {Op::Local(flag_)});
             p.Emit(tic::END);
             Move();
             Move();
             p.Return(slots_[0]);
             deb_.Point(0, 1, 10, {{SourceFile, 0, "Main.lg"}}).Point(5, 2, 20, {}).Point(6, 2, 21, {});
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.build();
        Units({{0, "Main", {{0, "i"}}}, {1, "F", {}}});
        shown_ = {turns_, value_};
        EXPECT_EQ(Make()->RunsUnwatched(), c.unwatched);
        ExpectPassingLeavesWhatSteppingLeaves(1);
    }
}

// A loop with a point that never ends: the run to the next stop ends the cycle with the fault of a cycle that does not
// end, told at the loop's point, whether its jump lands past the point (where the unwatched run hands the last jumps
// over to a watched one) or on it (where it takes them itself).
TEST_F(PassedCallsTest, ARunPassingPointsThroughACycleThatNeverEndsStopsItAtTheLoopsPoint) {
    TestProgram& p = program_;
    for (const bool landsOnThePoint : {false, true}) {
        SCOPED_TRACE(landsOnThePoint ? "the jump lands on the point" : "the jump lands past the point");
        SetUp();
        Move();
        Move();
        Move();
        p.Jump(tic::JMP, 1);
        p.Emit(tic::END);
        deb_.Point(0, 1, 10, {{SourceFile, 0, "Main.lg"}}).Point(landsOnThePoint ? 1 : 2, 1, 11, {});
        Units({{0, "Main", {}}});
        auto ws = Make();
        EXPECT_TRUE(ws->RunsUnwatched());
        ws->RestartAtFirstPosition();
        EXPECT_TRUE(ws->ExecuteToNextStop());
        ASSERT_TRUE(ws->IsEnded());
        const auto fault = ws->Faults().Take();
        ASSERT_TRUE(fault.has_value());
        EXPECT_EQ(fault->kind, interpreter::RuntimeFaults::Kind::EndlessCycle);
        std::string file;
        std::uint32_t type = 0, number = 0;
        EXPECT_TRUE(ws->GetPassedPosition(file, type, number));
        EXPECT_EQ(std::to_string(type) + "," + std::to_string(number), "1,11");
    }
}

} // namespace
} // namespace interpretertest
