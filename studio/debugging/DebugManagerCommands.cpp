// The debug manager's requests: each becomes one or a few calls on the debugger's interfaces, with the failure
// policy of its group (settings and loading close the debugger, run control and breakpoints only report, value
// access and enumeration stay silent).

#include "platform/com/Bstr.h"
#include "studio/debugging/CDebugManager.h"
#include "studio/shell/DebugCommands.h"
#include "studio/shell/DebugValueRequests.h"

namespace studio {

namespace {

// These texts go to OutputDebugText, each after the matching call has succeeded; a failed call
// prints none of them.
constexpr const char* SystemDbLoaded = "Загружена системная БД";
constexpr const char* ControllerRteSet = "Установлен режим инициализации контроллера";
constexpr const char* DebugModeStopping = "Установлен режим отладки - с остановкой контроллера";
constexpr const char* DebugModeRunning = "Установлен режим отладки - без остановки контроллера";
constexpr const char* DebuggerStarted = "Отладчик стартовал";
constexpr const char* BreakPointSet = "Установлена точка останова";
constexpr const char* BreakPointRemoved = "Удалена точка останова";
constexpr const char* BreakPointDisabled = "Отключена точка останова";
constexpr const char* AllBreakPointsRemoved = "Удалены все точки останова";
constexpr const char* AllBreakPointsDisabled = "Отключены все точки останова";

// An unchecked cast into the sender's own data: the message code must imply T. Answers are written
// through this reference, which is how the sender receives them.
template <class T> T& Payload(mediator::MediatorMessage& message) {
    return *static_cast<T*>(message.data);
}

com::Bstr Text(const char* value) {
    // A null pointer becomes an empty string, since the conversion is not given a null to read.
    return com::Bstr::FromUtf8(value != nullptr ? value : "");
}

com::Bstr Text(const std::string& value) {
    return com::Bstr::FromUtf8(value);
}

} // namespace

// Sorts each code into the member that carries it out. True means that the code belongs to the
// debug manager, even if the call behind it failed or no debugger exists; the outcome is in the
// payload. Whoever adds a code must list it both here and in the member it is sent to, because
// those members quietly ignore a code they do not know.
bool CDebugManager::OnMediatorMessage(mediator::MediatorMessage& message) {
    switch (message.code) {
    case DebugCommands::OpenControllerDb: {
        auto& request = Payload<ControllerDbRequest>(message);
        // Preset to 1 so that the database is opened also when no new debugger is wanted. If one
        // is wanted and cannot be made, its result goes back to the sender and the opening is
        // skipped.
        request.result = 1;
        if (request.create != 0) {
            request.result = CreateDebugger(1, 0);
        }
        if (request.result == 1) {
            request.result = OpenControllerDb(request.folder, request.address, request.port);
        }
        return true;
    }
    case DebugCommands::OpenServerDb: {
        auto& result = Payload<std::int32_t>(message);
        // The payload is the bare result: first that of creating the debugger and, if this is 1,
        // that of opening the database.
        result = CreateDebugger(1, 0);
        if (result == 1) {
            result = OpenServerDb();
        }
        return true;
    }
    case DebugCommands::ConnectController: {
        auto& request = Payload<ControllerConnectRequest>(message);
        // The controller is contacted only if the debugger was made; otherwise the sender gets the
        // result of the failed creation.
        request.result = CreateDebugger(request.debugging, 1);
        if (request.result == 1) {
            request.result = ConnectController(request.address, request.port);
        }
        return true;
    }
    case DebugCommands::LoadSystemDb:
    case DebugCommands::InitControllerRte:
    case DebugCommands::SetDebugMode:
    case DebugCommands::ClearProgramLoadList:
    case DebugCommands::AppendProgramToLoadList:
    case DebugCommands::ProgramListLoaded:
    case DebugCommands::LoadProgramList:
    case DebugCommands::Disconnect:
    case DebugCommands::SetRollingOutputMode:
        RunSettingsCommand(message);
        return true;
    case DebugCommands::CloseDebugger:
        CloseDebugger(Payload<std::int32_t>(message));
        return true;
    case DebugCommands::SetExchangeMode:
        SetExchangeMode(Payload<std::int32_t>(message));
        return true;
    case DebugCommands::Load:
    case DebugCommands::Restart:
    case DebugCommands::StepOver:
    case DebugCommands::StepInto:
    case DebugCommands::StepOut:
    case DebugCommands::RunCycle:
    case DebugCommands::Run:
    case DebugCommands::Pause:
    case DebugCommands::InsertBreakPoint:
    case DebugCommands::RemoveBreakPoint:
    case DebugCommands::RemoveAllBreakPoints:
    case DebugCommands::SetStepTime:
    case DebugCommands::SetCycleTime:
        RunControlCommand(message);
        return true;
    // The variable updater sends its reads and writes with these codes. They count as handled even
    // without a debugger, so the updater keeps this manager's address and does not broadcast
    // again.
    case DebugValueRequests::ReadDatabaseVariable:
    case DebugValueRequests::WriteDatabaseVariable:
    case DebugValueRequests::ReadInternalVariable:
    case DebugValueRequests::WriteInternalVariable:
    case DebugValueRequests::ReadVariableByName:
    case DebugValueRequests::WriteVariableByName:
    case DebugValueRequests::ReadArrayElement:
    case DebugValueRequests::WriteArrayElement:
        RunValueCommand(message);
        return true;
    case DebugCommands::InitLocalVarsEnum:
    case DebugCommands::InitGlobalVarsEnum:
    case DebugCommands::InitAutoVarsEnum:
    case DebugCommands::NextLocalVar:
    case DebugCommands::NextGlobalVar:
    case DebugCommands::NextAutoVar:
        RunEnumCommand(message);
        return true;
    default:
        return false;
    }
}

void CDebugManager::RunSettingsCommand(mediator::MediatorMessage& message) {
    // Results are zeroed in a switch of their own, ahead of the test of settings_. Without the
    // interface the sender then finds 0 instead of whatever its request held before.
    switch (message.code) {
    case DebugCommands::AppendProgramToLoadList:
        Payload<ProgramRequest>(message).result = 0;
        break;
    case DebugCommands::LoadSystemDb:
        Payload<SystemDbRequest>(message).result = 0;
        break;
    case DebugCommands::InitControllerRte:
        Payload<RteInitRequest>(message).result = 0;
        break;
    case DebugCommands::LoadProgramList:
        Payload<ProgramListLoad>(message).result = 0;
        break;
    default:
        break;
    }
    if (!settings_) {
        return;
    }
    switch (message.code) {
    case DebugCommands::LoadSystemDb: {
        auto& request = Payload<SystemDbRequest>(message);
        // The temporary Bstr lives until the end of the full expression, so the string stays valid
        // during the call; a pointer from Get kept in a variable beyond that would dangle. A
        // failure needs no branch here, because result was zeroed above.
        if (Closing(settings_->LoadSystemDb(Text(request.folder).Get()))) {
            request.result = 1;
            OutputDebugText(SystemDbLoaded);
        }
        break;
    }
    case DebugCommands::InitControllerRte: {
        auto& request = Payload<RteInitRequest>(message);
        if (Closing(settings_->InitControllerRte(request.mode))) {
            request.result = 1;
            OutputDebugText(ControllerRteSet);
        }
        break;
    }
    case DebugCommands::SetDebugMode: {
        const std::uint8_t mode = Payload<std::uint8_t>(message);
        // Only modes 1 and 2 have a text. Another mode is still passed to the debugger, and if
        // accepted it goes without a message.
        if (Closing(settings_->SetDebugMode(mode)) && (mode == 1 || mode == 2)) {
            OutputDebugText(mode == 1 ? DebugModeStopping : DebugModeRunning);
        }
        break;
    }
    case DebugCommands::ClearProgramLoadList:
        Closing(settings_->ClearProgramLoadList());
        break;
    case DebugCommands::AppendProgramToLoadList: {
        auto& request = Payload<ProgramRequest>(message);
        request.result = Closing(settings_->AppendProgramToLoadList(Text(request.file).Get())) ? 1 : 0;
        break;
    }
    case DebugCommands::ProgramListLoaded:
        // The interface gets the address of the sender's own integer, which must therefore exist
        // for the whole call.
        Closing(settings_->ProgramListLoaded(&Payload<std::int32_t>(message)));
        break;
    case DebugCommands::LoadProgramList: {
        auto& request = Payload<ProgramListLoad>(message);
        // reload and start are passed through as they came; the HRESULT is reduced to 1 or 0 for
        // the sender.
        request.result = Closing(settings_->LoadProgramList(request.reload, request.start)) ? 1 : 0;
        break;
    }
    case DebugCommands::Disconnect:
        Closing(settings_->Disconnect());
        break;
    case DebugCommands::SetRollingOutputMode:
        // The one settings call outside Closing: its failure neither closes the debugger nor
        // reaches the sender.
        settings_->SetRollingOutputMode(Payload<std::uint8_t>(message));
        break;
    default:
        break;
    }
}

// Loading, restarting, stepping, a single cycle and pausing first end a free run that may be going
// on, so that it does not continue beside the new command. Step and cycle times and breakpoints
// leave it alone. Without the interface a command that has an answer gives 0.
void CDebugManager::RunControlCommand(mediator::MediatorMessage& message) {
    // Turns an HRESULT into the 1 or 0 a sender expects, with a failure passing through Reporting
    // on the way.
    const auto result = [this](HRESULT hr) { return Reporting(hr) ? 1 : 0; };
    switch (message.code) {
    case DebugCommands::Load: {
        EndFreeRun();
        auto& request = Payload<ProgramRequest>(message);
        // The conditional covers the whole && expression: without a debugger neither Load nor
        // Closing is reached and the result is 0. The other commands of this member go through
        // Reporting instead.
        request.result = debugger_ && Closing(debugger_->Load(Text(request.file).Get())) ? 1 : 0;
        break;
    }
    case DebugCommands::Restart: {
        EndFreeRun();
        auto& answer = Payload<std::int32_t>(message);
        answer = debugger_ ? result(debugger_->Restart()) : 0;
        if (answer == 1) {
            OutputDebugText(DebuggerStarted);
        }
        break;
    }
    case DebugCommands::StepOver:
    case DebugCommands::StepInto:
    case DebugCommands::StepOut: {
        EndFreeRun();
        // The step mode is the distance from StepOver, so StepOver itself gives 0. The three codes
        // have to stay in the order of the RunStepMode values; a code inserted between them would
        // shift the mode.
        const auto mode = static_cast<RunStepMode>(message.code - DebugCommands::StepOver);
        Payload<std::int32_t>(message) = debugger_ ? result(debugger_->RunStep(mode)) : 0;
        break;
    }
    case DebugCommands::RunCycle:
        EndFreeRun();
        Payload<std::int32_t>(message) = debugger_ ? result(debugger_->RunCycle()) : 0;
        break;
    case DebugCommands::Run: {
        auto& request = Payload<RunRequest>(message);
        // Tested before StartFreeRun, so no free run is begun that nothing would drive.
        if (!debugger_) {
            request.result = 0;
            break;
        }
        // The run's first operation happens inside the call: its events are posted already.
        StartFreeRun(message.sender, request.cycles);
        request.result = result(debugger_->Run(static_cast<RunMode>(request.mode)));
        // The free run was started ahead of the call and has to be taken back when the debugger
        // refuses to run.
        if (request.result == 0) {
            EndFreeRun();
        }
        break;
    }
    case DebugCommands::Pause:
        // Ends the free run even when there is no debugger. Pause writes no answer into its
        // payload; a failure is only reported.
        EndFreeRun();
        if (debugger_) {
            Reporting(debugger_->Pause());
        }
        break;
    case DebugCommands::SetStepTime:
        if (debugger_) {
            // The time comes signed and leaves unsigned, so the sender has to keep it from being
            // negative: -1 would be passed on as 4294967295.
            Reporting(debugger_->SetStepTime(static_cast<ULONG>(Payload<std::int32_t>(message))));
        }
        break;
    case DebugCommands::SetCycleTime:
        if (debugger_) {
            Reporting(debugger_->SetCycleTime(static_cast<ULONG>(Payload<std::int32_t>(message))));
        }
        break;
    case DebugCommands::InsertBreakPoint: {
        auto& request = Payload<BreakPointRequest>(message);
        // For an insertion flag is the answer: 1 when the debugger took the point, 0 on failure or
        // without the interface.
        request.flag =
            breakPoints_
                ? result(breakPoints_->InsertBreakPoint(Text(request.file).Get(), request.type, request.number))
                : 0;
        if (request.flag == 1) {
            OutputDebugText(BreakPointSet);
        }
        break;
    }
    case DebugCommands::RemoveBreakPoint: {
        // Disabling removes too: the debugger forgets the point and the editor keeps it.
        const auto& request = Payload<BreakPointRequest>(message);
        if (breakPoints_ &&
            Reporting(breakPoints_->RemoveBreakPoint(Text(request.file).Get(), request.type, request.number))) {
            // For a removal flag is input and selects nothing but the message: nonzero for a
            // removed point, 0 for a disabled one. The call to the debugger is the same for both.
            OutputDebugText(request.flag != 0 ? BreakPointRemoved : BreakPointDisabled);
        }
        break;
    }
    case DebugCommands::RemoveAllBreakPoints:
        // Here too the payload integer merely chooses between the two texts. It is not changed, so
        // the sender gets no answer.
        if (breakPoints_ && Reporting(breakPoints_->RemoveAllBreakPoints())) {
            OutputDebugText(Payload<std::int32_t>(message) != 0 ? AllBreakPointsRemoved : AllBreakPointsDisabled);
        }
        break;
    default:
        break;
    }
}

// Passes each request to the variables interface and drops the HRESULT, so a failure is neither
// reported nor told to the sender. A sender recognises a failed read only by the value, and should
// therefore send the request with an empty one, as the variable updater does.
void CDebugManager::RunValueCommand(mediator::MediatorMessage& message) {
    using namespace DebugValueRequests;
    switch (message.code) {
    case ReadDatabaseVariable: {
        auto& request = Payload<DatabaseValueRequest>(message);
        // Out is called here before variables_ is tested, while the other reads call it only with
        // the interface present; whatever it does to the old value happens here in both cases.
        VARIANT* value = request.value.Out();
        if (variables_) {
            variables_->GetSystemVariableValue(request.type, request.number, request.attribute, value);
        }
        break;
    }
    case WriteDatabaseVariable: {
        const auto& request = Payload<DatabaseValueRequest>(message);
        if (variables_) {
            // The write gets the value through Get, and the request goes on owning it. This holds
            // for the other writes as well.
            variables_->SetSystemVariableValue(request.type, request.number, request.attribute, request.value.Get());
        }
        break;
    }
    case ReadInternalVariable: {
        auto& request = Payload<InternalValueRequest>(message);
        if (variables_) {
            variables_->GetInternalVariableValue(request.type, request.number, request.value.Out());
        }
        break;
    }
    case WriteInternalVariable: {
        const auto& request = Payload<InternalValueRequest>(message);
        if (variables_) {
            variables_->SetInternalVariableValue(request.type, request.number, request.value.Get());
        }
        break;
    }
    case ReadVariableByName: {
        auto& request = Payload<VariableValueRequest>(message);
        if (variables_) {
            // The name is converted to a Bstr for the length of the call, and the answer lands
            // directly in the sender's request.
            variables_->GetVariableValue(Text(request.name).Get(), request.value.Out());
        }
        break;
    }
    case WriteVariableByName: {
        const auto& request = Payload<VariableValueRequest>(message);
        if (variables_) {
            variables_->SetVariableValue(Text(request.name).Get(), request.value.Get());
        }
        break;
    }
    case ReadArrayElement: {
        auto& request = Payload<ArrayValueRequest>(message);
        if (variables_) {
            // Takes a finished index: one given by a variable has been resolved by the updater
            // before the request is sent.
            variables_->GetArrayValue(Text(request.name).Get(), request.index, request.value.Out());
        }
        break;
    }
    case WriteArrayElement: {
        const auto& request = Payload<ArrayValueRequest>(message);
        if (variables_) {
            variables_->SetArrayValue(Text(request.name).Get(), request.index, request.value.Get());
        }
        break;
    }
    default:
        break;
    }
}

// An enumeration is begun with one of the Init codes and continued with the Next code of the same
// kind until found comes back 0. The position is kept by the interface, not by the request, so the
// same request can be sent again and again.
void CDebugManager::RunEnumCommand(mediator::MediatorMessage& message) {
    switch (message.code) {
    case DebugCommands::InitLocalVarsEnum:
        Payload<std::int32_t>(message) = variables_ && SUCCEEDED(variables_->InitLocalVarsEnum()) ? 1 : 0;
        return;
    case DebugCommands::InitGlobalVarsEnum:
        Payload<std::int32_t>(message) = variables_ && SUCCEEDED(variables_->InitGlobalVarsEnum()) ? 1 : 0;
        return;
    case DebugCommands::InitAutoVarsEnum:
        Payload<std::int32_t>(message) = variables_ && SUCCEEDED(variables_->InitAutoVarsEnum()) ? 1 : 0;
        return;
    default:
        // Init codes have returned by now. This matters because their payload is a plain integer,
        // while the cast below expects a VarEnumRequest.
        break;
    }
    auto& request = Payload<VarEnumRequest>(message);
    // Cleared before anything can fail, so a request used again does not show the previous
    // variable when the list has ended or no interface is there.
    request.name.clear();
    request.found = 0;
    if (!variables_) {
        return;
    }
    com::Bstr name;
    // Both start on the side of failure: a call that succeeds without setting done counts as the
    // end, not as a variable with an empty name.
    LONG done = 1;
    HRESULT result = E_FAIL;
    if (message.code == DebugCommands::NextLocalVar) {
        result = variables_->GetNextLocalVar(name.Out(), &done);
    } else if (message.code == DebugCommands::NextGlobalVar) {
        result = variables_->GetNextGlobalVar(name.Out(), &done);
    } else {
        // The last branch stands for NextAutoVar, the one code left of those OnMediatorMessage
        // sends here. A further Next code would end up in it too.
        result = variables_->GetNextAutoVar(name.Out(), &done);
    }
    // Success alone is not enough, because SUCCEEDED also accepts codes such as S_FALSE; a name
    // counts only when done is 0.
    if (SUCCEEDED(result) && done == 0) {
        request.name = name.ToUtf8();
        request.found = 1;
    }
}

} // namespace studio
