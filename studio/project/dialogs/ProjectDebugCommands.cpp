/*
 * Binds a debugging session to the IDE's windows and commands. The constructor fills a set of
 * callbacks over the project manager, the main frame and the translation commands, builds the
 * session from them, and then registers a handler and a state function for each debug command.
 * Handlers act on the session or change a project setting; the state functions read the session
 * and the project afresh at each query, so nothing has to be refreshed when a setting changes. The
 * session has to exist before the registration, because the handlers keep a reference to it.
 */
#include "studio/project/dialogs/ProjectDebugCommands.h"

#include "common/RtsCode.h"
#include "platform/ui/MessageService.h"
#include "studio/project/ProjectTexts.h"
#include "studio/project/dialogs/CDlgContrProgramUpdate.h"
#include "studio/project/dialogs/CDlgContrProgramming.h"
#include "studio/project/dialogs/OutputWindowAdapter.h"
#include "studio/project/dialogs/ProjectCommands.h"
#include "studio/project/views/CIdeProjectManager.h"
#include "studio/shell/CMainFrame.h"
#include "studio/shell/CommandIds.h"
#include "studio/shell/DebugCommands.h"
#include "studio/shell/DebuggingWing.h"
#include "studio/shell/mediator/Mediator.h"

#include <QTimer>

namespace studio {

namespace {

using ui::CommandState;

// How often the editors and views follow a program that runs on its own: each refresh reads values on the debugger
// thread, which would otherwise wait with the next cycle until they are read.
constexpr int FollowIntervalMs = 100;

} // namespace

// The callbacks hold references to the project manager, the frame and the translation commands, so
// all three must outlive the session built here.
ProjectDebugCommands::ProjectDebugCommands(CIdeProjectManager& ide, CMainFrame& frame, ProjectCommands& translation)
    : ide_(ide), output_(std::make_unique<OutputWindowAdapter>(*frame.GetOutputComponent())) {
    DebugSessionServices services;
    // The variable control setting is read at the moment of the call, so a change made after
    // construction applies to the next translation.
    services.translateFile = [&ide, &translation](const std::string& program) {
        return translation.TranslateFile(program, ide.GetProject().Values().variableControl);
    };
    services.translateProject = [&ide, &translation] {
        return translation.TranslateProject(ide.GetProject().Values().variableControl);
    };
    services.openDocument = [&ide](const std::string& fileName) {
        return ide.OpenDocument(fileName, ide.GetModel().GetFileFrameState(fileName), true);
    };
    services.activeDocument = [&ide] { return ide.GetActiveProgramDoc(); };
    // The commands are updated after the toolbar mode has changed, so that the items of the newly
    // chosen mode get their states too.
    services.setDebugToolbars = [&frame](bool debugging) {
        frame.SetToolbarMode(debugging ? CMainFrame::DebugMode : CMainFrame::EditMode);
        frame.UpdateCommands();
    };
    services.commandsChanged = [&frame] { frame.UpdateCommands(); };
    services.showCycleCounter = [&frame](int done, int total) { frame.ShowCycleCounterCombo(done, total); };
    services.showTimes = [&frame](int stepTime, int cycleTime) {
        frame.ShowStepTimeCombo(stepTime);
        frame.ShowCycleTimeCombo(cycleTime);
    };
    // The frame may have no watch panes; the request is then dropped.
    services.enableValueEditing = [&frame](bool enable) {
        if (WatchPanes* panes = frame.GetWatchPanes()) {
            panes->EnableValueEditing(enable);
        }
    };
    services.refreshActiveDiagram = [&ide](bool redraw) {
        if (CProgramDoc* document = ide.GetActiveProgramDoc())
            document->RequestOnlineValues(redraw, true);
    };
    // The timer is tied to deferred_: Qt drops the call if that object is gone when the interval
    // ends. Members are destroyed in reverse order, session_ first and deferred_ last, with no
    // event loop in between, so postponed work does not run on a destroyed session.
    services.later = [this](std::function<void()> work) {
        QTimer::singleShot(FollowIntervalMs, &deferred_, std::move(work));
    };
    // The caller's choice is overwritten after OK alone; a cancelled dialog leaves it as it was
    // and returns false.
    services.programmingDialog = [&ide, &frame](ControllerProgrammingChoice& choice) {
        CDlgContrProgramming dialog(ide.GetProject(), choice, &frame);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        choice = dialog.GetChoice();
        return true;
    };
    // An empty optional means the dialog was cancelled. That differs from an accepted dialog with
    // nothing chosen, which returns an empty list.
    services.chooseProgramsToUpdate = [&ide,
                                       &frame](const std::string& program) -> std::optional<std::vector<std::string>> {
        CDlgContrProgramUpdate dialog(ide.GetProject(), program, &frame);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.GetChosen();
    };
    // An answer other than Yes, such as closing the box, counts as a refusal.
    services.ask = [](const std::string& question) {
        return ui::GetMessageService().Show(question, {}, ui::MessageIcon::Question, ui::MessageButtons::YesNo) ==
               ui::MessageAnswer::Yes;
    };
    services.warn = [](const std::string& text) {
        ui::GetMessageService().Show(text, project_texts::TooManyProgramsCaption, ui::MessageIcon::None);
    };
    // Opens the property sheet on the page with index 1 and returns true when it ended with OK.
    services.editChannelPath = [&translation] { return translation.ShowProjectProperties(1); };
    // The services are moved into the session, so they must be complete by now. The session also
    // keeps working with *output_, which is declared before it and therefore destroyed after it.
    session_ = std::make_unique<ProjectDebugSession>(ide.GetProject(), *output_, std::move(services),
                                                     mediator::Mediator::Instance());
    // The manager gets a plain pointer and no ownership; the destructor has to take it back.
    ide.SetDebugSession(session_.get());
    RegisterCommands();
}

// The body runs before the members are destroyed, so the manager has let go of the session by the
// time session_ is deleted.
ProjectDebugCommands::~ProjectDebugCommands() {
    ide_.SetDebugSession(nullptr);
}

void ProjectDebugCommands::SetHandMode(std::int32_t mode) {
    ide_.GetProject().ChooseHandMode(mode);
}

// The small state lambdas are locals, and the state functions capture them by copy, so they
// survive the end of this method. What they refer to in turn, the project and the session, is held
// by reference and must live as long as the commands. In each CommandState the first value enables
// the item and the second checks it.
void ProjectDebugCommands::RegisterCommands() {
    CProjectManager& project = ide_.GetProject();
    ProjectDebugSession& session = *session_;
    const auto kind = [&project] { return common::RtsCodeOf(project.GetTargetCode().m_rts); };
    // This is not the opposite of the old kinds: a kind outside the four named here passes
    // notOldKinds and still fails runsHere.
    const auto runsHere = [kind] { return kind() == common::StationRts || kind() == common::ControllerRts; };
    const auto notOldKinds = [kind] { return kind() != common::OldControllerRts && kind() != common::OldStationRts; };
    const auto open = [&project] { return project.IsProjectOpen(); };
    const auto debugging = [&session] { return session.IsDebugging(); };
    // True for a session that is paused, false both while it runs and when there is none.
    const auto standing = [&session] { return session.IsDebugging() && !session.IsRunning(); };
    const auto manual = [&project] { return project.Values().handMode == DebugModes::Manual; };
    // "Выполнить" starts a session only on the diagram program in the active window.
    const auto diagramProgram = [this] {
        const CProgramDoc* document = ide_.GetActiveProgramDoc();
        return document != nullptr && document->GetFrameState().documentKind == FbdDocument &&
               document->GetFrameState().unitKind == FrameState::Program;
    };

    // Enabled before a session and checked during one, so the item is never both at once.
    Handle(
        CommandId::RunProject, [&session] { session.RunProject(); },
        [=] {
            return CommandState{open() && !debugging() && runsHere(), debugging()};
        });
    // Within a session the command depends on the mode alone: enabled in automatic mode, disabled
    // in manual mode. Without a session it needs a suitable target, an open project and an active
    // diagram program. In manual mode the item stays unchecked even while the session runs.
    Handle(
        CommandId::Run, [&session] { session.RunProgram(); },
        [=, &session] {
            const bool enabled = debugging() ? !manual() : runsHere() && open() && diagramProgram();
            return CommandState{enabled, session.IsRunning() && !manual()};
        });
    Handle(
        CommandId::Programming, [&session] { session.ProgramController(); },
        [=] {
            return CommandState{open() && !debugging() && kind() == common::ControllerRts, false};
        });
    // Available throughout the session; the check mark shows that the program is standing.
    Handle(
        CommandId::Pause, [&session] { session.PauseDebug(); },
        [=] {
            return CommandState{debugging(), standing()};
        });
    Handle(
        CommandId::StopDebugging, [&session] { session.StopDebug(); },
        [=] {
            return CommandState{debugging(), false};
        });
    Handle(
        CommandId::StepOver, [&session] { session.Step(DebugCommands::StepOver); },
        [=] {
            return CommandState{standing(), false};
        });
    // Stepping into and out of a block needs manual mode as well as a paused session, whereas
    // StepOver and NextCycle need just the pause.
    Handle(
        CommandId::StepInto, [&session] { session.Step(DebugCommands::StepInto); },
        [=] {
            return CommandState{standing() && manual(), false};
        });
    Handle(
        CommandId::StepOut, [&session] { session.Step(DebugCommands::StepOut); },
        [=] {
            return CommandState{standing() && manual(), false};
        });
    Handle(
        CommandId::NextCycle, [&session] { session.Step(DebugCommands::RunCycle); },
        [=] {
            return CommandState{standing(), false};
        });

    // Shared by the manual and automatic items. The mode can be changed before a session or during
    // a pause, but not while the program runs. The check mark follows the stored mode even when
    // the item is disabled.
    const auto modeState = [=, &project, &session](std::int32_t mode) {
        return CommandState{open() && !session.IsRunning() && notOldKinds(), project.Values().handMode == mode};
    };
    Handle(
        CommandId::ManualMode, [this] { SetHandMode(DebugModes::Manual); },
        [=] { return modeState(DebugModes::Manual); });
    Handle(
        CommandId::AutomaticMode, [this] { SetHandMode(DebugModes::Automatic); },
        [=] { return modeState(DebugModes::Automatic); });
    // Real time mode asks for more than the other two: a controller target and remote debugging
    // switched on in the project.
    Handle(
        CommandId::RealTimeMode, [this] { SetHandMode(DebugModes::RealTime); },
        [=, &project, &session] {
            return CommandState{open() && !session.IsRunning() && project.Values().debugRemote != 0 &&
                                    kind() == common::ControllerRts,
                                project.Values().handMode == DebugModes::RealTime};
        });
    // Both items of the pair turn the one flag over.
    const auto toggleStep = [&project] { project.ChooseStepMode(project.Values().stepMode != 0 ? 0 : 1); };
    // The choice between step and cycle has meaning in automatic mode alone, so both items are
    // disabled in the other modes.
    const auto typeEnabled = [=, &project, &session] {
        return !session.IsRunning() && project.Values().handMode == DebugModes::Automatic && notOldKinds();
    };
    Handle(CommandId::StepMode, toggleStep, [=, &project] {
        return CommandState{typeEnabled(), project.Values().stepMode != 0};
    });
    // The complement of the StepMode item: a stepMode of 0 checks this one and a nonzero value
    // checks the other, so exactly one of the pair is checked.
    Handle(CommandId::CyclicMode, toggleStep, [=, &project] {
        return CommandState{typeEnabled(), project.Values().stepMode == 0};
    });
    // Independent of the session, so it can be switched while a program runs. Unlike the mode
    // items, it loses its check mark when it is disabled.
    Handle(
        CommandId::StopAtCursor,
        [&project] { project.ChooseStopRunCursor(project.Values().debugStopRunCursor != 0 ? 0 : 1); },
        [=, &project] {
            const bool enabled = open() && notOldKinds();
            return CommandState{enabled, enabled && project.Values().debugStopRunCursor != 0};
        });
    // For the old kinds an open project is enough; for the other kinds a session must be active
    // too. With ControllerRts, for example, !notOldKinds() is false, so debugging() decides.
    const auto exchangeEnabled = [=] { return open() && (!notOldKinds() || debugging()); };
    Handle(
        CommandId::WriteToDb, [&session] { session.SetWriteToDb(!session.GetWriteToDb()); },
        [=, &session] {
            return CommandState{exchangeEnabled(), session.GetWriteToDb()};
        });
    const auto toggleAfterStep = [&session] { session.SetExchangeAfterStep(!session.GetExchangeAfterStep()); };
    // The moment of writing matters only while writing to the database is on, so the item is
    // disabled without it, but its check mark still shows the stored choice.
    Handle(CommandId::WriteAfterEachStep, toggleAfterStep, [=, &session] {
        return CommandState{exchangeEnabled() && session.GetWriteToDb(), session.GetExchangeAfterStep()};
    });
    Handle(CommandId::WriteAfterEachCycle, toggleAfterStep, [=, &session] {
        return CommandState{exchangeEnabled() && session.GetWriteToDb(), !session.GetExchangeAfterStep()};
    });

    // One state for the four breakpoint commands: no session is needed, and none of them is ever
    // checked.
    const auto breakpoints = [=] { return CommandState{open() && notOldKinds(), false}; };
    Handle(
        CommandId::ToggleBreakpoint, [&session] { session.ToggleBreakpoint(); }, breakpoints);
    Handle(
        CommandId::RemoveAllBreakpoints, [&session] { session.RemoveAllBreakpoints(true); }, breakpoints);
    Handle(
        CommandId::DisableBreakpoint, [&session] { session.DisableBreakpoints(); }, breakpoints);
    // The same call as for removing all breakpoints, with false as its argument.
    Handle(
        CommandId::DisableAllBreakpoints, [&session] { session.RemoveAllBreakpoints(false); }, breakpoints);
}

} // namespace studio
