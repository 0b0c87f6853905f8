#pragma once
// The commands of the librarian's main window without the window: the selection record, the clipboard, the
// handlers of the commands by selection state with the rules of their lines, and every handler. The window tells
// it what is selected and refills its views when asked.

#include "platform/ui/CommandRouter.h"
#include "shelfdesk/core/CommandDialogs.h"
#include "shelfdesk/core/LibrarianCommandLines.h"
#include "shelfdesk/core/LibrarianDoc.h"
#include "shelfdesk/core/Selection.h"
#include "shelfdesk/core/ValueCopies.h"

#include <functional>
#include <memory>
#include <vector>

namespace shelfdesk {

class LibrarianCommands : public ui::CommandTarget {
public:
    enum class ClipboardKind { Empty = 0, Functions = 2, ArgsAndRets = 3 };
    using Handler = std::function<void(LibrarianCommands&)>;

    LibrarianCommands(LibrarianDoc& document, CommandDialogs& dialogs);

    // Called after every change: the window refills its tree and list and updates the command states.
    std::function<void()> refreshViews = [] {};
    // Called after a library was closed: the window shows the list of the new selection.
    std::function<void()> showListForState = [] {};
    // Called after a delete or cut: the window forgets the rows taken in its lists.
    std::function<void()> forgetTakenRows = [] {};

    LibrarianDoc& GetDocument() const { return document_; }
    const Selection& GetSelection() const { return selection_; }
    void SetSelection(Selection selection) { selection_ = std::move(selection); }

    // Whether the current state has a handler of the command and its line's rule allows it.
    bool IsEnabled(CommandId command);
    // Runs the command's handler in the current state; nothing where the state has none.
    void Execute(CommandId command);

    // The close of the main window: asks about modified libraries and saves them. False when the window stays.
    bool QueryClose();

    ClipboardKind GetClipboardKind() const { return clipboardKind_; }
    const std::vector<FunctionData>& GetClipboardFunctions() const { return clipboardFunctions_; }

    // The handlers, for the window and the tests.
    void NewLibrary();
    void OpenLibrary();
    void SaveLibrary();
    void SaveLibraryAs();
    // False when a save failed.
    bool SaveAll();
    void CloseLibrary();
    void CopyFunctions();
    void CopyArgsAndRets();
    void CutFunctions();
    void CutArgsAndRets();
    void DeleteFunctions();
    void DeleteArgsAndRets();
    void PasteFunctions();
    void PasteArgsRets();
    void NewFunction();
    void FunctionProperties();
    void NewArgument();
    void NewResult();
    void ArgRetProperties();
    void LibraryProperties();
    void EnterPassword();
    void LockLibrary();

private:
    // The handler of the command in the current selection state; null where it has none.
    const Handler* HandlerOf(CommandId command) const;
    bool Check(int rule) const;
    LibraryDoc* CurrentLibrary() const;
    FunctionDoc* FirstFunction() const;
    void EditLibrary(bool isNew);
    void EditFunction(bool isNew);
    // Edits an argument or a result (Rows says which) of the first selected function.
    template <class Rows> void EditRow(bool isNew);
    bool NumberUsedElsewhere(std::uint32_t number, const FunctionDoc* edited) const;
    void WriteFunction(FunctionDoc& function, std::size_t position, const FunctionDlgModel& model);
    void EmptyClipboard();
    // After a delete the selected positions name other rows or none: they are dropped.
    void ForgetDeleted();
    void Warn(const std::string& text) const;

    LibrarianDoc& document_;
    CommandDialogs& dialogs_;
    Selection selection_;
    std::vector<FunctionData> clipboardFunctions_;
    std::vector<FuncArgData> clipboardArgs_;
    std::vector<FuncRetData> clipboardRets_;
    ClipboardKind clipboardKind_ = ClipboardKind::Empty;
};

} // namespace shelfdesk
