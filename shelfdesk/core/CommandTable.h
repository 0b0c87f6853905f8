#pragma once
// The sixteen editing commands, and per command and selection state the handler that runs it and the rule that
// enables it.

#include "shelfdesk/core/Selection.h"

#include <array>
#include <cstdint>

namespace shelfdesk {

enum class CommandId : std::uint32_t {
    NewLibrary = 57600,
    OpenLibrary = 57601,
    SaveLibrary = 57603,
    SaveLibraryAs = 57604,
    SaveAll = 33000,
    CloseLibrary = 57602,
    Cut = 57635,
    Copy = 57634,
    Paste = 57637,
    Delete = 57632,
    NewFunction = 33001,
    NewArgument = 33002,
    NewResult = 33003,
    Properties = 33005,
    EnterPassword = 33008,
    LockLibrary = 33009,
};

inline constexpr std::array<CommandId, 16> TableCommands{
    CommandId::NewLibrary, CommandId::OpenLibrary,  CommandId::SaveLibrary,   CommandId::SaveLibraryAs,
    CommandId::SaveAll,    CommandId::CloseLibrary, CommandId::Cut,           CommandId::Copy,
    CommandId::Paste,      CommandId::Delete,       CommandId::NewFunction,   CommandId::NewArgument,
    CommandId::NewResult,  CommandId::Properties,   CommandId::EnterPassword, CommandId::LockLibrary,
};

enum class Handler {
    None,
    NewLibrary,
    OpenLibrary,
    SaveLibrary,
    SaveLibraryAs,
    SaveAll,
    CloseLibrary,
    CutFunctions,
    CutArgsAndRets,
    CopyFunctions,
    CopyArgsAndRets,
    PasteFunctions,
    PasteArgsRets,
    DeleteFunctions,
    DeleteArgsAndRets,
    NewFunction,
    NewArgument,
    NewResult,
    LibraryProperties,
    FunctionProperties,
    ArgRetProperties,
    EnterPassword,
    LockLibrary,
};

enum class EnableCheck {
    Always,
    CanEditCurrent,
    CanSaveAll,
    CanCloseCurrent,
    CanEnterPassword,
    CanLockCurrent,
    CanPasteFunctions,
    CanPasteArgsRets,
    // The library core must be there (it is not when the data folder could not be read).
    HasLibrarian,
};

struct CommandEntry {
    Handler handler = Handler::None;
    EnableCheck check = EnableCheck::Always;
};

// The entry of a command in a state; Handler::None where the table has none.
CommandEntry FindCommandEntry(CommandId command, SelectionState state);

} // namespace shelfdesk
