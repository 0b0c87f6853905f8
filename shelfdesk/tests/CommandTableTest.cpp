/*
 * Checks the table that maps a command and the current selection to a handler and to the check
 * that enables it. FindCommandEntry is asked for chosen pairs first, then for the whole list of
 * table commands with nothing selected. A pair without an entry comes back with Handler::None.
 */
#include "shelfdesk/core/CommandTable.h"

#include <gtest/gtest.h>

namespace shelfdesk {
namespace {

using S = SelectionState;

TEST(CommandTableTest, HandlersByCommandAndState) {
    struct Case {
        CommandId command;
        SelectionState state;
        Handler handler;
        EnableCheck check;
    };
    // The same command can lead to different handlers: Cut takes functions when a function row is
    // selected and arguments and results when an argument row is.
    const Case cases[] = {
        {CommandId::Cut, S::ListFunctionSelected, Handler::CutFunctions, EnableCheck::CanEditCurrent},
        {CommandId::Cut, S::ListArgumentSelected, Handler::CutArgsAndRets, EnableCheck::CanEditCurrent},
        {CommandId::Paste, S::LibrarySelected, Handler::PasteFunctions, EnableCheck::CanPasteFunctions},
        {CommandId::Paste, S::FunctionSelected, Handler::PasteArgsRets, EnableCheck::CanPasteArgsRets},
        {CommandId::Properties, S::ListArgumentSelected, Handler::ArgRetProperties, EnableCheck::Always},
        {CommandId::Properties, S::FunctionSelected, Handler::FunctionProperties, EnableCheck::Always},
        {CommandId::SaveAll, S::NoSelection, Handler::SaveAll, EnableCheck::CanSaveAll},
        {CommandId::SaveAll, S::PlatformBindingSelected, Handler::SaveAll, EnableCheck::CanSaveAll},
        {CommandId::NewLibrary, S::ListLibrarySelected, Handler::NewLibrary, EnableCheck::HasLibrarian},
        {CommandId::OpenLibrary, S::FunctionSelected, Handler::OpenLibrary, EnableCheck::HasLibrarian},
        {CommandId::Delete, S::PlatformBindingSelected, Handler::None, EnableCheck::Always},
        {CommandId::CloseLibrary, S::ListLibrarySelected, Handler::CloseLibrary, EnableCheck::CanCloseCurrent},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(static_cast<std::uint32_t>(each.command));
        const CommandEntry entry = FindCommandEntry(each.command, each.state);
        EXPECT_EQ(entry.handler, each.handler);
        // Without a handler the check has no meaning, so the one written in the Delete case is not
        // compared.
        if (each.handler != Handler::None) {
            EXPECT_EQ(entry.check, each.check);
        }
    }
}

// The librarian starts with nothing selected: creating, opening and saving all are there from the start.
TEST(CommandTableTest, OnlyFileCommandsHaveAnEntryWithoutASelection) {
    // Going through the whole list catches an entry added by mistake for the empty selection, as
    // well as one of the three that got lost.
    for (const CommandId command : TableCommands) {
        const bool hasEntry = FindCommandEntry(command, S::NoSelection).handler != Handler::None;
        EXPECT_EQ(hasEntry, command == CommandId::SaveAll || command == CommandId::NewLibrary ||
                                command == CommandId::OpenLibrary)
            << static_cast<std::uint32_t>(command);
    }
}

} // namespace
} // namespace shelfdesk
