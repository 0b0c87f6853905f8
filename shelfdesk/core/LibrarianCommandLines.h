#pragma once
// The librarian's commands: their ids, the shared ones of every program among them, and their lines in the
// command registry with the rule that enables each.

#include "platform/ui/CommandRegistry.h"
#include "platform/ui/StandardCommandIds.h"

#include <array>
#include <cstdint>

namespace shelfdesk {

enum class CommandId : std::uint32_t {
    NewLibrary = ui::StandardCommandId::FileNew,
    OpenLibrary = ui::StandardCommandId::FileOpen,
    SaveLibrary = ui::StandardCommandId::FileSave,
    SaveLibraryAs = ui::StandardCommandId::FileSaveAs,
    SaveAll = ui::StandardCommandId::FileSaveAll,
    CloseLibrary = ui::StandardCommandId::FileClose,
    Cut = ui::StandardCommandId::EditCut,
    Copy = ui::StandardCommandId::EditCopy,
    Paste = ui::StandardCommandId::EditPaste,
    Delete = ui::StandardCommandId::EditDeleteSelection,
    NewFunction = 33001,
    NewArgument = 33002,
    NewResult = 33003,
    Properties = 33005,
    EnterPassword = 33008,
    LockLibrary = 33009,
};

// The sixteen editing commands, those the librarian's document carries out.
inline constexpr std::array<CommandId, 16> TableCommands{
    CommandId::NewLibrary, CommandId::OpenLibrary,  CommandId::SaveLibrary,   CommandId::SaveLibraryAs,
    CommandId::SaveAll,    CommandId::CloseLibrary, CommandId::Cut,           CommandId::Copy,
    CommandId::Paste,      CommandId::Delete,       CommandId::NewFunction,   CommandId::NewArgument,
    CommandId::NewResult,  CommandId::Properties,   CommandId::EnterPassword, CommandId::LockLibrary,
};

constexpr std::uint32_t Id(CommandId command) {
    return static_cast<std::uint32_t>(command);
}

// The rules of the lines.
enum EnableCheck : int {
    Always,
    CanEditCurrent,
    CanSaveAll,
    CanCloseCurrent,
    CanEnterPassword,
    CanLockCurrent,
    // The clipboard holds what the selection takes: functions into a library, arguments and results into a
    // function.
    CanPaste,
    // The library core must be there (it is not when the data folder could not be read).
    HasLibrarian,
};

// The editing commands and those of the window (exit, bars, help), each with its texts, keys and picture.
const ui::CommandRegistry& LibrarianCommandRegistry();

} // namespace shelfdesk
