/*
 * Runs a debugging session: starts, resumes, steps and stops it, sends breakpoints and shows the
 * place the debugger reports. Commands leave as mediator messages; whoever handles the opening
 * broadcast is remembered in debugManager_ and gets later commands directly. Events come back
 * through OnMediatorMessage, which updates the current file, the position, the cycle count or the
 * pause. A start translates, opens the session and loads programs before it restarts and runs
 * them. running_ ties the two directions together: commands set it, a pause clears it, and it
 * decides whether a place is shown at once or later.
 */
#include "studio/project/ProjectDebugSession.h"

#include "common/RtsCode.h"
#include "studio/project/CProjectManager.h"
#include "studio/project/ForLoopVisits.h"
#include "studio/shell/DebugCommands.h"
#include "studio/shell/DocumentKind.h"
#include "studio/shell/VariableUpdaterRequests.h"
#include "studio/shell/documents/CProgramDoc.h"
#include "studio/shell/mediator/Mediator.h"

namespace studio {

namespace {

using mediator::MediatorMessage;

constexpr std::int32_t ForLoopKind = 308;
constexpr std::uint32_t WatchPaneRefresh = 0x40000001;
constexpr std::uint32_t AutoPaneRefresh = 0x60000001;
constexpr std::uint32_t WatchPaneStoreNames = 0x40000004;
constexpr std::uint32_t WatchPaneSave = 0x40000003;
// The debug modes that end a session on the controller: its programs left stopped, or running again.
constexpr std::uint8_t EndStopped = 3;
constexpr std::uint8_t EndRunning = 4;
// The database server of this computer, which a debugger uses where no SCADA system is installed.
constexpr const char* StandaloneDbAddress = "127.0.0.1";
constexpr std::int32_t StandaloneDbPort = 4000;

common::RtsCode TargetKind(const CProjectManager& manager) {
    return common::RtsCodeOf(manager.GetTargetCode().m_rts);
}

bool IsStationTarget(const CProjectManager& manager) {
    const common::RtsCode kind = TargetKind(manager);
    return kind == common::StationRts || kind == common::OldStationRts;
}

} // namespace

ProjectDebugSession::ProjectDebugSession(CProjectManager& manager, ProjectOutput& output, DebugSessionServices services,
                                         mediator::Mediator& mediator)
    : manager_(manager), output_(output), services_(std::move(services)) {
    mediator.Subscribe(*this);
}

bool ProjectDebugSession::IsDebugging() const {
    return manager_.IsDebugging();
}

void ProjectDebugSession::SetDebugging(bool debugging) {
    manager_.SetDebugging(debugging);
}

// Sends without an address and tells whether anyone handled the message. With remember set, the
// handler's address replaces debugManager_; a message nobody handled leaves the old address in
// place.
bool ProjectDebugSession::Broadcast(std::uint32_t code, void* data, bool remember) {
    MediatorMessage message(code, data, MediatorMessage::BroadcastRequest);
    Send(message);
    if (remember && message.handled != 0)
        debugManager_ = message.sender;
    return message.handled != 0;
}

// Falls back to a broadcast until an opening message has given an address, so callers need not
// know whether a session was ever opened.
bool ProjectDebugSession::SendToDebugManager(std::uint32_t code, void* data) {
    if (debugManager_ == mediator::Address{})
        return Broadcast(code, data, false);
    MediatorMessage message(debugManager_, code, data, MediatorMessage::AddressedRequest);
    Send(message);
    return message.handled != 0;
}

void ProjectDebugSession::EnableValueEditing(bool enable) {
    if (services_.enableValueEditing)
        services_.enableValueEditing(enable);
}

void ProjectDebugSession::CommandsChanged() {
    if (services_.commandsChanged)
        services_.commandsChanged();
}

void ProjectDebugSession::RefreshDebugViews(bool redrawDiagram, bool forcePanes) {
    if (!IsDebugging())
        return;
    std::int32_t force = forcePanes ? 1 : 0;
    Broadcast(WatchPaneRefresh, &force, false);
    Broadcast(AutoPaneRefresh, &force, false);
    if (services_.refreshActiveDiagram)
        services_.refreshActiveDiagram(redrawDiagram);
}

// Opens the database through the debugger and resets the counters. result starts at 0 and only a
// handler can raise it, so with no debugger listening the start fails.
bool ProjectDebugSession::StartLocalDebug() {
    output_.ClearOutput(ProjectOutput::Journal);
    std::int32_t result = 0;
    if (IsStationTarget(manager_)) {
        Broadcast(DebugCommands::OpenServerDb, &result, true);
    } else {
        const std::string folder = manager_.GetDbFolder();
        const auto [address, port] = DatabaseAddress();
        ControllerDbRequest request{1, folder.c_str(), address.c_str(), port, 0};
        Broadcast(DebugCommands::OpenControllerDb, &request, true);
        result = request.result;
    }
    if (result == 0)
        return false;
    StartCounting();
    running_ = false;
    currentFile_.clear();
    return true;
}

std::pair<std::string, std::int32_t> ProjectDebugSession::DatabaseAddress() const {
    if (manager_.GetEnvironment().standalone)
        return {StandaloneDbAddress, StandaloneDbPort};
    return {manager_.Values().ip, manager_.Values().port};
}

void ProjectDebugSession::StartCounting() {
    const ProjectValues& values = manager_.Values();
    std::int32_t stepTime = values.stepTime;
    std::int32_t cycleTime = values.cycleTime;
    SendToDebugManager(DebugCommands::SetStepTime, &stepTime);
    SendToDebugManager(DebugCommands::SetCycleTime, &cycleTime);
    cyclesDone_ = 0;
    if (services_.showCycleCounter)
        services_.showCycleCounter(0, values.cycleCount);
    if (services_.showTimes)
        services_.showTimes(values.stepTime, values.cycleTime);
}

bool ProjectDebugSession::SendLoadProgram(const std::string& program) {
    const std::string path = manager_.GetProjectFolder() + "/" + program;
    ProgramRequest request{path.c_str(), 0};
    Broadcast(DebugCommands::Load, &request, false);
    return request.result != 0;
}

bool ProjectDebugSession::SendBreakpoint(const std::string& fileName, const BreakpointEntry& entry, bool insert,
                                         std::int32_t flag) {
    BreakPointRequest request{fileName.c_str(), entry.line != 0 ? entry.line : entry.elementType,
                              entry.line != 0 ? 0 : entry.elementNumber, flag};
    SendToDebugManager(insert ? DebugCommands::InsertBreakPoint : DebugCommands::RemoveBreakPoint, &request);
    return !insert || request.flag != 0;
}

// Sends the enabled breakpoints of all files. An open document has the last word and first
// overwrites the stored list; a file that is not open uses the list stored in the model. Refused
// ones are shown disabled in the open document.
void ProjectDebugSession::SendAllBreakpoints() {
    for (const auto& entry : manager_.GetModel().GetFiles()) {
        if (entry->document != nullptr) {
            entry->document->PublishBreakpoints();
            entry->breakpoints = entry->document->GetBreakpoints();
        }
        std::vector<BreakpointEntry> refused;
        for (const BreakpointEntry& breakpoint : entry->breakpoints) {
            if (breakpoint.state != 0 && !SendBreakpoint(entry->name, breakpoint, true, 0))
                refused.push_back(breakpoint);
        }
        if (!refused.empty() && entry->document != nullptr) {
            std::vector<BreakpointEntry> shown = entry->breakpoints;
            for (BreakpointEntry& breakpoint : shown) {
                for (const BreakpointEntry& failed : refused) {
                    if (breakpoint == failed)
                        breakpoint.state = 0;
                }
            }
            entry->document->SetBreakpoints(shown);
        }
    }
}

void ProjectDebugSession::PrepareDocuments() {
    for (const auto& entry : manager_.GetModel().GetFiles()) {
        // Cleared for files that are not open as well, since one may be opened later in the
        // session and must then start counting its loops from nothing.
        entry->reachedLoops.clear();
        if (entry->document == nullptr)
            continue;
        if (entry->document->GetFrameState().documentKind == TextDocument) {
            entry->document->SetReadOnly(true);
        } else {
            entry->document->LinkDataArrays();
            entry->document->MarkFunctionsInLoops();
        }
    }
}

void ProjectDebugSession::ReleaseDocuments() {
    for (const auto& entry : manager_.GetModel().GetFiles()) {
        if (entry->document == nullptr)
            continue;
        entry->document->ClearPosition();
        entry->document->ClearOnlineValues();
        if (entry->document->GetFrameState().documentKind == TextDocument)
            entry->document->SetReadOnly(false);
    }
}

// Sends Run according to handMode; manual mode sends nothing and succeeds. Real time gives 2,
// otherwise a set stepMode gives 3 and a cleared one 1. The last field is the number of cycles
// still to run: with cycleCount 10 and cyclesDone_ 4 it is 6, and it is 0 when cycleCountMode is
// off.
bool ProjectDebugSession::RunByMode() {
    const std::int32_t mode = manager_.Values().handMode;
    if (mode == DebugModes::Manual)
        return true;
    const ProjectValues& values = manager_.Values();
    RunRequest request{mode == DebugModes::RealTime ? 2 : (values.stepMode != 0 ? 3 : 1), 0,
                       values.cycleCountMode != 0 ? values.cycleCount - cyclesDone_ : 0};
    SendToDebugManager(DebugCommands::Run, &request);
    return request.result != 0;
}

void ProjectDebugSession::CloseDebugger(std::int32_t exit) {
    SendToDebugManager(DebugCommands::CloseDebugger, &exit);
}

// Starts a session for one program: translate, open, load, send breakpoints, restart, and run if
// autoStart is set. Within a session it only resumes by mode and answers true whatever RunByMode
// says.
bool ProjectDebugSession::LoadProgram(const std::string& program) {
    if (program.empty())
        return false;
    if (IsDebugging()) {
        RunByMode();
        return true;
    }
    if (!TranslateForSession(program))
        return false;
    valueRefresh_ = false;
    if (!StartDebugSession(program) || !SendLoadProgram(program))
        return false;
    output_.OutputText(ProjectOutput::Debugging, "Загрузка программы выполнена.");
    SendAllBreakpoints();
    PrepareDocuments();
    std::int32_t restarted = 0;
    SendToDebugManager(DebugCommands::Restart, &restarted);
    running_ = false;
    if (manager_.Values().autoStart != 0) {
        if (!RunByMode()) {
            CloseDebugger(1);
            ReleaseDocuments();
            EnableValueEditing(true);
            return false;
        }
        running_ = manager_.Values().handMode != DebugModes::Manual;
    }
    SetDebugging(true);
    EnableValueEditing(!running_);
    valueRefresh_ = false;
    // Comes after SetDebugging(true), because the refresh does nothing outside a session.
    RefreshDebugViews(false, true);
    if (services_.setDebugToolbars)
        services_.setDebugToolbars(true);
    return true;
}

// Starts a session for all program units of the project. Unlike LoadProgram it sets the debugging
// state before Restart, so events that arrive during the restart and the run already find a
// session.
bool ProjectDebugSession::RunProject() {
    if (IsDebugging())
        return true;
    if (!TranslateForSession({}))
        return false;
    valueRefresh_ = false;
    if (!StartDebugSession({}))
        return false;
    for (const auto& unit : manager_.GetModel().GetUnits()) {
        if (unit->frameState.unitKind == FrameState::Program && !SendLoadProgram(unit->name)) {
            CloseDebugger(1);
            return false;
        }
    }
    output_.OutputText(ProjectOutput::Debugging, "Загрузка программ выполнена.");
    PrepareDocuments();
    SetDebugging(true);
    std::int32_t restarted = 0;
    SendToDebugManager(DebugCommands::Restart, &restarted);
    SendAllBreakpoints();
    running_ = false;
    if (manager_.Values().autoStart != 0) {
        if (!RunByMode()) {
            SetDebugging(false);
            CloseDebugger(1);
            ReleaseDocuments();
            EnableValueEditing(true);
            return false;
        }
        // The Paused event clears notPaused_, and it may arrive inside RunByMode. Without this
        // check running_ would turn true after the program has already stopped at a breakpoint.
        // StopDebug sets the flag again.
        running_ = manager_.Values().handMode != DebugModes::Manual && notPaused_;
    }
    EnableValueEditing(!running_);
    if (services_.setDebugToolbars)
        services_.setDebugToolbars(true);
    RefreshDebugViews(false, true);
    return true;
}

// Resumes the session in progress, or starts one for the active document. Resuming does nothing
// while the program runs or once the cycle limit is reached.
bool ProjectDebugSession::RunProgram() {
    if (IsDebugging()) {
        const ProjectValues& values = manager_.Values();
        if ((values.cycleCountMode != 0 && cyclesDone_ >= values.cycleCount) || running_)
            return true;
        // A pause the debugger reports while it starts (a breakpoint at its first step) clears running again; in
        // manual mode nothing runs.
        running_ = values.handMode != DebugModes::Manual;
        if (!RunByMode()) {
            running_ = false;
            return false;
        }
        // A stop at a breakpoint reported while the run started leaves the values editable.
        EnableValueEditing(!running_);
        RefreshDebugViews(true, false);
        CommandsChanged();
        return true;
    }
    CProgramDoc* document = services_.activeDocument ? services_.activeDocument() : nullptr;
    if (document == nullptr)
        return false;
    valueRefresh_ = true;
    std::int32_t show = 0;
    Broadcast(VariableUpdaterRequests::RefreshAll, &show, false);
    const FrameState& state = document->GetFrameState();
    if (state.documentKind != FbdDocument || state.unitKind != FrameState::Program)
        return false;
    return LoadProgram(document->GetName());
}

// Unlocks the values even without a session. running_ drops only if the debugger handled Pause, so
// an unanswered request leaves the state as it was.
bool ProjectDebugSession::PauseDebug() {
    EnableValueEditing(true);
    if (!IsDebugging())
        return false;
    if (running_ && SendToDebugManager(DebugCommands::Pause, nullptr))
        running_ = false;
    CommandsChanged();
    return true;
}

// Pauses first, then sends the controller its final mode while the debugger is still open. Once
// the debugging state is cleared, a place still waiting for ShowPendingPlace is dropped. Calling
// it without a session answers true and changes nothing.
bool ProjectDebugSession::StopDebug() {
    if (!IsDebugging())
        return true;
    PauseDebug();
    Broadcast(VariableUpdaterRequests::ClearAll, nullptr, false);
    if (IsRemoteController()) {
        std::uint8_t mode = manager_.Values().debugContrStop != 0 ? EndStopped : EndRunning;
        SendToDebugManager(DebugCommands::SetDebugMode, &mode);
    }
    CloseDebugger(1);
    SetDebugging(false);
    Broadcast(WatchPaneStoreNames, nullptr, false);
    Broadcast(WatchPaneSave, nullptr, false);
    ReleaseDocuments();
    if (services_.setDebugToolbars)
        services_.setDebugToolbars(false);
    notPaused_ = true;
    running_ = false;
    CommandsChanged();
    return true;
}

bool ProjectDebugSession::Step(std::uint32_t code) {
    if (!IsDebugging() || running_)
        return false;
    std::int32_t result = 0;
    SendToDebugManager(code, &result);
    return result != 0;
}

void ProjectDebugSession::ToggleBreakpoint() {
    CProgramDoc* document = services_.activeDocument ? services_.activeDocument() : nullptr;
    if (document == nullptr)
        return;
    document->ToggleBreakpoint();
    const std::vector<BreakpointEntry> changes = document->GetBreakpointChanges();
    document->PublishBreakpoints();
    if (!IsDebugging())
        return;
    std::vector<BreakpointEntry> shown = document->GetBreakpoints();
    bool refused = false;
    for (const BreakpointEntry& change : changes) {
        const bool set = change.state != 0;
        // Only an insertion can be refused, as SendBreakpoint answers true for removals. The flag
        // is 1 for a removal here and 0 in DisableBreakpoints, the same split RemoveAllBreakpoints
        // sends for removing and disabling.
        if (SendBreakpoint(document->GetFileName(), change, set, set ? 0 : 1))
            continue;
        // The debugger has no such place: the diagram drops the mark, a text keeps it disabled.
        refused = true;
        std::erase(shown, change);
        if (document->GetFrameState().documentKind == TextDocument) {
            BreakpointEntry disabled = change;
            disabled.state = 0;
            shown.push_back(disabled);
        }
    }
    if (refused)
        document->SetBreakpoints(shown);
}

void ProjectDebugSession::DisableBreakpoints() {
    CProgramDoc* document = services_.activeDocument ? services_.activeDocument() : nullptr;
    if (document == nullptr)
        return;
    document->DisableBreakpoints();
    const std::vector<BreakpointEntry> changes = document->GetBreakpointChanges();
    document->PublishBreakpoints();
    if (IsDebugging()) {
        for (const BreakpointEntry& change : changes)
            SendBreakpoint(document->GetFileName(), change, false, 0);
    }
}

void ProjectDebugSession::RemoveAllBreakpoints(bool remove) {
    for (const auto& entry : manager_.GetModel().GetFiles()) {
        if (entry->document == nullptr)
            continue;
        if (remove)
            entry->document->RemoveAllBreakpoints();
        else
            entry->document->DisableAllBreakpoints();
        entry->document->PublishBreakpoints();
    }
    if (IsDebugging()) {
        std::int32_t flag = remove ? 1 : 0;
        SendToDebugManager(DebugCommands::RemoveAllBreakPoints, &flag);
    }
}

// Folds two settings into one number: 0 without writing, 1 for writing after each step, 2 for
// writing otherwise. afterEachStep_ counts only while writeToDb_ is set: with writing off it gives
// 0 either way. Outside a session nothing is sent and the fields just keep the choice.
void ProjectDebugSession::SendExchangeMode() {
    std::int32_t mode = !writeToDb_ ? 0 : (afterEachStep_ ? 1 : 2);
    if (IsDebugging())
        SendToDebugManager(DebugCommands::SetExchangeMode, &mode);
}

void ProjectDebugSession::SetWriteToDb(bool write) {
    writeToDb_ = write;
    SendExchangeMode();
}

void ProjectDebugSession::SetExchangeAfterStep(bool afterStep) {
    afterEachStep_ = afterStep;
    SendExchangeMode();
}

void ProjectDebugSession::SetRollingOutputMode(std::uint8_t mode) {
    rollingOutputMode_ = mode;
    Broadcast(DebugCommands::SetRollingOutputMode, &mode, false);
    CommandsChanged();
}

bool ProjectDebugSession::OnCurrentFile(const std::string& fileName) {
    // Stored first, because OnCurrentPosition and the deferred display look the file up by
    // currentFile_. A file that is not in the project ends the session.
    currentFile_ = fileName;
    if (manager_.GetModel().GetFileEntry(fileName) == nullptr) {
        output_.OutputText(ProjectOutput::Debugging,
                           "Файл '" + fileName + "' отсутствует в текущем проекте. Отладка будет завершена.");
        StopDebug();
        running_ = false;
        return true;
    }
    if (IsRunningFreely())
        ShowPlaceLater();
    else
        OpenCurrentFile();
    return true;
}

bool ProjectDebugSession::OnCurrentPosition(std::int32_t type, std::int32_t number) {
    position_ = {type, number};
    ProjectFileEntry* entry = manager_.GetModel().GetFileEntry(currentFile_);
    CProgramDoc* document = entry != nullptr ? entry->document : nullptr;
    // Counted at once, even when the display is put off: while running, several positions may fall
    // into one display, and loop visits counted there would be lost.
    if (document != nullptr && type == ForLoopKind && document->GetFrameState().documentKind == FbdDocument) {
        if (const std::optional<LoopCounter> loop = document->GetLoopCounter(number))
            document->SetLoopCounter(number, CountLoopVisit(entry->reachedLoops, number, *loop));
    }
    if (IsRunningFreely())
        ShowPlaceLater();
    else
        ShowPosition();
    return true;
}

// Without a later service nothing can be put off, so a reported place is shown at once, running or
// not.
bool ProjectDebugSession::IsRunningFreely() const {
    return running_ && services_.later;
}

// Lets one queued call stand for any number of reports: if three positions arrive before it runs,
// only the last is shown, since ShowPendingPlace reads currentFile_ and position_ when it runs.
// The callback captures this, so the session object has to outlive the queue.
void ProjectDebugSession::ShowPlaceLater() {
    if (placePending_)
        return;
    placePending_ = true;
    services_.later([this] { ShowPendingPlace(); });
}

// Reached from the queue and directly from the Paused event. Whichever comes first clears the
// flag, and a queued call that comes second finds nothing to do.
void ProjectDebugSession::ShowPendingPlace() {
    if (!placePending_)
        return;
    placePending_ = false;
    if (!IsDebugging())
        return;
    OpenCurrentFile();
    ShowPosition();
}

void ProjectDebugSession::OpenCurrentFile() {
    const std::int32_t mode = manager_.Values().handMode;
    // With debugStopRunCursor set, automatic and real-time modes do not open files as the program
    // moves through them; other modes still do.
    if (IsDebugging() && manager_.Values().debugStopRunCursor != 0 &&
        (mode == DebugModes::Automatic || mode == DebugModes::RealTime))
        return;
    if (services_.openDocument)
        services_.openDocument(currentFile_);
}

void ProjectDebugSession::ShowPosition() {
    const ProjectFileEntry* entry = manager_.GetModel().GetFileEntry(currentFile_);
    if (entry == nullptr || entry->document == nullptr)
        return;
    CProgramDoc& document = *entry->document;
    // The values first: showing the mark paints the diagram, which then shows the values of the place it marks.
    valueRefresh_ = true;
    RefreshDebugViews(false, false);
    valueRefresh_ = false;
    const bool scroll = manager_.Values().debugStopRunCursor == 0;
    if (document.GetFrameState().documentKind == FbdDocument)
        document.ShowPosition(position_.type, position_.number, scroll);
    else if (position_.type != 0)
        document.ShowLinePosition(position_.type - 1, scroll);
}

void ProjectDebugSession::OnEndOfCycle() {
    ++cyclesDone_;
    const ProjectValues& values = manager_.Values();
    if (services_.showCycleCounter)
        services_.showCycleCounter(cyclesDone_, values.cycleCount);
    // The counter goes back to 0 before the pause, so the next run gets the full number again.
    // With cycleCount 5, the fifth cycle brings 5 >= 5, the count becomes 0, and RunByMode later
    // asks for 5 - 0 cycles.
    if (values.cycleCountMode != 0 && cyclesDone_ >= values.cycleCount) {
        cyclesDone_ = 0;
        PauseDebug();
    }
    // Loop visits are counted per cycle, so the counters shown start over here; a file in which no
    // loop was reached is left alone.
    for (const auto& entry : manager_.GetModel().GetFiles()) {
        if (entry->document != nullptr && !entry->reachedLoops.empty())
            entry->document->ResetLoopCounters(entry->reachedLoops);
    }
}

// message.code decides what data points to: a C string that must not be null for CurrentFile, a
// PositionEvent for CurrentPosition. True marks an event as handled; unknown codes answer false.
bool ProjectDebugSession::OnMediatorMessage(mediator::MediatorMessage& message) {
    switch (message.code) {
    case DebugEvents::CurrentFile:
        return OnCurrentFile(static_cast<const char*>(message.data));
    case DebugEvents::CurrentPosition: {
        const auto& position = *static_cast<const PositionEvent*>(message.data);
        return OnCurrentPosition(position.type, position.number);
    }
    case DebugEvents::EndOfCycle:
        OnEndOfCycle();
        return true;
    case DebugEvents::Paused:
        notPaused_ = false;
        PauseDebug();
        // Where the program stopped (a breakpoint) is shown now, not when the view would next follow a run.
        ShowPendingPlace();
        return true;
    case DebugEvents::ControllerRefused:
        // The debugger asks from inside a call of its own, which the session ends only once it has returned.
        if (services_.later)
            services_.later([this] { StopDebug(); });
        else
            StopDebug();
        return true;
    default:
        return false;
    }
}

} // namespace studio
