/*
 * Defines the frame's default toolbars as constant tables and hands them out as one view. Each row
 * of the last table joins a toolbar id, the string id of its title and a span over one of the
 * command arrays, so the data runs from the arrays through the rows to the caller of
 * DefaultToolbars. All of it is constexpr with static storage: there is no set-up order to keep,
 * and the spans stay valid while the program runs.
 */
#include "studio/shell/MainFrameToolbars.h"

#include "studio/shell/CommandIds.h"
#include "studio/shell/ShellStringTable.h"

namespace studio {

namespace {

// The zeros split the buttons into groups: five commands come first, so the first separator is the
// sixth entry. The closing 0 ends the row with a separator too.
constexpr std::uint32_t MainButtons[] = {
    CommandId::FileNew,
    CommandId::FileOpen,
    CommandId::FileSave,
    CommandId::SaveAll,
    CommandId::ProjectProperties,
    0,
    CommandId::EditCut,
    CommandId::EditCopy,
    CommandId::EditPaste,
    CommandId::EditUndo,
    CommandId::EditRedo,
    0,
    CommandId::FilePrintPreview,
    CommandId::FilePrint,
    0,
    CommandId::About,
    0,
    CommandId::ProjectWindow,
    CommandId::OutputWindow,
    CommandId::VariablesWindow,
    CommandId::AutoVariablesWindow,
    CommandId::CrossReferences,
    0,
    CommandId::ZoomBox,
    CommandId::Zoom100,
    CommandId::ZoomIn,
    CommandId::ZoomOut,
    0,
    CommandId::EditFind,
    CommandId::PageMarking,
    CommandId::ShowGrid,
    CommandId::AttachToGrid,
    CommandId::RollingOutputMode,
    CommandId::EditControllerDb,
    CommandId::ConfigureTrends,
    0,
};

// Unlike the main toolbar's array, this one has no closing 0, so its row ends with a button.
constexpr std::uint32_t DebugButtons[] = {
    CommandId::ManualMode,
    CommandId::AutomaticMode,
    CommandId::RealTimeMode,
    CommandId::CyclicMode,
    CommandId::StepMode,
    0,
    CommandId::RunProject,
    CommandId::Run,
    CommandId::Pause,
    CommandId::StopDebugging,
    0,
    CommandId::StepOver,
    CommandId::StepInto,
    CommandId::StepOut,
    CommandId::NextCycle,
    CommandId::CycleCounterBox,
    CommandId::StepTimeBox,
    CommandId::CycleTimeBox,
    CommandId::ToggleBreakpoint,
    CommandId::RemoveAllBreakpoints,
    CommandId::DisableBreakpoint,
    CommandId::DisableAllBreakpoints,
    CommandId::StopAtCursor,
    0,
    CommandId::WriteToDb,
    CommandId::WriteAfterEachStep,
    CommandId::WriteAfterEachCycle,
};

// A command's place here is its place on the toolbar, so a new one goes inside its group, between
// the zeros.
constexpr std::uint32_t ElementsButtons[] = {
    CommandId::EditMode,
    CommandId::FunctionList,
    CommandId::VariableList,
    CommandId::Constant,
    CommandId::StExpression,
    CommandId::Comment,
    CommandId::MessageElement,
    CommandId::Output,
    CommandId::Link,
    CommandId::InvertedLink,
    0,
    CommandId::ForBlock,
    CommandId::DataArray,
    CommandId::DataArrayVariables,
    CommandId::Break,
    0,
    CommandId::IfBlock,
    CommandId::ProcedureList,
    CommandId::OrderBlock,
    0,
    CommandId::EditDelete,
    CommandId::EditReplace,
    0,
    CommandId::PinTypes,
    CommandId::FunctionPinNames,
    CommandId::ExecutionOrder,
    CommandId::AutoExecutionOrder,
    CommandId::Position,
    0,
    CommandId::CommentOut,
    CommandId::Uncomment,
    CommandId::AddLine,
    CommandId::DeleteLine,
};

// One group without separators.
constexpr std::uint32_t TranslationButtons[] = {
    CommandId::TranslateProject,
    CommandId::TranslateFile,
    CommandId::PlatformBox,
};

// Each span takes its length from the array it is given, so adding a command above needs no count
// changed here. The arrays must stay named objects of static storage, because a span does not own
// what it points to.
constexpr ToolbarDefinition Toolbars[] = {
    {FrameToolbars::Main, ShellStrings::MainToolbar, MainButtons},
    {FrameToolbars::Debug, ShellStrings::DebugToolbar, DebugButtons},
    {FrameToolbars::Elements, ShellStrings::ElementsToolbar, ElementsButtons},
    {FrameToolbars::Translation, ShellStrings::TranslationToolbar, TranslationButtons},
};

} // namespace

std::span<const ToolbarDefinition> DefaultToolbars() {
    // The array converts to a span over all its rows; nothing is copied.
    return Toolbars;
}

} // namespace studio
