// Run control: the run modes on the timer, the single operations, the step procedures, the passage from one
// program to the next and the exchange with the system database around each operation.

#include "common/Logs.h"
#include "common/PrintfText.h"
#include "probe/CVLDebugger.h"
#include "probe/DebuggerLog.h"
#include "probe/DebuggerMessages.h"

namespace probe {

namespace Messages = DebuggerMessages;

namespace {

// Holds the flag set for a run to the end of the cycle, however the run ends.
class PassingPoints {
public:
    explicit PassingPoints(bool& flag) : flag_(flag) { flag_ = true; }
    ~PassingPoints() { flag_ = false; }
    PassingPoints(const PassingPoints&) = delete;
    PassingPoints& operator=(const PassingPoints&) = delete;

private:
    bool& flag_;
};

} // namespace

template <class Operation> bool CVLDebugger::Exchanged(Operation operation) {
    failure_.clear();
    const bool begun = BeginExchange();
    internalDB_->UpdateTimers();
    if (!begun) {
        return false;
    }
    {
        const auto lock = ControllerLock();
        operation();
    }
    EndExchange();
    return !Failed();
}

HRESULT CVLDebugger::Run(RunMode mode) {
    if (!restarted_) {
        return ReportFailure(Messages::NotRestarted);
    }
    paused_ = false;
    runMode_ = mode;
    justStarted_ = true;
    OnTimer(0);
    return S_OK;
}

HRESULT CVLDebugger::Pause() {
    paused_ = true;
    OnTick();
    return S_OK;
}

HRESULT CVLDebugger::RunCycle() {
    if (!restarted_) {
        return ReportFailure(Messages::NotRestarted);
    }
    stepFlag_ = false;
    programCallPending_ = false;
    const bool ok = Exchanged([&] { RunToCycleEnd(); });
    FirePosition();
    return ok ? S_OK : ReportFailure(failure_);
}

HRESULT CVLDebugger::RunStep(RunStepMode mode) {
    if (!restarted_) {
        return ReportFailure(Messages::NotRestarted);
    }
    stepFlag_ = true;
    programCallPending_ = false;
    const bool ok = Exchanged([&] {
        switch (mode) {
        case RUN_STEP:
            StepOver();
            break;
        case RUN_STEP_IN:
            StepInto();
            break;
        case RUN_STEP_OUT:
            StepOut();
            break;
        default:
            break;
        }
    });
    FirePosition();
    return ok ? S_OK : ReportFailure(failure_);
}

HRESULT CVLDebugger::SetStepTime(ULONG time) {
    stepTime_ = time;
    return S_OK;
}

HRESULT CVLDebugger::SetCycleTime(ULONG time) {
    cycleTime_ = time;
    return S_OK;
}

// Nothing thrown may reach the message loop that delivers the ticks: a tick that fails pauses.
void CVLDebugger::OnTimer(std::uint32_t) {
    try {
        OnTick();
    } catch (...) {
        timer_.Stop();
        paused_ = true;
        FireSetPause();
    }
}

void CVLDebugger::OnTick() {
    timer_.Stop();
    if (paused_) {
        return;
    }
    if (justStarted_) {
        justStarted_ = false;
    } else if (IsAtBreakpoint()) {
        Pause();
    }
    bool ok = false;
    if (!paused_) {
        switch (runMode_) {
        case RUN_BY_STEP:
            stepFlag_ = true;
            ok = Exchanged([&] { StepOver(); });
            break;
        case RUN_BY_STEP_IN:
            stepFlag_ = true;
            ok = Exchanged([&] { StepInto(); });
            break;
        case RUN_BY_CYCLE:
            stepFlag_ = false;
            ok = Exchanged([&] { RunToCycleEnd(); });
            break;
        default:
            break;
        }
        if (IsAtBreakpoint()) {
            Pause();
        }
    }
    if (!ok) {
        Pause();
    }
    FirePosition();
    if (paused_) {
        FireSetPause();
        return;
    }
    timer_.Start(runMode_ == RUN_BY_CYCLE ? cycleTime_ : stepTime_);
}

bool CVLDebugger::IsAtBreakpoint() {
    const interpreter::VLDebugWorkSpace* program = CurrentOrNull();
    return program != nullptr && program->CurrentBreakPointState() != 0;
}

void CVLDebugger::Fail(const std::string& text) {
    if (failure_.empty()) {
        failure_ = text;
    }
}

// A program that throws, or runs the step limit out without reaching a debug point, would make every further
// step fail the same way: it stops the operation instead, and the client is told which program it is.
void CVLDebugger::RestartProgram(interpreter::VLDebugWorkSpace& program, bool endOfCycle) {
    try {
        program.RestartAtFirstPosition(endOfCycle);
    } catch (...) {
        LogCurrentError();
        Fail(common::PrintfText(Messages::ExecutionStuck, program.GetName().c_str()));
    }
    ReportFault(program);
}

// The program has gone on with a defined result after a fault; whoever debugs it must learn that a value is bogus,
// with the position whose code met the fault.
void CVLDebugger::ReportFault(interpreter::VLDebugWorkSpace& program) {
    const auto fault = program.Faults().Take();
    if (!fault) {
        return;
    }
    std::string file;
    std::uint32_t elemType = 0, elemNum = 0;
    program.GetCurrentPosition(file, elemType, elemNum);
    ReportFaultAt(*fault, file, elemType, elemNum);
}

void CVLDebugger::ReportFaultAt(const interpreter::RuntimeFaults::Fault& fault, const std::string& file,
                                std::uint32_t elemType, std::uint32_t elemNum) {
    if (!toldFaults_.emplace(file, elemType, elemNum, fault.kind).second) {
        return;
    }
    const std::string text = common::PrintfText(Messages::RuntimeFault, file.c_str(), elemType, elemNum,
                                                interpreter::RuntimeFaults::Text(fault.kind));
    common::WriteDebuggerLog(text);
    FireSendNotify(text);
}

void CVLDebugger::ExecuteToNextPosition() {
    elemType_ = elemNum_ = 0;
    while (!Current().IsEnded() && elemType_ == 0 && elemNum_ == 0) {
        interpreter::VLDebugWorkSpace& program = Current();
        std::uint32_t elemType = 0, elemNum = 0;
        program.GetCurrentPosition(positionFile_, elemType, elemNum);
        bool reached = false;
        try {
            reached = passingPoints_ ? program.ExecuteToNextStop() : program.ExecuteToNextDebugPoint();
        } catch (...) {
            LogCurrentError();
        }
        if (const auto fault = program.Faults().Take()) {
            program.GetPassedPosition(positionFile_, elemType, elemNum);
            ReportFaultAt(*fault, positionFile_, elemType, elemNum);
        }
        if (!reached) {
            TakePositionOf(Current());
            Fail(common::PrintfText(Messages::ExecutionStuck, Current().GetName().c_str()));
            return;
        }
        if (programCallPending_) {
            programCallPending_ = false;
            current_ = calledProgram_;
            programDepth_ = ++callDepth_;
            RestartProgram(Current());
            TakePositionOf(Current());
        }
    }
}

// A line of one file is another place than the same line of another: a step from a procedure's line returns to the
// caller's line of the same number.
CVLDebugger::Position CVLDebugger::Here() const {
    return {currentFile_, elemType_, elemNum_};
}

void CVLDebugger::TakePositionOf(interpreter::VLDebugWorkSpace& program) {
    program.GetCurrentPosition(currentFile_, elemType_, elemNum_);
}

// The end of a cycle of the programs: the built-in functions start again from selector 0.
void CVLDebugger::EndCycle() {
    cycleEnded_ = true;
    toldFaults_.clear();
    FireEndOfCycle();
}

bool CVLDebugger::AdvanceProgram() {
    cycleEnded_ = false;
    if (!Current().IsEnded()) {
        return false;
    }
    if (IsControllerMode()) {
        if (current_ != 0) {
            current_ = 0;
            TakePositionOf(Current());
            --callDepth_;
            programDepth_ = 0;
            if (elemType_ == 0 && elemNum_ == 0) {
                ExecuteToNextPosition();
            }
            if (!Current().IsEnded()) {
                return false;
            }
            EndCycle();
        } else {
            EndCycle();
            SetStateSelector(0);
        }
        RestartProgram(Current(), true);
        CompleteCycle();
        return true;
    }
    if (++current_ >= programs_.size()) {
        SetStateSelector(0);
        current_ = 0;
        EndCycle();
    }
    RestartProgram(Current(), true);
    if (cycleEnded_) {
        CompleteCycle();
    }
    return true;
}

void CVLDebugger::CompleteCycle() {
    if (controllerCycle_) {
        controllerCycle_->ProcessCycle();
    }
}

void CVLDebugger::StepOver() {
    const std::int32_t depth = callDepth_;
    const Position position = Here();
    bool ended = AdvanceProgram();
    while (!ended && !Failed() && Here() == position) {
        ExecuteToNextPosition();
        ended = AdvanceProgram();
        while (callDepth_ > depth && !ended && !Failed() && !IsAtBreakpoint()) {
            ExecuteToNextPosition();
            ended = AdvanceProgram();
        }
    }
}

// Restart has put the current program at its first position already: a step goes on from wherever the steps
// before it left the program, never from the start again.
void CVLDebugger::StepInto() {
    const Position position = Here();
    bool ended = AdvanceProgram();
    while (!ended && !Failed() && Here() == position) {
        ExecuteToNextPosition();
        ended = AdvanceProgram();
    }
}

void CVLDebugger::StepOut() {
    if (callDepth_ == 0) {
        StepOver();
        return;
    }
    const std::int32_t depth = callDepth_;
    bool ended = AdvanceProgram();
    while (!ended && !Failed() && callDepth_ >= depth && !IsAtBreakpoint()) {
        ExecuteToNextPosition();
        ended = AdvanceProgram();
    }
}

void CVLDebugger::RunToCycleEnd() {
    const PassingPoints passing(passingPoints_);
    bool ended = AdvanceProgram();
    while (!ended && !Failed()) {
        ExecuteToNextPosition();
        ended = AdvanceProgram();
        if (IsAtBreakpoint()) {
            break;
        }
    }
}

bool CVLDebugger::ExchangeDue() const {
    switch (exchangeMode_) {
    case EXCHANGEEVERYSTEP:
        return stepFlag_ || cycleEnded_;
    case EXCHANGEEVERYCYCLE:
        return cycleEnded_;
    default:
        return false;
    }
}

bool CVLDebugger::BeginExchange() {
    if (!ExchangeDue()) {
        return true;
    }
    try {
        if (IsControllerMode()) {
            if (controllerDB_) {
                controllerDB_->Refresh(0);
            }
        } else if (serverDB_) {
            serverDB_->Refresh();
            snapshot_.reset();
            snapshot_ = std::make_unique<common::VLServerDB>(*serverDB_);
            snapshot_->Refresh();
        }
    } catch (const common::VLServerTable::Error&) {
        Fail(Messages::ServerNotRunning);
        return false;
    } catch (const std::exception&) {
        Fail(Messages::UnknownError);
        return false;
    }
    cycleEnded_ = false;
    return true;
}

bool CVLDebugger::EndExchange() {
    if (!ExchangeDue()) {
        return true;
    }
    try {
        if (IsControllerMode()) {
            // A folder that cannot be written still serves to debug against: the records stay in memory.
            if (controllerDB_) {
                controllerDB_->Save();
            }
        } else if (serverDB_) {
            serverDB_->Commit(cycleEnded_ ? 1 : 0, snapshot_.get());
        }
    } catch (const common::VLServerTable::Error&) {
        snapshot_.reset();
        Fail(Messages::ServerNotRunning);
        return false;
    } catch (const std::exception&) {
        snapshot_.reset();
        Fail(Messages::UnknownError);
        return false;
    }
    snapshot_.reset();
    return true;
}

} // namespace probe
