// Execution in the controller: the session's start (Init, Restart), the run modes on the run timer, cycles,
// steps over, into and out of units, and the position reported after each.

#include "netprobe/CDebugger.h"
#include "netprobe/DebuggerTexts.h"

namespace netprobe {

namespace {

// In real-time mode the controller runs on its own, so the timer does not drive execution; its
// ticks go to PollRealTime, which asks for the state at this interval.
constexpr std::uint32_t RealTimePollMs = 1000;

// The element an instruction belongs to; (-1, -1) for a position without a record.
struct Element {
    // The default has to differ from (0, 0), which StepInstructions treats as an instruction of no
    // element and steps past.
    std::uint32_t type = ~0u;
    std::uint32_t number = ~0u;
    bool operator==(const Element&) const = default;
};

} // namespace

// Sends no command to the controller. With both times at zero, Run starts the timer with 0 for the
// step and cycle modes until other values are set.
HRESULT CDebugger::Init(VLTargetCode target) {
    target_ = target;
    stepTime_ = 0;
    cycleTime_ = 0;
    scopes_.ClearScopes();
    return debugInfos_.LoadDebugInfo(loadList_) ? S_OK : Fail(DebuggerTexts::InitFailed);
}

// Asks for zero instructions, where the stepping loops ask for one. Restart needs this before it
// runs to the first instruction, and RunCycle and StepInstructions need it whenever a cycle has
// ended.
bool CDebugger::InitCycle() {
    if (!CheckConnection()) {
        return false;
    }
    const std::optional<std::uint16_t> error = CommandError([](Client& client) { client.ExecuteInstructions(0, 0); });
    if (error) {
        NotifyText(ErrorText(*error));
    }
    return !error;
}

std::optional<ControllerPosition> CDebugger::GetCurrentPosition() {
    if (!CheckConnection()) {
        return std::nullopt;
    }
    ControllerPosition position;
    // The program must be read first, because the instruction is asked for that program. Both
    // reads share one command, so an error in either discards the whole position.
    const std::optional<std::uint16_t> error = CommandError([&](Client& client) {
        position.program = client.GetCurrentProgram();
        position.address = client.GetCurrentInstruction(position.program);
    });
    if (error) {
        NotifyText(ErrorText(*error));
        return std::nullopt;
    }
    return position;
}

// Adds a second message when the position cannot be read. A connection that fails the first check
// returns before that message.
std::optional<ControllerPosition> CDebugger::ScopePosition() {
    if (!CheckConnection()) {
        return std::nullopt;
    }
    std::optional<ControllerPosition> position = GetCurrentPosition();
    if (!position) {
        NotifyText(DebuggerTexts::CurrentInstructionFailedEnd);
    }
    return position;
}

// Returns false and sends nothing when the position has no source record. Restart and PollRealTime
// take that as a failure, while RunCycle and RunStep ignore it.
bool CDebugger::ReportPosition(const ControllerPosition& position) {
    const std::optional<SourcePosition> source = debugInfos_.GetSourcePosition(position.program, position.address);
    if (!source) {
        return false;
    }
    SendCurrentFile(source->file);
    SendCurrentPos(source->elemType, source->elemNum);
    return true;
}

bool CDebugger::ReportCurrentPosition() {
    const std::optional<ControllerPosition> position = GetCurrentPosition();
    return position && ReportPosition(*position);
}

// Catches nothing itself, so callers run it inside a try block or inside Operation.
CDebugger::Execution CDebugger::Execute(const std::function<netprotocol::StopPosition(Client&)>& command) {
    netprotocol::StopPosition stop;
    Command([&](Client& client) { stop = command(client); });
    return Execution{ControllerPosition{stop.progNum, stop.instrNum}, stop.breakpoint};
}

// Writes instruction only on success. When the controller already stands on the target no step is
// made and breakpoint keeps the value the caller passed in.
bool CDebugger::RunToFirstInstruction(std::uint16_t program, std::uint32_t& instruction, std::uint8_t& breakpoint) {
    if (!CheckConnection()) {
        return false;
    }
    const std::optional<std::uint32_t> first = debugInfos_.FirstInstruction(program);
    if (!first) {
        return false;
    }
    std::optional<ControllerPosition> position = GetCurrentPosition();
    if (!position) {
        return false;
    }
    try {
        // A breakpoint on the way does not end this loop. Each step overwrites the flag, so the
        // caller sees the one from the last step, the step that reached the target.
        while (*position != ControllerPosition{program, *first}) {
            const Execution step = Execute([](Client& client) { return client.ExecuteInstructions(0, 1); });
            position = step.position;
            breakpoint = step.breakpoint;
        }
    } catch (const ErrorMessage& error) {
        NotifyText(error.what());
        return false;
    }
    instruction = *first;
    return true;
}

HRESULT CDebugger::Restart() {
    std::uint32_t instruction = 0;
    // The order matters: the cycle is reset, then the controller steps to the first instruction of
    // program 0, then that place is reported. A breakpoint from the last step is kept in
    // restartBreakpoint_, where Run and OnRunTimer look for it.
    const bool restarted = InitCycle() && RunToFirstInstruction(0, instruction, restartBreakpoint_) &&
                           ReportPosition(ControllerPosition{0, instruction});
    return restarted ? S_OK : Fail(DebuggerTexts::RestartFailed);
}

HRESULT CDebugger::Run(RunMode mode) {
    switch (mode) {
    case RUN_BY_STEP:
    case RUN_BY_STEP_IN:
    case RUN_BY_CYCLE:
        // In these modes each timer tick advances the controller by one step or cycle, so the
        // programs must not be running by themselves.
        if (!StopPrograms()) {
            return Fail(DebuggerTexts::RunFailed);
        }
        runTimer_.Start(mode == RUN_BY_CYCLE ? cycleTime_ : stepTime_);
        runMode_ = static_cast<std::uint32_t>(mode);
        return S_OK;
    case RUN_IN_REAL_TIME:
        runTimer_.Start(RealTimePollMs);
        // With a breakpoint left over from Restart the programs are not started. The timer already
        // runs, and its first tick pauses the session and clears the flag, so the next Run starts
        // normally.
        if (restartBreakpoint_ != 0) {
            return S_OK;
        }
        if (!StartPrograms()) {
            return Fail(DebuggerTexts::RunFailed);
        }
        runMode_ = RUN_IN_REAL_TIME;
        scopes_.ClearScopes();
        return S_OK;
    }
    return S_OK;
}

// One tick does one unit of work for the current mode. A mode outside the four cases leaves
// succeeded false and so ends in a pause.
void CDebugger::OnRunTimer(std::uint32_t) {
    if (restartBreakpoint_ != 0) {
        PauseSession();
        restartBreakpoint_ = 0;
        return;
    }
    // Comparing this count after the work shows whether the tick tried to restore the connection.
    // If it goes from 3 to 4 and the controller is still away, the run ends locally; if it stays
    // at 3, PauseSession also sends the stop to the controller.
    const std::uint32_t restoresBefore = restoreAttempts_;
    bool succeeded = false;
    switch (runMode_) {
    case RUN_BY_STEP:
        succeeded = SUCCEEDED(RunStep(RUN_STEP));
        break;
    case RUN_BY_CYCLE:
        succeeded = SUCCEEDED(RunCycle());
        break;
    case RUN_IN_REAL_TIME:
        succeeded = PollRealTime();
        break;
    case RUN_BY_STEP_IN:
        succeeded = SUCCEEDED(RunStep(RUN_STEP_IN));
        break;
    }
    if (succeeded) {
        return;
    }
    if (restoreAttempts_ != restoresBefore && !connection_.IsConnected()) {
        // The controller was found away and could not be reached again in this tick: there is nothing to stop
        // there, and going to it once more would only tell the loss twice.
        runTimer_.Stop();
        runMode_ = NoRun;
        SendPause();
    } else {
        PauseSession();
    }
}

// The pause is announced even when Pause fails, since its result is not used here.
void CDebugger::PauseSession() {
    Pause();
    SendPause();
}

HRESULT CDebugger::Pause() {
    // The timer stops before the programs, so even a failed stop leaves no ticks behind. In that
    // case runMode_ keeps its old value.
    runTimer_.Stop();
    if (!StopPrograms()) {
        return Fail(DebuggerTexts::PauseFailed);
    }
    runMode_ = NoRun;
    return S_OK;
}

// For code inside a try block or Operation, where an exception ends the work. RunStep has neither
// around it and tests ShowJournal directly.
void CDebugger::ShowJournalOrRaise() {
    if (!ShowJournal(1)) {
        throw ErrorMessage(DebuggerTexts::JournalFailed);
    }
}

bool CDebugger::PollRealTime() {
    try {
        if (!CheckConnection()) {
            return false;
        }
        std::uint8_t status = 0;
        Command([&](Client& client) { status = client.GetProgramState(0); });
        // Status 1 keeps the polling going and just refreshes the journal and the position. A
        // position without a source record makes this return false, and OnRunTimer then pauses.
        if (status == 1) {
            ShowJournalOrRaise();
            return ReportCurrentPosition();
        }
        // Any other status ends real-time mode: the scopes move to the program where it stopped,
        // and the session is paused before the position is reported. Returning true afterwards
        // keeps OnRunTimer from pausing a second time.
        const std::optional<ControllerPosition> position = GetCurrentPosition();
        if (!position) {
            throw ErrorMessage(DebuggerTexts::CurrentInstructionFailed);
        }
        scopes_.SelectProgram(position->program);
        scopes_.ClearScopes();
        PauseSession();
        ReportPosition(*position);
        ShowJournalOrRaise();
        return true;
    } catch (const ErrorMessage& error) {
        NotifyText(error.what());
        return false;
    }
}

// A position without a record leaves the scopes as they are.
void CDebugger::ApplyScopesAt(const ControllerPosition& position) {
    if (const interpreter::DebugPoint* record = debugInfos_.FindInstruction(position.program, position.address)) {
        scopes_.ApplyScopeItems(*record);
    }
}

HRESULT CDebugger::RunCycle() {
    // This cycle replaces the stop remembered from Restart; if the flag stayed set, the next tick
    // would pause instead of running.
    restartBreakpoint_ = 0;
    return Operation(DebuggerTexts::RunCycleFailed, [&] {
        if (!CheckConnection() || !StopPrograms()) {
            return false;
        }
        Execution cycle = Execute([](Client& client) { return client.RunProgramCycle(0); });
        scopes_.ClearScopes();
        scopes_.SelectProgram(cycle.position.program);
        ApplyScopesAt(cycle.position);
        // A default position marks the end of the cycle. The next cycle is prepared at once and,
        // unless a breakpoint was hit, run up to its first instruction, whose address replaces the
        // one in cycle so that the report below shows the new start.
        if (cycle.position == ControllerPosition{}) {
            SendEndOfCycle();
            if (!InitCycle()) {
                throw ErrorMessage(DebuggerTexts::InitCycleFailed);
            }
            if (cycle.breakpoint == 0 && !RunToFirstInstruction(0, cycle.position.address, cycle.breakpoint)) {
                throw ErrorMessage(DebuggerTexts::EndCycleFailed);
            }
        }
        ReportPosition(cycle.position);
        // The flag can come from the cycle itself or from the run to the first instruction above.
        if (cycle.breakpoint != 0) {
            PauseSession();
        }
        ShowJournalOrRaise();
        return true;
    });
}

HRESULT CDebugger::RunStep(RunStepMode mode) {
    restartBreakpoint_ = 0;
    // Without anything to step through, a step of any mode becomes a whole cycle.
    if (debugInfos_.NothingToStep()) {
        if (SUCCEEDED(RunCycle()) && ShowJournal(1)) {
            return S_OK;
        }
        return Fail(DebuggerTexts::RunStepFailed);
    }
    bool succeeded = false;
    if (StopPrograms()) {
        // The step functions update this position in place, so the report below shows where the
        // step ended. An unknown mode moves nothing but still reports.
        if (std::optional<ControllerPosition> position = GetCurrentPosition()) {
            std::uint8_t breakpoint = 0;
            switch (mode) {
            case RUN_STEP:
                succeeded = StepOver(*position, breakpoint);
                break;
            case RUN_STEP_IN:
                succeeded = StepInstructions(*position, breakpoint, false, true);
                break;
            case RUN_STEP_OUT:
                succeeded = StepOut(*position, breakpoint);
                break;
            default:
                succeeded = true;
                break;
            }
            if (succeeded) {
                ReportPosition(*position);
            }
        }
    }
    return succeeded && ShowJournal(1) ? S_OK : Fail(DebuggerTexts::RunStepFailed);
}

// Executes instructions until one belongs to another element or a breakpoint is hit, and at least
// one in any case. The scope items of each recorded stop are applied on the way, which keeps the
// unit stack current for StepOver and StepOut. With overCalls a call runs as one step; ensure asks
// for the scopes to be made ready first.
bool CDebugger::StepInstructions(ControllerPosition& position, std::uint8_t& breakpoint, bool overCalls, bool ensure) {
    if (!CheckConnection() || (ensure && !scopes_.EnsureScopes())) {
        return false;
    }
    try {
        const ControllerPosition start = position;
        const interpreter::DebugPoint* record = debugInfos_.FindInstruction(position.program, position.address);
        const Element startElement = record ? Element{record->elemType, record->elemNum} : Element{};
        Element current = startElement;
        do {
            // At a call site the controller runs to the instruction after the call: a call at
            // address 41 runs until 42. The stops inside the called unit are then not seen here
            // and their scope items are not applied.
            const bool overCall = overCalls && record && ProgramDebugInfos::IsCallSite(*record);
            const ControllerPosition from = position;
            const Execution step = Execute([&](Client& client) {
                return overCall ? client.RunToInstruction(from.program, from.address + 1)
                                : client.ExecuteInstructions(0, 1);
            });
            position = step.position;
            breakpoint = step.breakpoint;
            if (position == ControllerPosition{}) {
                SendEndOfCycle();
                if (!InitCycle()) {
                    throw ErrorMessage(DebuggerTexts::InitCycleFailed);
                }
            }
            // An instruction without a record leaves current unchanged, so the loop goes on.
            // Starting in (2, 7), a stop without a record still counts as (2, 7). A start without
            // a record has (-1, -1) and steps until a recorded instruction is found.
            record = debugInfos_.FindInstruction(position.program, position.address);
            if (record) {
                current = Element{record->elemType, record->elemNum};
                scopes_.ApplyScopeItems(*record);
            }
        } while (current == startElement && breakpoint == 0);
        // Scopes belong to one program, so those collected before the switch are dropped.
        if (position.program != start.program) {
            scopes_.SelectProgram(position.program);
            scopes_.ClearScopes();
        }
        if (breakpoint != 0) {
            PauseSession();
        }
        // An instruction of no element: the step goes on to the next element, without rebuilding the scopes.
        if (current == Element{0, 0} && !StepInstructions(position, breakpoint, overCalls, false)) {
            throw ErrorMessage(DebuggerTexts::ProgramFailed);
        }
        return true;
    } catch (const ErrorMessage& error) {
        NotifyText(error.what());
        return false;
    }
}

// Repeats StepInstructions until the controller is back at the starting unit depth, or above it,
// and on another element. A breakpoint ends it early and still counts as success.
bool CDebugger::StepOver(ControllerPosition& position, std::uint8_t& breakpoint) {
    if (!scopes_.EnsureScopes()) {
        return false;
    }
    // The default position is the start of a cycle, so the step first moves to the first
    // instruction of program 0.
    if (position == ControllerPosition{} && !RunToFirstInstruction(0, position.address, breakpoint)) {
        Notify(DebuggerTexts::FirstStepFailed);
        return false;
    }
    const ControllerPosition origin = position;
    const std::size_t depth = scopes_.UnitStack().size();
    const std::optional<SourcePosition> startElement =
        debugInfos_.GetSourcePosition(position.program, position.address);
    // A start without a source position leaves nothing to compare with, so no step is made.
    if (!startElement) {
        return true;
    }
    for (;;) {
        if (!StepInstructions(position, breakpoint, true, true)) {
            return false;
        }
        // Still inside a unit entered during this step: with depth 2 at the start, a stack of 3
        // goes on and a stack of 2 is examined below.
        if (breakpoint == 0 && !scopes_.UnitStack().empty() && scopes_.UnitStack().size() > depth) {
            continue;
        }
        const std::optional<SourcePosition> element = debugInfos_.GetSourcePosition(position.program, position.address);
        if (breakpoint != 0 || !element) {
            return true;
        }
        // The same element at another address is not finished yet, as when the step passes from
        // (2, 7) through (0, 0) back into (2, 7). Returning to the exact origin does end the step;
        // otherwise a loop over a single element would keep it going.
        if (!(*element == *startElement && position != origin)) {
            return true;
        }
    }
}

bool CDebugger::StepOut(ControllerPosition& position, std::uint8_t& breakpoint) {
    if (!scopes_.EnsureScopes()) {
        return false;
    }
    const std::size_t depth = scopes_.UnitStack().size();
    // The empty check has to come before back(), which needs at least one entry.
    const bool inMainUnit =
        position.program == 0 && !scopes_.UnitStack().empty() && scopes_.UnitStack().back()->index == 0;
    // In the main unit one step over takes the place of leaving the unit.
    if (inMainUnit) {
        return StepOver(position, breakpoint) && breakpoint == 0 && scopes_.UnitStack().size() >= depth;
    }
    bool stepped = false;
    // Steps over until the stack is shallower than at the start: from depth 3 it stops at 2. A
    // breakpoint ends it sooner and is still a success.
    do {
        stepped = StepOver(position, breakpoint);
    } while (stepped && breakpoint == 0 && scopes_.UnitStack().size() >= depth);
    return stepped;
}

} // namespace netprobe
