// The session's controller side: programming the controller, and bringing its programs up to date before a
// session on it.

#include "common/RtsCode.h"
#include "studio/project/CProjectManager.h"
#include "studio/project/ControllerPrograms.h"
#include "studio/project/ProjectDebugSession.h"
#include "studio/project/ProjectTexts.h"
#include "studio/shell/DebugCommands.h"
#include "studio/shell/WindowsFormat.h"

#include <algorithm>

namespace studio {

namespace {

constexpr std::uint8_t ControllerRunning = 2;
constexpr std::uint8_t ControllerStopped = 1;
constexpr std::uint8_t RteInitAnew = 1;
constexpr std::uint8_t RteRestart = 2;

// Lists program names in model order; markedOnly keeps those whose loadToStationBase is not 0. It
// reads the model as it stands, which is why RebuildUnits(1) runs before a list that is to be
// loaded.
std::vector<std::string> ProgramUnits(const CProjectManager& manager, bool markedOnly) {
    std::vector<std::string> programs;
    for (const auto& unit : manager.GetModel().GetUnits()) {
        if (unit->frameState.unitKind == FrameState::Program && (!markedOnly || unit->loadToStationBase != 0))
            programs.push_back(unit->name);
    }
    return programs;
}

} // namespace

// Both conditions count: with debugRemote set but a station target, the session still goes the
// local way.
bool ProjectDebugSession::IsRemoteController() const {
    const common::RtsCode kind = common::RtsCodeOf(manager_.GetTargetCode().m_rts);
    return manager_.Values().debugRemote != 0 && (kind == common::ControllerRts || kind == common::OldControllerRts);
}

// Without an ask service the answer is no, so whatever needs consent does not happen.
bool ProjectDebugSession::Ask(const std::string& question) const {
    return services_.ask && services_.ask(question);
}

// Comes before the load messages: the broadcast remembers who handled it, and SendToDebugManager
// then writes to that address. The result starts at 0, so a connection request nobody handles
// counts as failed.
bool ProjectDebugSession::ConnectController(std::int32_t debugging) {
    const ProjectValues& values = manager_.Values();
    ControllerConnectRequest request{values.ipController.c_str(), values.portController, debugging, 0};
    Broadcast(DebugCommands::ConnectController, &request, true);
    return request.result != 0;
}

// Clears the list first, so a second call replaces the programs of the first. It stops at the
// first refused program and leaves those before it in the list.
bool ProjectDebugSession::FillLoadList(const std::vector<std::string>& programs) {
    SendToDebugManager(DebugCommands::ClearProgramLoadList, nullptr);
    for (const std::string& program : programs) {
        const std::string file = controller_programs::CodeFile(manager_, program);
        ProgramRequest request{file.c_str(), 0};
        SendToDebugManager(DebugCommands::AppendProgramToLoadList, &request);
        if (request.result == 0)
            return false;
    }
    return true;
}

// Asks for a channel path until the folder holds channel data, then loads it. Saying no, closing
// the path editor or having no editor answers true: nothing is loaded, yet the step counts as
// done. After a yes the inner loop reopens the editor without asking again, so a path without data
// leads straight back to it.
bool ProjectDebugSession::LoadControllerDb() {
    while (!controller_programs::HasChannelData(manager_.GetDbFolder())) {
        const std::string& path = manager_.Values().dbPath;
        const std::string question = path.empty() ? std::string(project_texts::NoControllerDbPath)
                                                  : FormatWindowsText(project_texts::NoControllerDb, path);
        if (!Ask(question) || !services_.editChannelPath)
            return true;
        do {
            if (!services_.editChannelPath())
                return true;
        } while (!controller_programs::HasChannelData(manager_.GetDbFolder()));
    }
    const std::string folder = manager_.GetDbFolder();
    SystemDbRequest request{folder.c_str(), 0};
    SendToDebugManager(DebugCommands::LoadSystemDb, &request);
    return request.result != 0;
}

bool ProjectDebugSession::InitControllerRte() {
    RteInitRequest request{manager_.Values().debugInitEnvOnRun != 0 ? RteInitAnew : RteRestart, 0};
    SendToDebugManager(DebugCommands::InitControllerRte, &request);
    return request.result != 0;
}

// Takes the programming dialog's choices, stores them even when all are off, then connects, loads
// and closes. Each loading step runs only while done is true, and CloseDebugger goes out after a
// failure too.
void ProjectDebugSession::ProgramController() {
    if (IsDebugging())
        return;
    manager_.GetModel().RebuildUnits(1);
    const ProjectValues& values = manager_.Values();
    ControllerProgrammingChoice choice{values.contrAutoProgUpdate, values.controllerDbUpdate, values.contrRunEnvInit};
    if (!services_.programmingDialog || !services_.programmingDialog(choice))
        return;
    manager_.SetContrAutoProgUpdate(choice.programs);
    manager_.SetControllerDbUpdate(choice.database);
    manager_.SetContrRunEnvInit(choice.runtime);
    if (choice.programs == 0 && choice.database == 0 && choice.runtime == 0)
        return;
    const std::vector<std::string> marked = ProgramUnits(manager_, true);
    // One outdated program is enough to have the whole project translated; unmarked programs are
    // not looked at.
    const bool stale = choice.programs != 0 && std::ranges::any_of(marked, [this](const std::string& program) {
                           return controller_programs::IsTranslationNeeded(manager_, program);
                       });
    if (stale && services_.translateProject && !services_.translateProject())
        return;
    bool done = ConnectController(0);
    if (done && choice.programs != 0) {
        done = FillLoadList(marked);
        // Stays 0 unless the debugger reports that the list is loaded already; then the load is
        // skipped and the output says so for each program.
        std::int32_t loaded = 0;
        if (done)
            SendToDebugManager(DebugCommands::ProgramListLoaded, &loaded);
        if (done && loaded == 0) {
            // 1 when no database load follows this one, 0 when it does; the same value fills both
            // fields, so programs without a database send {1, 1, 0}.
            const std::int32_t alone = choice.database != 0 ? 0 : 1;
            ProgramListLoad request{alone, alone, 0};
            SendToDebugManager(DebugCommands::LoadProgramList, &request);
            done = request.result != 0;
        }
        if (done) {
            for (const std::string& program : marked)
                output_.OutputText(
                    ProjectOutput::Debugging,
                    FormatWindowsText(loaded == 0 ? project_texts::ProgramLoaded : project_texts::ProgramAlreadyLoaded,
                                      program));
        }
    }
    if (done && choice.database != 0) {
        done = LoadControllerDb();
    } else if (done && choice.runtime != 0) {
        done = InitControllerRte();
    }
    if (done)
        SendToDebugManager(DebugCommands::Disconnect, nullptr);
    CloseDebugger(0);
    if (!done)
        output_.OutputText(ProjectOutput::Debugging, project_texts::ProgrammingFailed);
}

// Connects, brings the programs up to date and opens the database; an empty name stands for all
// program units. For a target that is no controller it answers true without connecting.
bool ProjectDebugSession::UpdateControllerPrograms(const std::string& program) {
    output_.ClearOutput(ProjectOutput::Journal);
    SendExchangeMode();
    const common::RtsCode kind = common::RtsCodeOf(manager_.GetTargetCode().m_rts);
    if (kind != common::ControllerRts && kind != common::OldControllerRts)
        return true;
    const ProjectValues& values = manager_.Values();
    // The limit is checked only for a whole project with automatic updating, and a count equal to
    // it still passes.
    if (program.empty() && values.debugAutoProgUpdate != 0 &&
        ProgramUnits(manager_, false).size() > static_cast<std::size_t>(controller_programs::OldControllerLimit)) {
        if (services_.warn)
            services_.warn(project_texts::TooManyPrograms);
        return false;
    }
    if (!ConnectController(1))
        return false;
    if (values.debugContrStop == 0) {
        std::uint8_t mode = ControllerRunning;
        SendToDebugManager(DebugCommands::SetDebugMode, &mode);
        SendToDebugManager(DebugCommands::Pause, nullptr);
    }
    manager_.GetModel().RebuildUnits(1);
    std::vector<std::string> programs = program.empty() ? ProgramUnits(manager_, false) : std::vector{program};
    if (!FillLoadList(programs)) {
        CloseDebugger(1);
        return false;
    }
    std::int32_t loaded = 0;
    SendToDebugManager(DebugCommands::ProgramListLoaded, &loaded);
    // The load is skipped only if the list is loaded already and debugContrStop is set; outside
    // real-time mode the user must agree first. Every other combination goes through the load
    // below.
    if (loaded != 0 && values.debugContrStop != 0) {
        if (values.handMode != DebugModes::RealTime) {
            if (!Ask(project_texts::ProgramsRunning)) {
                CloseDebugger(1);
                return false;
            }
            EnableValueEditing(true);
        }
    } else {
        if (values.debugAutoProgUpdate == 0) {
            if (!Ask(project_texts::ProgramsDiffer)) {
                CloseDebugger(1);
                return false;
            }
            EnableValueEditing(true);
            // No service, a cancelled choice and an empty one all end the session here. A real
            // choice refills the list, replacing the one sent for the comparison.
            const std::optional<std::vector<std::string>> chosen =
                services_.chooseProgramsToUpdate ? services_.chooseProgramsToUpdate(program) : std::nullopt;
            if (!chosen || chosen->empty() || !FillLoadList(*chosen)) {
                output_.OutputText(ProjectOutput::Debugging, project_texts::NoProgramsToDebug);
                CloseDebugger(1);
                return false;
            }
        }
        ProgramListLoad request{1, 0, 0};
        SendToDebugManager(DebugCommands::LoadProgramList, &request);
        if (request.result == 0)
            return false;
    }
    SendToDebugManager(DebugCommands::Pause, nullptr);
    if (values.debugContrStop != 0) {
        std::uint8_t mode = ControllerStopped;
        SendToDebugManager(DebugCommands::SetDebugMode, &mode);
    }
    const std::string folder = manager_.GetDbFolder();
    const auto [address, port] = DatabaseAddress();
    ControllerDbRequest database{0, folder.c_str(), address.c_str(), port, 0};
    SendToDebugManager(DebugCommands::OpenControllerDb, &database);
    if (database.result == 0)
        return false;
    if (!InitControllerRte())
        return false;
    // The breakpoints and the restart follow once the programs are loaded into the session, as for a local one.
    StartCounting();
    currentFile_.clear();
    running_ = values.handMode != DebugModes::Manual;
    return true;
}

// Local sessions always translate; a remote one skips it when the target is unchanged and no
// translation is needed. An empty name means the whole project, and a missing translate service
// counts as success.
bool ProjectDebugSession::TranslateForSession(const std::string& program) {
    const bool controller = IsRemoteController();
    if (controller && !manager_.IsTargetChanged() && !controller_programs::IsTranslationNeeded(manager_, program))
        return true;
    if (program.empty() ? (services_.translateProject && !services_.translateProject())
                        : (services_.translateFile && !services_.translateFile(program)))
        return false;
    // Cleared only after a successful translation, so a failed one is tried again at the next
    // start.
    if (controller)
        manager_.ClearTargetChanged();
    return true;
}

bool ProjectDebugSession::StartDebugSession(const std::string& program) {
    return IsRemoteController() ? UpdateControllerPrograms(program) : StartLocalDebug();
}

} // namespace studio
