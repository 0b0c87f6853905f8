#pragma once
// Every command of the IDE, each on one line of the command registry: id, menu text, default keys, button and
// context-menu texts, the menu it stands in, the rule that enables it, its picture, prompt and tool tip. Rules
// the frame decides itself are answered here from a description of the IDE's state; the others belong to the
// project manager, or to the window that carries the command out.

#include "platform/ui/CommandRegistry.h"
#include "platform/ui/CommandRouter.h"
#include "studio/shell/IdeMode.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace studio {

struct FrameRule {
    enum Enabling : int {
        Target, // the window that carries the command out decides
        ProjectManager,
        Always,
        ProjectOpen,
        ProjectOpenAndChild, // a project open and a program window active
        Pane,                // checked while the pane is shown
        DebuggingPane,       // as Pane, enabled only during a debugging session
        CrossReferences,     // disabled without a project, else the project manager
        ViewOption,          // enabled with a project, checked with its setting
        RollingOutput,       // remote debugging sessions only
        ScadaWrite,          // disabled without the SCADA system, else the project manager
        PageSetup,           // a printer, a project and an open document
        ActiveView,          // the active program window decides; disabled without one
        StationBase,         // the program beside the IDE
        CurveSheet,
        ShelfDesk,
    };
};
using FrameEnabling = FrameRule::Enabling;
using FrameCommand = ui::Command;

// What the rules look at.
struct FrameConditions {
    bool projectOpen = false;
    bool childActive = false;
    bool debugging = false;
    bool remoteDebugging = false;
    int ideMode = IdeModeEdit;
    int rollingOutputMode = 1;
    bool standalone = true;
    bool printerInstalled = false;
    bool documentOpen = false;
    bool stationBasePresent = false;
    bool curveSheetPresent = false;
    bool shelfDeskPresent = false;
    bool showGrid = false;
    bool attachToGrid = false;
    bool pageMarking = false;
    bool paneShown = false; // of the pane the command toggles
};

// How an item shows the checked state its rule answers: not at all, with a check mark, or with the radio mark of
// one choice among its group.
enum class FrameMark { None, Check, Radio };

const ui::CommandRegistry& IdeCommands();
std::span<const FrameCommand> AllCommands();
// The menus' commands, in menu order.
std::span<const FrameCommand> FrameCommandList();
const FrameCommand* FindCommand(std::uint32_t id);
// A command of the menus; null for any other.
const FrameCommand* FindFrameCommand(std::uint32_t id);
// The menu text without its "&" marks.
std::string MenuText(const FrameCommand& command);
std::string ButtonText(const FrameCommand& command);
// The text a context menu shows for a command.
std::string CommandMenuText(std::uint32_t id);
// The tool tip and the status bar's prompt; empty for an unknown command.
std::string CommandTip(std::uint32_t id);
std::string CommandPrompt(std::uint32_t id);
FrameMark CommandMark(std::uint32_t id);
// The choices of a radio item's group, in menu order; empty for any other item.
std::span<const std::uint32_t> RadioGroup(std::uint32_t id);
// The state of a command by its rule; nothing when the project manager decides.
std::optional<ui::CommandState> DecideFrameCommand(const FrameCommand& command, const FrameConditions& state);

} // namespace studio
