/*
 * Maps a command and a selection state to the handler that runs it and the check that enables it.
 * FindCommandEntry walks Rows from the top and takes the first row that names the command and
 * either lists the state or lists no states. A command may have several rows, as Copy has for
 * functions and for arguments, and the state then decides between them. A pair that no row serves
 * gives the default CommandEntry, whose handler is None.
 */
#include "shelfdesk/core/CommandTable.h"

#include <initializer_list>

namespace shelfdesk {

namespace {

using S = SelectionState;

// Joins the states that share a handler and a check. Row has to stay an aggregate: the arrays
// behind the braced state lists then live as long as Rows, while a constructor taking such a list
// could leave it pointing at an array already gone.
struct Row {
    CommandId command;
    // The states the row serves; none for a command that needs no selection and serves every state.
    std::initializer_list<SelectionState> states;
    Handler handler;
    EnableCheck check;
};

// Rows of the same command must not share a state, because the later one would never be reached. A
// row without states ends the search for its command, so no other row of that command may follow
// it.
const Row Rows[] = {
    // A library is created or opened whatever is selected, from the start on.
    {CommandId::NewLibrary, {}, Handler::NewLibrary, EnableCheck::HasLibrarian},
    {CommandId::OpenLibrary, {}, Handler::OpenLibrary, EnableCheck::HasLibrarian},
    {CommandId::SaveLibrary,
     {S::LibrarySelected, S::ListLibrarySelected},
     Handler::SaveLibrary,
     EnableCheck::CanEditCurrent},
    {CommandId::SaveLibraryAs,
     {S::LibrarySelected, S::ListLibrarySelected},
     Handler::SaveLibraryAs,
     EnableCheck::CanEditCurrent},
    {CommandId::SaveAll, {}, Handler::SaveAll, EnableCheck::CanSaveAll},
    {CommandId::CloseLibrary,
     {S::LibrarySelected, S::ListLibrarySelected},
     Handler::CloseLibrary,
     EnableCheck::CanCloseCurrent},
    {CommandId::Cut,
     {S::FunctionSelected, S::ListFunctionSelected},
     Handler::CutFunctions,
     EnableCheck::CanEditCurrent},
    {CommandId::Cut, {S::ListArgumentSelected}, Handler::CutArgsAndRets, EnableCheck::CanEditCurrent},
    {CommandId::Copy, {S::FunctionSelected, S::ListFunctionSelected}, Handler::CopyFunctions, EnableCheck::Always},
    {CommandId::Copy, {S::ListArgumentSelected}, Handler::CopyArgsAndRets, EnableCheck::Always},
    {CommandId::Paste,
     {S::LibrarySelected, S::ListFunctionSelected},
     Handler::PasteFunctions,
     EnableCheck::CanPasteFunctions},
    {CommandId::Paste,
     {S::FunctionSelected, S::ListArgumentSelected},
     Handler::PasteArgsRets,
     EnableCheck::CanPasteArgsRets},
    {CommandId::Delete,
     {S::FunctionSelected, S::ListFunctionSelected},
     Handler::DeleteFunctions,
     EnableCheck::CanEditCurrent},
    {CommandId::Delete, {S::ListArgumentSelected}, Handler::DeleteArgsAndRets, EnableCheck::CanEditCurrent},
    {CommandId::NewFunction,
     {S::LibrarySelected, S::FunctionSelected, S::ListLibrarySelected, S::ListFunctionSelected},
     Handler::NewFunction,
     EnableCheck::CanEditCurrent},
    {CommandId::NewArgument,
     {S::FunctionSelected, S::ListArgumentSelected},
     Handler::NewArgument,
     EnableCheck::CanEditCurrent},
    {CommandId::NewResult,
     {S::FunctionSelected, S::ListArgumentSelected},
     Handler::NewResult,
     EnableCheck::CanEditCurrent},
    {CommandId::Properties,
     {S::LibrarySelected, S::ListLibrarySelected},
     Handler::LibraryProperties,
     EnableCheck::Always},
    {CommandId::Properties,
     {S::FunctionSelected, S::ListFunctionSelected},
     Handler::FunctionProperties,
     EnableCheck::Always},
    {CommandId::Properties, {S::ListArgumentSelected}, Handler::ArgRetProperties, EnableCheck::Always},
    {CommandId::EnterPassword,
     {S::LibrarySelected, S::ListLibrarySelected},
     Handler::EnterPassword,
     EnableCheck::CanEnterPassword},
    {CommandId::LockLibrary,
     {S::LibrarySelected, S::ListLibrarySelected},
     Handler::LockLibrary,
     EnableCheck::CanLockCurrent},
};

} // namespace

CommandEntry FindCommandEntry(CommandId command, SelectionState state) {
    // Delete with ListArgumentSelected finds no match in the DeleteFunctions row and goes on to
    // DeleteArgsAndRets; Delete with LibrarySelected matches neither and leaves the loop.
    for (const Row& row : Rows) {
        if (row.command != command) {
            continue;
        }
        // This has to come before the loop over the states, which would find nothing in an empty
        // list and pass the row over.
        if (row.states.size() == 0) {
            return CommandEntry{row.handler, row.check};
        }
        for (const SelectionState rowState : row.states) {
            if (rowState == state) {
                return CommandEntry{row.handler, row.check};
            }
        }
    }
    // The default entry pairs None with EnableCheck::Always, so a caller must look at the handler
    // before relying on the check.
    return CommandEntry{};
}

} // namespace shelfdesk
