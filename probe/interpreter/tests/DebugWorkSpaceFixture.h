#pragma once
// The debug workspace's fixtures: a code file with its debug information written as built, the notices the debugger
// is given, and programs whose runs passing points are compared with stepping.

#include "common/InstructionSet.h"
#include "probe/interpreter/VLDebugWorkSpace.h"
#include "probe/interpreter/ValueType.h"
#include "probe/interpreter/tests/InterpreterTestSupport.h"

#include <array>
#include <functional>
#include <map>

namespace interpretertest {

// The debug-information file: a 256-byte head and the sections given, each body as built.
class DebFile {
public:
    struct Tag {
        std::uint32_t kind;
        std::uint32_t value = 0;
        std::string text;
    };
    DebFile& Point(std::uint32_t position, std::uint32_t elemType, std::uint32_t elemNum, std::vector<Tag> tags) {
        Append32(points_, position);
        Append32(points_, elemType);
        Append32(points_, elemNum);
        Append32(points_, static_cast<std::uint32_t>(tags.size()));
        for (const Tag& tag : tags) {
            Append32(points_, tag.kind);
            if ((tag.kind & 0x40000) != 0) {
                AppendString(points_, tag.text);
            } else if ((tag.kind & 0x20000) != 0) {
                Append32(points_, tag.value);
            }
        }
        ++pointCount_;
        return *this;
    }
    // Raw section bodies, after the points.
    DebFile& Section(std::uint32_t id, std::vector<std::uint8_t> body) {
        sections_.emplace_back(id, std::move(body));
        return *this;
    }
    void Write(const std::string& path, std::int64_t pointCount = -1) const {
        std::vector<std::uint8_t> file(256, 0);
        file[0] = 4;
        std::vector<std::uint8_t> points;
        Append32(points, pointCount < 0 ? pointCount_ : static_cast<std::uint32_t>(pointCount));
        points.insert(points.end(), points_.begin(), points_.end());
        const auto append = [&](std::uint32_t id, const std::vector<std::uint8_t>& body) {
            Append32(file, id);
            Append32(file, static_cast<std::uint32_t>(body.size()));
            file.insert(file.end(), 24, 0);
            file.insert(file.end(), body.begin(), body.end());
        };
        for (const auto& [id, body] : sections_) {
            append(id, body);
        }
        append(1, points);
        WriteFile(path, file);
    }

private:
    std::vector<std::uint8_t> points_;
    std::uint32_t pointCount_ = 0;
    std::vector<std::pair<std::uint32_t, std::vector<std::uint8_t>>> sections_;
};

constexpr std::uint32_t SourceFile = 0x40001, EnterUnit = 0x20002, LeaveUnit = 0x10003, EnterScope = 0x20004,
                        LeaveScope = 0x10005;

class RecordingNotify : public interpreter::VLNotifyInt {
public:
    void SetCurrentPos(std::uint32_t elemType, std::uint32_t elemNum) override {
        events.push_back("pos " + std::to_string(elemType) + "," + std::to_string(elemNum));
    }
    void SetCurrentFile(const std::string& file) override { events.push_back("file " + file); }
    void EnterCall() override { events.push_back("enter"); }
    void LeaveCall() override { events.push_back("leave"); }
    void ResetCalls() override { events.push_back("reset"); }
    std::vector<std::string> Take() { return std::exchange(events, {}); }
    std::vector<std::string> events;
};

// Units: 0 "main" with locals A (Цел16), Flag (Лог), array Arr of two Цел32 and a scope whose counter is I;
// 1 "sub".
inline std::vector<std::uint8_t> Units(std::uint32_t a, std::uint32_t flag, std::uint32_t arr, std::uint32_t counter) {
    std::vector<std::uint8_t> body;
    Append32(body, 2);
    Append32(body, 0);
    AppendString(body, "Main");
    Append32(body, 1); // scopes
    Append32(body, 0);
    Append32(body, counter);
    Append32(body, 1);
    AppendString(body, "I");
    Append32(body, counter);
    Append32(body, 2); // locals
    AppendString(body, "A");
    Append32(body, VT_I2);
    Append32(body, a);
    AppendString(body, "Flag");
    Append32(body, VT_BOOL);
    Append32(body, flag);
    Append32(body, 1); // arrays
    AppendString(body, "Arr");
    Append32(body, VT_I4);
    Append32(body, 2);
    Append32(body, arr);
    Append32(body, 1); // constants
    AppendString(body, "Limit");
    Append16(body, VT_BOOL);
    body.push_back(1);
    Append32(body, 1);
    AppendString(body, "Sub");
    for (int i = 0; i < 4; ++i) {
        Append32(body, 0);
    }
    return body;
}

class DebugWorkSpaceTest : public EngineFixture {
protected:
    // 0 a = 1; 1 a = a + a; 2 gosub 5; 3 flag = not flag; 4 end; 5 arr[i] = a (unit "sub"); 6 return.
    void SetUp() override {
        a_ = program_.AddWord(0);
        one_ = program_.AddWord(1);
        flag_ = program_.AddWord(0);
        arr_ = program_.AddWords(4);
        counter_ = program_.AddWord(1);
        slot_ = program_.AddWords(2);
        wide_ = program_.AddWords(2);
        program_.Emit(tic::MOV_I16_DD, {Op::Local(a_), Op::Local(one_)});
        program_.Emit(tic::ADD_I16, {Op::Local(a_), Op::Local(a_), Op::Local(a_)});
        program_.Gosub(5, slot_);
        program_.Emit(tic::NOT_B, {Op::Local(flag_), Op::Local(flag_)});
        program_.Emit(tic::END);
        program_.Emit(tic::CVT_I16_W32, {Op::Local(arr_ + 2), Op::Local(a_)});
        program_.Return(slot_);
        deb_.Point(0, 1, 10, {{SourceFile, 0, "Main.lg"}, {EnterScope, 0, ""}})
            .Point(1, 1, 11, {})
            .Point(2, 1, 12, {})
            .Point(5, 2, 20, {{EnterUnit, 1, ""}, {SourceFile, 0, "Sub.lg"}})
            .Point(6, 2, 21,
                   {{LeaveUnit, 0, ""},
                    {SourceFile, 0, "Main.lg"},
                    {EnterUnit, 9, ""},
                    {LeaveScope, 0, ""},
                    {LeaveScope, 0, ""}})
            .Point(3, 1, 13, {})
            .Section(2, Units(a_, flag_, arr_, counter_));
    }

    std::unique_ptr<interpreter::VLDebugWorkSpace> Make() {
        auto ws = std::make_unique<interpreter::VLDebugWorkSpace>(false, &serverDB_, &internal_, &globals_, &library_,
                                                                  &notify_);
        const std::string base = program_.Save(Path("main"));
        deb_.Write(base + ".deb");
        ws->LoadProgram(base, 4);
        ws->LoadDebugInfo(base);
        ws->LinkProgram();
        return ws;
    }

    // The program run to its end by runs passing points with no breakpoint leaves the data that its instructions
    // executed one by one leave.
    void ExpectAPassingRunLeavesTheDataOfTheInstructionsOneByOne() {
        auto ws = Make();
        ws->RestartAtFirstPosition();
        for (int run = 0; run < 10 && !ws->IsEnded(); ++run) {
            EXPECT_TRUE(ws->ExecuteToNextStop());
        }
        EXPECT_TRUE(ws->IsEnded());
        auto single = Load(program_, "single");
        single->Restart();
        for (int step = 0; step < 1000 && !single->IsEnded(); ++step) {
            single->ExecuteInstruction();
        }
        EXPECT_EQ(std::vector<std::uint8_t>(ws->LocalData(), ws->LocalData() + ws->LocalDataBytes()),
                  std::vector<std::uint8_t>(single->LocalData(), single->LocalData() + single->LocalDataBytes()));
    }

    static std::string Position(const interpreter::VLDebugWorkSpace& ws) {
        std::string file;
        std::uint32_t type = 0, number = 0;
        ws.GetCurrentPosition(file, type, number);
        return file + " " + std::to_string(type) + "," + std::to_string(number);
    }

    TestProgram program_;
    DebFile deb_;
    RecordingNotify notify_;
    std::uint32_t a_ = 0, one_ = 0, flag_ = 0, arr_ = 0, counter_ = 0, slot_ = 0, wide_ = 0;
};

class PassedCallsTest : public DebugWorkSpaceTest {
protected:
    struct Unit {
        std::uint32_t index;
        std::string name;
        std::vector<std::pair<std::uint32_t, std::string>> scopes; // scope index, counter name
    };
    struct Case {
        std::string name;
        std::function<void()> build;
    };

    void SetUp() override {
        program_ = TestProgram();
        deb_ = DebFile();
        value_ = program_.AddWord(0);
        one_ = program_.AddWord(1);
        zero_ = program_.AddWord(0);
        turns_ = program_.AddWord(3);
        flag_ = program_.AddWord(0);
        counters_.clear();
        for (const char* counter : {"i", "j", "k"}) {
            counters_[counter] = program_.AddWord(static_cast<std::int16_t>(100 + counters_.size()));
        }
        for (auto& slot : slots_) {
            slot = program_.AddWords(2);
        }
        shown_.clear();
    }

    void Move() { program_.Emit(tic::MOV_I16_DD, {Op::Local(value_), Op::Local(one_)}); }
    void Divide(std::uint32_t by) { program_.Emit(tic::DIV_I16, {Op::Local(value_), Op::Local(one_), Op::Local(by)}); }
    void Units(const std::vector<Unit>& units) {
        std::vector<std::uint8_t> body;
        Append32(body, static_cast<std::uint32_t>(units.size()));
        for (const Unit& unit : units) {
            Append32(body, unit.index);
            AppendString(body, unit.name);
            Append32(body, static_cast<std::uint32_t>(unit.scopes.size()));
            for (const auto& [index, counter] : unit.scopes) {
                Append32(body, index);
                Append32(body, counters_.at(counter));
                Append32(body, 1);
                AppendString(body, counter);
                Append32(body, counters_.at(counter));
            }
            for (int i = 0; i < 3; ++i) {
                Append32(body, 0);
            }
        }
        deb_.Section(2, body);
    }

    std::string State(interpreter::VLDebugWorkSpace& ws) {
        std::string state = Position(ws) + " depth " + std::to_string(ws.UnitDepth()) + " in " +
                            (ws.CurrentUnit() != nullptr ? ws.CurrentUnit()->name : "none") + " scopes " +
                            std::to_string(ws.ScopeDepth());
        for (const auto& [name, offset] : counters_) {
            com::Variant counter;
            if (ws.GetVariableValue(name, counter.Out()) == 1) {
                state += " " + name;
            }
        }
        for (const std::uint32_t word : shown_) {
            state += " " + std::to_string(Read<std::int16_t>(ws, word));
        }
        return state;
    }
    // What the debugger knows from the notices: the file and the position told last since the run began (a run may tell
    // again what the debugger knows), and the calls entered and whether the cycle ended since the last call.
    std::string Told() {
        int calls = 0;
        bool reset = false;
        for (const std::string& event : notify_.Take()) {
            if (event.starts_with("file ")) {
                toldFile_ = event.substr(5);
            } else if (event.starts_with("pos ")) {
                toldPosition_ = event.substr(4);
            } else if (event == "enter") {
                ++calls;
            } else if (event == "leave") {
                --calls;
            } else if (event == "reset") {
                reset = true;
            }
        }
        return " told file " + toldFile_ + " calls " + std::to_string(calls) + " pos " + toldPosition_ +
               (reset ? " reset" : "");
    }
    // The first point's notices: what the debugger knows when the run begins.
    void Restarted(interpreter::VLDebugWorkSpace& ws) {
        toldFile_ = toldPosition_ = "-";
        ws.RestartAtFirstPosition();
        Told();
    }
    std::string toldFile_, toldPosition_;

    // Each stop after a fault (with the position the fault is told at) and the end of the cycle.
    std::vector<std::string> Stepped() {
        auto ws = Make();
        Restarted(*ws);
        std::vector<std::string> stops;
        std::string told;
        while (!ws->IsEnded()) {
            const std::string before = Position(*ws);
            EXPECT_TRUE(ws->ExecuteToNextDebugPoint());
            if (ws->Faults().Take().has_value()) {
                stops.push_back("fault at " + before + ", " + State(*ws) + Told());
            } else if (ws->IsEnded()) {
                stops.push_back("end " + State(*ws) + Told());
            }
        }
        return stops;
    }
    std::vector<std::string> Passed() { return Passed(Make()); }
    // The program as built, stepped and then run passing points: the passing run must leave what stepping leaves, at
    // each of at least `stops` stops.
    void ExpectPassingLeavesWhatSteppingLeaves(std::size_t stops) {
        const std::vector<std::string> stepped = Stepped();
        EXPECT_GE(stepped.size(), stops) << ::testing::PrintToString(stepped);
        EXPECT_EQ(Passed(), stepped);
    }
    // Each case's program made afresh by `build` and checked as above: a case whose fault is `none` stops once (at the
    // end), the others at least twice.
    template <class Fault>
    void ExpectEachFaultCase(const std::vector<std::pair<std::string, Fault>>& cases,
                             const std::function<void(Fault)>& build, Fault none) {
        for (const auto& [name, fault] : cases) {
            SCOPED_TRACE(name);
            SetUp();
            build(fault);
            ExpectPassingLeavesWhatSteppingLeaves(fault == none ? 1U : 2U);
        }
    }
    // The main unit's loop of words 0 to 11 calling the function at word 12 from two places while `turns`, counted
    // down after the calls, stays above 0; a division by zero after the loop. The function follows.
    void EmitLoopCallingTwice() {
        TestProgram& p = program_;
        Move();
        Move();
        p.Gosub(12, slots_[0]);
        Move();
        p.Gosub(12, slots_[0]);
        Move();
        p.Emit(tic::SUB_I16, {Op::Local(turns_), Op::Local(turns_), Op::Local(one_)});
        p.Emit(tic::LT_I16, {Op::Local(flag_), Op::Local(turns_), Op::Local(zero_)});
        p.Jump(tic::JMPT_D, 10, {Op::Local(flag_)});
        p.Jump(tic::JMP, 1);
        Divide(zero_);
        p.Emit(tic::END);
    }
    std::vector<std::string> Passed(std::unique_ptr<interpreter::VLDebugWorkSpace> ws) {
        Restarted(*ws);
        std::vector<std::string> stops;
        while (!ws->IsEnded()) {
            std::string file;
            std::uint32_t type = 0, number = 0;
            ws->GetCurrentPosition(file, type, number);
            EXPECT_TRUE(ws->ExecuteToNextStop());
            if (ws->Faults().Take().has_value()) {
                ws->GetPassedPosition(file, type, number);
                stops.push_back("fault at " + file + " " + std::to_string(type) + "," + std::to_string(number) + ", " +
                                State(*ws) + Told());
            } else {
                EXPECT_TRUE(ws->IsEnded()) << State(*ws);
                stops.push_back("end " + State(*ws) + Told());
            }
        }
        return stops;
    }

    std::uint32_t value_ = 0, one_ = 0, zero_ = 0, turns_ = 0;
    std::map<std::string, std::uint32_t> counters_;
    // Data words whose values the state shows.
    std::vector<std::uint32_t> shown_;
    std::array<std::uint32_t, 3> slots_{};
};

} // namespace interpretertest
