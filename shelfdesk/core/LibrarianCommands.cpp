/*
 * Carries out the librarian's editing commands on whatever is selected. The constructor registers
 * two callbacks for each command: one runs the handler that Routes gives for the selection state,
 * the other enables the command when such a handler exists and its rule holds. Handlers reach
 * their target through CurrentLibrary and FirstFunction, which turn the 1-based numbers in the
 * selection into objects, or null if a number is out of range. Property commands fill a model,
 * show a dialog and write the model back only if it was accepted and the library is editable.
 * Copy, cut and paste share a clipboard of data copies, whose kind decides where it can be pasted.
 * Deleting or closing must also correct the selection, because its positions would otherwise name
 * other rows.
 */
#include "shelfdesk/core/LibrarianCommands.h"

#include "platform/ui/MessageService.h"
#include "platform/win/AnsiCase.h"
#include "shelfdesk/core/ArgumentTypes.h"
#include "shelfdesk/core/NameCheck.h"
#include "shelfdesk/core/ShelfDeskTexts.h"
#include "shelfdesk/core/TargetCodes.h"
#include "shelfdesk/core/TextFormat.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace shelfdesk {

namespace {

// Positions in descending order, so that removing one never shifts the next.
std::vector<std::size_t> Descending(std::vector<std::size_t> positions) {
    // For {2, 5, 3, 5} the sort gives {5, 5, 3, 2} and unique leaves {5, 3, 2}. Sorting has to
    // come first, as unique drops only neighbouring duplicates; a repeated position left in would
    // remove a second, unselected row.
    std::sort(positions.begin(), positions.end(), std::greater<>());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    return positions;
}

// True when the selection is a row of the list. ForgetDeleted uses it, since such a row is gone
// after a deletion.
bool IsListState(SelectionState state) {
    return state == SelectionState::ListLibrarySelected || state == SelectionState::ListFunctionSelected ||
           state == SelectionState::ListArgumentSelected;
}

using S = SelectionState;
using L = LibrarianCommands;

// The handler of each command by the selection states it serves; no states for a command that needs no selection
// and serves every state. A library is created or opened whatever is selected, from the start on.
struct Route {
    CommandId command;
    std::initializer_list<SelectionState> states;
    LibrarianCommands::Handler handler;
};

// A command may have several routes, which differ in their states: Delete runs DeleteFunctions for
// a selected function and DeleteArgsAndRets for a selected argument row. No state appears twice
// for one command, so the order of the lines does not matter. A new line must keep to this,
// because HandlerOf takes the first match.
const Route Routes[] = {
    {CommandId::NewLibrary, {}, &L::NewLibrary},
    {CommandId::OpenLibrary, {}, &L::OpenLibrary},
    {CommandId::SaveLibrary, {S::LibrarySelected, S::ListLibrarySelected}, &L::SaveLibrary},
    {CommandId::SaveLibraryAs, {S::LibrarySelected, S::ListLibrarySelected}, &L::SaveLibraryAs},
    {CommandId::SaveAll, {}, &L::SaveAll},
    {CommandId::CloseLibrary, {S::LibrarySelected, S::ListLibrarySelected}, &L::CloseLibrary},
    {CommandId::Cut, {S::FunctionSelected, S::ListFunctionSelected}, &L::CutFunctions},
    {CommandId::Cut, {S::ListArgumentSelected}, &L::CutArgsAndRets},
    {CommandId::Copy, {S::FunctionSelected, S::ListFunctionSelected}, &L::CopyFunctions},
    {CommandId::Copy, {S::ListArgumentSelected}, &L::CopyArgsAndRets},
    {CommandId::Paste, {S::LibrarySelected, S::ListFunctionSelected}, &L::PasteFunctions},
    {CommandId::Paste, {S::FunctionSelected, S::ListArgumentSelected}, &L::PasteArgsRets},
    {CommandId::Delete, {S::FunctionSelected, S::ListFunctionSelected}, &L::DeleteFunctions},
    {CommandId::Delete, {S::ListArgumentSelected}, &L::DeleteArgsAndRets},
    {CommandId::NewFunction,
     {S::LibrarySelected, S::FunctionSelected, S::ListLibrarySelected, S::ListFunctionSelected},
     &L::NewFunction},
    {CommandId::NewArgument, {S::FunctionSelected, S::ListArgumentSelected}, &L::NewArgument},
    {CommandId::NewResult, {S::FunctionSelected, S::ListArgumentSelected}, &L::NewResult},
    {CommandId::Properties, {S::LibrarySelected, S::ListLibrarySelected}, &L::LibraryProperties},
    {CommandId::Properties, {S::FunctionSelected, S::ListFunctionSelected}, &L::FunctionProperties},
    {CommandId::Properties, {S::ListArgumentSelected}, &L::ArgRetProperties},
    {CommandId::EnterPassword, {S::LibrarySelected, S::ListLibrarySelected}, &L::EnterPassword},
    {CommandId::LockLibrary, {S::LibrarySelected, S::ListLibrarySelected}, &L::LockLibrary},
};

} // namespace

// Library numbers start at 1 and 0 means that none is selected. The upper bound covers a number
// left over from a longer list. Handlers test the result for null before they use it.
LibraryDoc* LibrarianCommands::CurrentLibrary() const {
    if (selection_.library == 0 || selection_.library > document_.GetLibraryCount()) {
        return nullptr;
    }
    return &document_.GetLibrary(selection_.library);
}

// The function that argument and result commands work on, and the one whose properties are shown:
// the first selected, even if several are. The order of the tests matters, as front() needs a list
// that is not empty.
FunctionDoc* LibrarianCommands::FirstFunction() const {
    LibraryDoc* library = CurrentLibrary();
    if (library == nullptr || selection_.functions.empty() || selection_.functions.front() == 0 ||
        selection_.functions.front() > library->GetFunctionCount()) {
        return nullptr;
    }
    return &library->GetFunction(selection_.functions.front());
}

// Decides whether a rule from the command table holds now. It sees only libraries, selection and
// clipboard; whether the command has a handler for the selection state is tested separately by the
// caller. An unknown rule gives false, so the command stays disabled.
bool LibrarianCommands::Check(int rule) const {
    const LibraryDoc* library = CurrentLibrary();
    switch (rule) {
    case Always:
        return true;
    case HasLibrarian:
        return document_.HasLibrarian();
    case CanEditCurrent:
        return library != nullptr && library->IsEditable();
    case CanSaveAll:
        // The same test as in SaveAll, so the command is enabled exactly when there is a library
        // it would save. Changes in a locked library do not count.
        for (std::size_t number = 1; number <= document_.GetLibraryCount(); ++number) {
            const LibraryDoc& each = document_.GetLibrary(number);
            if (each.IsEditable() && each.IsModified()) {
                return true;
            }
        }
        return false;
    case CanCloseCurrent:
        return library != nullptr && !library->IsAvailable();
    // This rule and the next exclude each other: a library with a password can be either unlocked
    // or locked again, and one without a password offers neither.
    case CanEnterPassword:
        return library != nullptr && library->IsPassword() && !library->IsEditable();
    case CanLockCurrent:
        return library != nullptr && library->IsPassword() && library->IsEditable();
    case CanPaste: {
        // The two states here are those that Routes sends to PasteFunctions. The other paste
        // states lead to PasteArgsRets, so the clipboard must then hold arguments and results. If
        // a paste route changes its states, this test has to change with it.
        const bool intoLibrary = selection_.state == SelectionState::LibrarySelected ||
                                 selection_.state == SelectionState::ListFunctionSelected;
        return library != nullptr && library->IsEditable() &&
               clipboardKind_ == (intoLibrary ? ClipboardKind::Functions : ClipboardKind::ArgsAndRets);
    }
    }
    return false;
}

// Finds the route for the command in the current selection state, or null if the command has no
// meaning there. A route without states matches in every state. The pointer leads into the static
// table and so stays valid.
const LibrarianCommands::Handler* LibrarianCommands::HandlerOf(CommandId command) const {
    for (const Route& route : Routes) {
        if (route.command == command &&
            (route.states.size() == 0 || std::ranges::find(route.states, selection_.state) != route.states.end())) {
            return &route.handler;
        }
    }
    return nullptr;
}

LibrarianCommands::LibrarianCommands(LibrarianDoc& document, CommandDialogs& dialogs)
    : document_(document), dialogs_(dialogs) {
    for (const CommandId command : TableCommands) {
        // The callbacks capture this object and the command, and look up the route each time they
        // are called. A change of selection thus takes effect without registering anything again.
        Handle(
            Id(command),
            [this, command] {
                // Only the route is looked up here, not the rule, so the handlers check for
                // themselves that their library or function exists.
                if (const Handler* handler = HandlerOf(command)) {
                    (*handler)(*this);
                }
            },
            [this, command] {
                // The line is used without a null test, so each id in TableCommands must have one
                // in the registry. HandlerOf is asked first, and Check runs only for a command
                // that has a handler in this state.
                const ui::Command* line = LibrarianCommandRegistry().Find(Id(command));
                return ui::CommandState{HandlerOf(command) != nullptr && Check(line->rule), false};
            });
    }
}

bool LibrarianCommands::IsEnabled(CommandId command) {
    return ui::CommandRouter::Update({this}, Id(command)).enabled;
}

void LibrarianCommands::Execute(CommandId command) {
    OnCommand(Id(command));
}

void LibrarianCommands::Warn(const std::string& text) const {
    ui::GetMessageService().Show(text, Texts::Title, ui::MessageIcon::Exclamation);
}

// A failed save keeps the window open, and changes that cannot be saved because their library is locked are
// only given up when the user says so.
bool LibrarianCommands::QueryClose() {
    // Asks nothing when no library has changes. Locked libraries count too, unlike in SaveAll, so
    // their changes are not dropped silently. GetSortedLibrary turns a place from 0 on into the
    // library number that GetLibrary expects.
    bool modified = false;
    for (std::size_t place = 0; place < document_.GetLibraryCount(); ++place) {
        modified = modified || document_.GetLibrary(document_.GetSortedLibrary(place)).IsModified();
    }
    if (!modified) {
        return true;
    }
    const ui::MessageAnswer answer = ui::GetMessageService().Show(
        Texts::CloseQuestion, Texts::Title, ui::MessageIcon::Question, ui::MessageButtons::YesNoCancel);
    if (answer == ui::MessageAnswer::Cancel) {
        return false;
    }
    if (answer == ui::MessageAnswer::No) {
        return true;
    }
    if (!SaveAll()) {
        return false;
    }
    // SaveAll passes over locked libraries and still reports success, so this second pass collects
    // what is left. With two such libraries A and B the text becomes "A, B", and the window closes
    // only on Yes.
    std::string unsaved;
    for (std::size_t place = 0; place < document_.GetLibraryCount(); ++place) {
        const LibraryDoc& library = document_.GetLibrary(document_.GetSortedLibrary(place));
        if (library.IsModified()) {
            unsaved += (unsaved.empty() ? "" : ", ") + library.GetName();
        }
    }
    return unsaved.empty() ||
           ui::GetMessageService().Show(FormatText(Texts::LockedNotSaved, unsaved), Texts::Title,
                                        ui::MessageIcon::Question, ui::MessageButtons::YesNo) == ui::MessageAnswer::Yes;
}

void LibrarianCommands::NewLibrary() {
    EditLibrary(true);
    refreshViews();
}

void LibrarianCommands::LibraryProperties() {
    EditLibrary(false);
    refreshViews();
}

// Creates a library or edits the current one through the same dialog. For a new library nothing is
// created until the dialog is accepted, so cancelling leaves no empty library behind.
void LibrarianCommands::EditLibrary(bool isNew) {
    LibraryDoc* current = CurrentLibrary();
    if (!isNew && current == nullptr) {
        return;
    }
    LibraryDlgModel model;
    model.isNew = isNew;
    // isNew has to be tested first, because current may be null when a library is being created.
    model.editable = isNew || current->IsEditable();
    if (!isNew) {
        model.name = current->GetName();
        model.file = current->GetFileName();
        model.description = current->GetDescription();
        model.systemLibrary = current->IsSystem();
        model.protect = current->IsPassword();
        model.hasStoredPassword = model.protect;
        // The modules in the model have no codes of their own: index N stands for
        // ImplFileCodes[N]. The loop that writes them back relies on the same pairing.
        for (std::size_t index = 0; index < ImplFileCodes.size(); ++index) {
            model.modules[index] = current->GetImplFile(ImplFileCodes[index]);
        }
    }
    // The dialog is shown for a locked library too, so that its properties can be read, but even
    // an accepted answer then changes nothing.
    if (!dialogs_.EditLibrary(model) || !model.editable) {
        return;
    }
    const std::size_t number = isNew ? document_.CreateLibrary() : selection_.library;
    // Number 0 means that no library was created, so there is nothing to write the model to.
    if (number == 0) {
        return;
    }
    LibraryDoc& library = document_.GetLibrary(number);
    library.SetName(model.name);
    library.SetDescription(model.description);
    library.SetFileName(model.file);
    // The password typed in the dialog is passed on only if the model reports a new one; otherwise
    // the call gets an empty string along with the protect flag.
    library.SetPassword(model.protect, model.HasNewPassword() ? model.password : std::string());
    library.SetSystem(model.systemLibrary);
    for (std::size_t index = 0; index < ImplFileCodes.size(); ++index) {
        library.SetImplFile(ImplFileCodes[index], model.modules[index]);
    }
    const std::string file = win::CharLowerA(library.GetFileName());
    const std::string folder = win::CharLowerA(document_.GetDataFolder());
    const std::size_t shorter = std::min(file.size(), folder.size());
    library.SetAvailable(file.compare(0, shorter, folder, 0, shorter) == 0);
    document_.SortLibraries();
}

void LibrarianCommands::OpenLibrary() {
    // Each chosen file is handled on its own: one that is already open or fails to load gives a
    // warning, and the loop goes on with the next.
    for (const std::string& path : dialogs_.ChooseLibrariesToOpen()) {
        std::string failure;
        if (document_.FindByFileName(path) != 0) {
            Warn(FormatText(Texts::AlreadyOpen, path));
        } else if (document_.OpenFile(path, &failure) < 0) {
            Warn(failure);
        }
    }
    refreshViews();
}

void LibrarianCommands::SaveLibrary() {
    if (LibraryDoc* library = CurrentLibrary()) {
        library->Save();
        refreshViews();
    }
}

void LibrarianCommands::SaveLibraryAs() {
    LibraryDoc* library = CurrentLibrary();
    if (library == nullptr) {
        return;
    }
    if (const std::optional<std::string> path = dialogs_.ChooseLibraryToSave(library->GetFileName())) {
        library->SetFileName(*path);
        library->Save();
        refreshViews();
    }
}

bool LibrarianCommands::SaveAll() {
    bool saved = true;
    for (std::size_t place = 0; place < document_.GetLibraryCount(); ++place) {
        LibraryDoc& library = document_.GetLibrary(document_.GetSortedLibrary(place));
        if (library.IsEditable() && library.IsModified()) {
            // Save() stands on the left so that it runs even after an earlier failure. Written the
            // other way round, the first failed library would keep all later ones from being
            // saved.
            saved = library.Save() && saved;
        }
    }
    refreshViews();
    return saved;
}

// A library whose save failed stays open, with its changes.
void LibrarianCommands::CloseLibrary() {
    LibraryDoc* library = CurrentLibrary();
    if (library == nullptr) {
        return;
    }
    if (library->IsEditable() && library->IsModified()) {
        const ui::MessageAnswer answer =
            ui::GetMessageService().Show(FormatText(Texts::LibraryChanged, library->GetName()), Texts::Title,
                                         ui::MessageIcon::Question, ui::MessageButtons::YesNoCancel);
        // Cancel and a failed save both leave the library open; No goes on and gives up the
        // changes.
        if (answer == ui::MessageAnswer::Cancel || (answer == ui::MessageAnswer::Yes && !library->Save())) {
            return;
        }
    }
    // The selection is needed for this call and must be reset straight after it, since its library
    // number and positions belonged to the removed library.
    document_.RemoveLibrary(selection_.library);
    selection_.library = 0;
    selection_.group = OtherGroup;
    selection_.state = SelectionState::GroupSelected;
    selection_.functions.clear();
    selection_.args.clear();
    selection_.rets.clear();
    showListForState();
}

void LibrarianCommands::EmptyClipboard() {
    clipboardFunctions_.clear();
    clipboardArgs_.clear();
    clipboardRets_.clear();
    clipboardKind_ = ClipboardKind::Empty;
}

void LibrarianCommands::CopyFunctions() {
    LibraryDoc* library = CurrentLibrary();
    if (library == nullptr) {
        return;
    }
    // Emptied only once a library is known, so a copy without a target keeps the earlier contents.
    // The clipboard holds one kind at a time, hence all three lists are cleared together.
    EmptyClipboard();
    for (const std::size_t position : selection_.functions) {
        if (position >= 1 && position <= library->GetFunctionCount()) {
            // GetData takes a copy of the function's data, not a pointer to the function, so the
            // clipboard outlives a later deletion of the original, which cutting depends on.
            clipboardFunctions_.push_back(library->GetFunction(position).GetData());
        }
    }
    clipboardKind_ = ClipboardKind::Functions;
}

void LibrarianCommands::CopyArgsAndRets() {
    // Positions in args and rets refer to the first selected function, and both lists are copied
    // together so that a mixed selection is pasted as a whole.
    FunctionDoc* function = FirstFunction();
    if (function == nullptr) {
        return;
    }
    EmptyClipboard();
    for (const std::size_t position : selection_.args) {
        if (position >= 1 && position <= function->GetArgCount()) {
            clipboardArgs_.push_back(function->GetArg(position).GetData());
        }
    }
    for (const std::size_t position : selection_.rets) {
        if (position >= 1 && position <= function->GetRetCount()) {
            clipboardRets_.push_back(function->GetRet(position).GetData());
        }
    }
    clipboardKind_ = ClipboardKind::ArgsAndRets;
}

void LibrarianCommands::CutFunctions() {
    // Copying has to come first, because the deletion removes the functions and clears the
    // selected positions.
    CopyFunctions();
    DeleteFunctions();
}

void LibrarianCommands::CutArgsAndRets() {
    CopyArgsAndRets();
    DeleteArgsAndRets();
}

void LibrarianCommands::DeleteFunctions() {
    LibraryDoc* library = CurrentLibrary();
    if (library == nullptr) {
        return;
    }
    // Removal runs from the highest position down: with {2, 5} selected, 5 goes first and 2 still
    // names the same function. Positions outside the library are skipped.
    for (const std::size_t position : Descending(selection_.functions)) {
        if (position >= 1 && position <= library->GetFunctionCount()) {
            library->RemoveFunction(position);
        }
    }
    selection_.functions.clear();
    ForgetDeleted();
}

void LibrarianCommands::DeleteArgsAndRets() {
    FunctionDoc* function = FirstFunction();
    if (function == nullptr) {
        return;
    }
    for (const std::size_t position : Descending(selection_.args)) {
        if (position >= 1 && position <= function->GetArgCount()) {
            // The selection counts from 1 and RemoveArg from 0, hence the minus one; RemoveRet
            // below is the same. The function stays selected, as only its rows are deleted.
            function->RemoveArg(position - 1);
        }
    }
    for (const std::size_t position : Descending(selection_.rets)) {
        if (position >= 1 && position <= function->GetRetCount()) {
            function->RemoveRet(position - 1);
        }
    }
    ForgetDeleted();
}

// Brings the selection in line after a deletion. A deleted list row leaves nothing selected, while
// a deleted function that was selected itself hands the selection to its library. This comes
// before the views are refreshed, so that they do not work from the old positions.
void LibrarianCommands::ForgetDeleted() {
    selection_.args.clear();
    selection_.rets.clear();
    if (IsListState(selection_.state)) {
        selection_.state = SelectionState::NoSelection;
    } else if (selection_.state == SelectionState::FunctionSelected) {
        selection_.state = SelectionState::LibrarySelected;
    }
    forgetTakenRows();
    refreshViews();
}

void LibrarianCommands::PasteFunctions() {
    LibraryDoc* library = CurrentLibrary();
    if (library == nullptr) {
        return;
    }
    // Each copy is judged by itself, so a refused one gives a warning and the others still go in.
    // Copies already inserted count in the checks for those that follow.
    for (const FunctionData& copy : clipboardFunctions_) {
        if (const std::string name = FunctionNameInUse(copy, *library, nullptr); !name.empty()) {
            Warn(FormatText(Texts::NameInUse, name));
            continue;
        }
        bool conflict = false;
        for (std::size_t position = 1; position <= library->GetFunctionCount() && !conflict; ++position) {
            // Numbers matter only in a system library: if it already has function 12, a copy
            // numbered 12 is refused. The loop stops at the first conflict.
            conflict = library->IsSystem() && library->GetFunction(position).GetNumber() == copy.number;
        }
        if (conflict) {
            Warn(FormatNumber(Texts::NumberInUse, copy.number));
            continue;
        }
        library->GetFunction(library->InsertFunction()).Assign(copy);
    }
    // Sorted once after the loop, when the new functions have their names, which the sort key is
    // made from.
    library->SortFunctions();
    refreshViews();
}

void LibrarianCommands::PasteArgsRets() {
    FunctionDoc* function = FirstFunction();
    if (function == nullptr) {
        return;
    }
    for (const FuncArgData& arg : clipboardArgs_) {
        // InsertArg returns the new count, which is also the 1-based position of the new last row,
        // so GetArg reaches exactly the row just added. With three arguments present, the first
        // copy becomes number 4.
        function->GetArg(function->InsertArg()).Assign(arg);
    }
    for (const FuncRetData& ret : clipboardRets_) {
        function->GetRet(function->InsertRet()).Assign(ret);
    }
    refreshViews();
}

void LibrarianCommands::NewFunction() {
    EditFunction(true);
    refreshViews();
}

void LibrarianCommands::FunctionProperties() {
    EditFunction(false);
    refreshViews();
}

// Searches the functions of all open libraries, not just the current one. The edited function is
// left out by its address, so it may keep its own number; for a new function edited is null and
// nothing is left out.
bool LibrarianCommands::NumberUsedElsewhere(std::uint32_t number, const FunctionDoc* edited) const {
    for (std::size_t library = 1; library <= document_.GetLibraryCount(); ++library) {
        const LibraryDoc& each = document_.GetLibrary(library);
        for (std::size_t position = 1; position <= each.GetFunctionCount(); ++position) {
            const FunctionDoc& function = each.GetFunction(position);
            if (&function != edited && function.GetNumber() == number) {
                return true;
            }
        }
    }
    return false;
}

void LibrarianCommands::EditFunction(bool isNew) {
    LibraryDoc* library = CurrentLibrary();
    FunctionDoc* edited = isNew ? nullptr : FirstFunction();
    if (library == nullptr || (!isNew && edited == nullptr)) {
        return;
    }
    FunctionDlgModel model;
    model.isNew = isNew;
    model.editable = library->IsEditable();
    model.libraryName = library->GetName();
    model.systemLibrary = library->IsSystem();
    if (edited != nullptr) {
        model.data = edited->GetData();
        model.numberText = std::to_string(model.data.number);
        model.bindKind = edited->GetBindType();
    }
    const bool system = library->IsSystem();
    // The dialog gets this check along with the model; false means the input was refused, after a
    // warning that gives the reason. It writes nothing to the library. Number, names and repeated
    // rows are tested in that order, and only the first problem is shown.
    const auto accept = [this, system, edited, library](const FunctionDlgModel& input) {
        // Text that cannot be read as a number counts as 0. In a system library that is refused as
        // soon as another function reads 0, as those outside system libraries do.
        const std::uint32_t number = input.ReadNumber().value_or(0);
        if (system && NumberUsedElsewhere(number, edited)) {
            Warn(FormatNumber(Texts::NumberInUse, number));
            return false;
        }
        if (const std::string name = FunctionNameInUse(input.data, *library, edited); !name.empty()) {
            Warn(FormatText(Texts::NameInUse, name));
            return false;
        }
        if (const std::string problem = RepeatedRowName(input.data); !problem.empty()) {
            Warn(problem);
            return false;
        }
        return true;
    };
    if (!dialogs_.EditFunction(model, accept) || !library->IsEditable()) {
        return;
    }
    // A new function is inserted only after the dialog was accepted. The position is valid only
    // until SortFunctions, so everything is written before sorting.
    const std::size_t position = isNew ? library->InsertFunction() : selection_.functions.front();
    WriteFunction(library->GetFunction(position), position, model);
    library->SortFunctions();
}

// Copies an accepted model into a function of the current library. The position must be that of
// the same function, because the binding kind is set through the library and not on the function.
void LibrarianCommands::WriteFunction(FunctionDoc& function, std::size_t position, const FunctionDlgModel& model) {
    LibraryDoc& library = *CurrentLibrary();
    function.SetNumber(library.IsSystem() ? model.ReadNumber().value_or(0) : 0);
    function.SetName1(model.data.name1);
    function.SetName2(model.data.name2);
    function.SetExecuteName(model.data.executeName);
    function.SetDescription(model.data.description);
    function.SetNumbering(model.data.isNumbering != 0);
    function.SetArgsCountIndefinite(model.data.isArgsCountIndefinite != 0);
    function.SetRetsCountIndefinite(model.data.isRetsCountIndefinite != 0);
    library.SetFunctionBindType(position, model.bindKind);
    // Existing rows are overwritten in place, missing ones appended and surplus ones removed from
    // the end. Going from two arguments to three assigns rows 1 and 2, then inserts row 3 at index
    // 2; going back to two removes index 2. Results follow the same steps below.
    for (std::size_t index = 0; index < model.data.args.size(); ++index) {
        if (index >= function.GetArgCount()) {
            function.InsertArg();
        }
        function.GetArg(index + 1).Assign(model.data.args[index]);
    }
    while (function.GetArgCount() > model.data.args.size()) {
        function.RemoveArg(function.GetArgCount() - 1);
    }
    for (std::size_t index = 0; index < model.data.rets.size(); ++index) {
        if (index >= function.GetRetCount()) {
            function.InsertRet();
        }
        function.GetRet(index + 1).Assign(model.data.rets[index]);
    }
    while (function.GetRetCount() > model.data.rets.size()) {
        function.RemoveRet(function.GetRetCount() - 1);
    }
}

namespace {

// What editing an argument and editing a result differ in.
struct ArgumentRows {
    using Model = ArgumentDlgModel;
    static const std::vector<std::size_t>& Selected(const Selection& selection) { return selection.args; }
    // Gives the list inside a data copy, whereas Row reaches the live object. EditRow needs both:
    // the copy to try out a change, the live row to make it.
    static std::vector<FuncArgData>& List(FunctionData& function) { return function.args; }
    static std::size_t Count(const FunctionDoc& function) { return function.GetArgCount(); }
    static FuncArg& Row(const FunctionDoc& function, std::size_t position) { return function.GetArg(position); }
    static std::size_t Insert(FunctionDoc& function) { return function.InsertArg(); }
    static bool Show(CommandDialogs& dialogs, Model& model) { return dialogs.EditArgument(model); }
};

// Offers the same member names as ArgumentRows, so that EditRow compiles with either one; a member
// added to one is needed in the other.
struct ResultRows {
    using Model = ResultDlgModel;
    static const std::vector<std::size_t>& Selected(const Selection& selection) { return selection.rets; }
    static std::vector<FuncRetData>& List(FunctionData& function) { return function.rets; }
    static std::size_t Count(const FunctionDoc& function) { return function.GetRetCount(); }
    static FuncRet& Row(const FunctionDoc& function, std::size_t position) { return function.GetRet(position); }
    static std::size_t Insert(FunctionDoc& function) { return function.InsertRet(); }
    static bool Show(CommandDialogs& dialogs, Model& model) { return dialogs.EditResult(model); }
};

} // namespace

// Adds or edits one argument or result of the first selected function; Rows supplies the list, the
// dialog and the model type. Several selected rows are not edited together, only the first is.
template <class Rows> void LibrarianCommands::EditRow(bool isNew) {
    LibraryDoc* library = CurrentLibrary();
    FunctionDoc* function = FirstFunction();
    if (library == nullptr || function == nullptr) {
        return;
    }
    const std::vector<std::size_t>& selected = Rows::Selected(selection_);
    const std::size_t position = selected.empty() ? 0 : selected.front();
    // A new row needs no selected position, but an existing one must lie within 1 and the current
    // count.
    if (!isNew && (position == 0 || position > Rows::Count(*function))) {
        return;
    }
    typename Rows::Model model;
    model.isNew = isNew;
    model.editable = library->IsEditable();
    if (!isNew) {
        model.data = Rows::Row(*function, position).GetData();
    }
    if (!Rows::Show(dialogs_, model) || !library->IsEditable()) {
        return;
    }
    // The change is first made in a copy and checked for repeated names there, so a refused edit
    // leaves the function untouched and no empty row is inserted.
    FunctionData edited = function->GetData();
    auto& rows = Rows::List(edited);
    if (isNew) {
        rows.push_back(model.data);
    } else {
        rows[position - 1] = model.data;
    }
    if (const std::string problem = RepeatedRowName(edited); !problem.empty()) {
        Warn(problem);
        return;
    }
    // For a new row, Insert runs here and returns the position of the last row, which Row then
    // fetches to be filled.
    Rows::Row(*function, isNew ? Rows::Insert(*function) : position).Assign(model.data);
}

void LibrarianCommands::NewArgument() {
    EditRow<ArgumentRows>(true);
}

void LibrarianCommands::NewResult() {
    EditRow<ResultRows>(true);
}

void LibrarianCommands::ArgRetProperties() {
    // Arguments go first: if both an argument and a result are selected, only the argument is
    // opened.
    if (!selection_.args.empty()) {
        EditRow<ArgumentRows>(false);
    } else if (!selection_.rets.empty()) {
        EditRow<ResultRows>(false);
    }
    refreshViews();
}

void LibrarianCommands::EnterPassword() {
    LibraryDoc* library = CurrentLibrary();
    if (library == nullptr) {
        return;
    }
    // No value means the question was cancelled, and then nothing is tried and no message appears.
    // A wrong password gives the message and leaves the selection as it was.
    if (const std::optional<std::string> password = dialogs_.AskPassword(library->GetName())) {
        if (!document_.Unlock(selection_.library, *password)) {
            ui::GetMessageService().Show(Texts::WrongPassword, Texts::Title, ui::MessageIcon::None);
        }
    }
    refreshViews();
}

void LibrarianCommands::LockLibrary() {
    if (CurrentLibrary() != nullptr) {
        document_.Lock(selection_.library);
    }
    refreshViews();
}

} // namespace shelfdesk
