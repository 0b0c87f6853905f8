/*
 * Runs the librarian's commands against real library files in a temporary folder, with scripted
 * dialogs and messages in place of the user. A test saves its libraries, calls Open to load the
 * document and build the commands, sets a selection and then executes commands. Outcomes are read
 * from the document, the messages recorded, the clipboard and the selection left behind. The order
 * matters: Select and Execute need the commands that Open creates, and the scripted answers must
 * be set before the command that asks for them.
 */
#include "shelfdesk/core/LibrarianCommands.h"

#include "shelfdesk/core/TargetCodes.h"
#include "shelfdesk/tests/LibrarianFixture.h"
#include "shelfdesk/tests/ScriptedDialogs.h"

#include <filesystem>
#include <fstream>

namespace shelfdesk::testing {
namespace {

using S = SelectionState;

// Adds the command object and its scripted dialogs to the library fixture, and counts the
// callbacks by which the commands reach the views.
class LibrarianCommandsTest : public LibrarianFixture {
protected:
    LibrarianCommands& Open() {
        // The document has to exist first, because the commands are built on it.
        OpenDocument();
        commands = std::make_unique<LibrarianCommands>(*document, dialogs);
        commands->refreshViews = [this] { ++refreshes; };
        commands->forgetTakenRows = [this] { ++forgotten; };
        return *commands;
    }

    void Select(S state, std::size_t library, std::vector<std::size_t> functions = {},
                std::vector<std::size_t> args = {}, std::vector<std::size_t> rets = {}) {
        // Library, function, argument and result positions count from 1; library 0 means that none
        // is selected.
        Selection selection;
        selection.state = state;
        selection.library = library;
        // The zero test comes first so that the document is not asked for a library 0. Otherwise
        // the group follows from whether the library is an available one.
        selection.group =
            library == 0 ? AvailableGroup : (document->GetLibrary(library).IsAvailable() ? AvailableGroup : OtherGroup);
        selection.functions = std::move(functions);
        selection.args = std::move(args);
        selection.rets = std::move(rets);
        commands->SetSelection(selection);
    }

    // One character per command of the table, in its order: 1 enabled, 0 disabled.
    std::string Enabled() const {
        std::string states;
        for (const CommandId command : TableCommands) {
            states += commands->IsEnabled(command) ? '1' : '0';
        }
        return states;
    }

    std::vector<std::string> Names(std::size_t library) const {
        std::vector<std::string> names;
        const LibraryDoc& doc = document->GetLibrary(library);
        // Positions run from 1 up to and including the count.
        for (std::size_t position = 1; position <= doc.GetFunctionCount(); ++position) {
            names.push_back(doc.GetFunction(position).GetName1());
        }
        return names;
    }

    ScriptedDialogs dialogs;
    // Declared after the dialogs and so destroyed before them, while the object it works with
    // still exists.
    std::unique_ptr<LibrarianCommands> commands;
    int refreshes = 0;
    int forgotten = 0;
};

// Each entry gives the first name, the second name, the number, the arguments and the results.
const std::vector<FunctionSpec> FiveFunctions{
    {"F1", "", 0, {}, {}}, {"F2", "", 0, {}, {}}, {"F3", "", 0, {}, {}}, {"F4", "", 0, {}, {}}, {"F5", "", 0, {}, {}},
};

// Commands in table order: New, Open, Save, SaveAs, SaveAll, Close, Cut, Copy, Paste, Delete, NewFunction,
// NewArgument, NewResult, Properties, EnterPassword, Lock.
TEST_F(LibrarianCommandsTest, EnableTableForEditableLockedAndSystemLibraries) {
    // The three libraries differ in what may be done to them: one can be edited, one is a system
    // library with a numbered function, and one is locked by a password.
    folder.SaveLibrary("edit.kli", "Editable", {{"E", "", 0, {{"x", VT_I2, std::nullopt}}, {}}});
    folder.SaveLibrary("sys.kli", "System", {{"S", "", 7, {}, {}}}, true);
    SaveLockedLibrary("lock.kli", "Locked", "secret");
    Open();
    // Looked up by name, so the table below does not depend on the order in which the files were
    // loaded.
    const std::size_t editable = Find("Editable");
    const std::size_t system = Find("System");
    const std::size_t locked = Find("Locked");

    struct Case {
        S state;
        std::size_t library;
        std::vector<std::size_t> functions;
        std::vector<std::size_t> args;
        const char* enabled;
    };
    // Read by position: "1111000000100100" for the editable library means New, Open, Save, SaveAs,
    // NewFunction and Properties. The locked one has Properties and EnterPassword instead, and a
    // function of the system library can only be copied or looked at, besides New and Open.
    const Case cases[] = {
        {S::NoSelection, 0, {}, {}, "1100000000000000"},
        {S::GroupSelected, 0, {}, {}, "1100000000000000"},
        {S::LibrarySelected, editable, {}, {}, "1111000000100100"},
        {S::LibrarySelected, locked, {}, {}, "1100000000000110"},
        {S::LibrarySelected, system, {}, {}, "1100000000000100"},
        {S::ListLibrarySelected, editable, {}, {}, "1111000000100100"},
        {S::ListLibrarySelected, locked, {}, {}, "1100000000000110"},
        {S::FunctionSelected, editable, {1}, {}, "1100001101111100"},
        {S::FunctionSelected, system, {1}, {}, "1100000100000100"},
        {S::ListFunctionSelected, editable, {1}, {}, "1100001101100100"},
        {S::ListArgumentSelected, editable, {1}, {1}, "1100001101011100"},
        {S::ListArgumentSelected, system, {1}, {1}, "1100000100000100"},
        {S::PlatformBindingSelected, editable, {}, {}, "1100000000000000"},
    };
    for (const Case& each : cases) {
        // Several cases share a state, so the failure message needs both the state and the
        // library.
        SCOPED_TRACE(static_cast<int>(each.state));
        SCOPED_TRACE(each.library);
        Select(each.state, each.library, each.functions, each.args);
        EXPECT_EQ(Enabled(), each.enabled);
    }

    // Unlocked, the password commands change places and the library can be edited.
    Select(S::LibrarySelected, locked);
    dialogs.password = "secret";
    commands->Execute(CommandId::EnterPassword);
    // Against the locked row, Save, SaveAs and NewFunction have come on, and Lock, the last
    // character, has replaced EnterPassword.
    EXPECT_EQ(Enabled(), "1111000000100101");
    // A change enables "Сохранить все" in every state; a copy of functions enables pasting into the library.
    document->GetLibrary(editable).SetDescription("changed");
    // Copy needs a function selected, while pasting it is offered on a library, hence the two
    // selections.
    Select(S::FunctionSelected, editable, {1});
    commands->Execute(CommandId::Copy);
    Select(S::LibrarySelected, editable);
    // The fifth character is SaveAll, on because of the changed description, and the ninth is
    // Paste, on because of the copied function.
    EXPECT_EQ(Enabled(), "1111100010100100");
    Select(S::PlatformBindingSelected, editable);
    // The platform binding offers no editing, but SaveAll stays on because it concerns all
    // libraries rather than the selected one.
    EXPECT_EQ(Enabled(), "1100100000000000");
}

// Without the target catalogue the library core is never started: nothing may reach for it.
TEST_F(LibrarianCommandsTest, WithoutTheCatalogueNoLibraryCanBeCreatedOrOpened) {
    // Must be gone before Open, which is when the document is loaded.
    std::filesystem::remove(folder.dataFolder / "librarian.dat");
    Open();
    Select(S::GroupSelected, 0);
    EXPECT_EQ(Enabled(), "0000000000000000");
    // Execute is called although both commands are disabled, to show that it does not get past the
    // enable check.
    commands->Execute(CommandId::NewLibrary);
    commands->Execute(CommandId::OpenLibrary);
    EXPECT_EQ(document->GetLibraryCount(), 0u);
}

TEST_F(LibrarianCommandsTest, AWrongPasswordShowsTheMessageAndLeavesTheLibraryLocked) {
    SaveLockedLibrary("lock.kli", "Locked", "secret");
    Open();
    Select(S::LibrarySelected, 1);
    // Only the case of the first letter differs, which is enough for a refusal.
    dialogs.password = "Secret";
    commands->Execute(CommandId::EnterPassword);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Неверный пароль");
    EXPECT_EQ(messages.shown[0].icon, ui::MessageIcon::None);
    // EnterPassword still being offered and NewFunction not show that the library has stayed
    // locked.
    EXPECT_TRUE(commands->IsEnabled(CommandId::EnterPassword));
    EXPECT_FALSE(commands->IsEnabled(CommandId::NewFunction));
}

TEST_F(LibrarianCommandsTest, PastingTwoFunctionsOfOneNameInsertsTheFirstAndNamesTheSecond) {
    // The function carries an argument with the default 3 and one result, so the paste can be
    // checked for more than the name.
    folder.SaveLibrary("from.kli", "From", {{"Same", "S1", 0, {{"a", VT_I2, com::Variant(SHORT(3))}}, {VT_R4}}});
    folder.SaveLibrary("to.kli", "To", {});
    Open();
    const std::size_t from = Find("From");
    const std::size_t to = Find("To");
    // InsertFunction returns the position of the new function, which is then renamed to differ
    // from "Same" only in case. Set directly on the document, the name does not pass through a
    // dialog.
    document->GetLibrary(from).GetFunction(document->GetLibrary(from).InsertFunction()).SetName1("same");
    Select(S::ListFunctionSelected, from, {1, 2});
    commands->Execute(CommandId::Copy);
    // The copy itself takes both functions; the clash is met only at the paste.
    ASSERT_EQ(commands->GetClipboardFunctions().size(), 2u);

    Select(S::LibrarySelected, to);
    commands->Execute(CommandId::Paste);
    // The first goes in and then stands in the way of the second, whose own spelling appears in
    // the message.
    EXPECT_EQ(Names(to), std::vector<std::string>{"Same"});
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Имя функции \"same\" уже используется.");
    const FunctionDoc& pasted = document->GetLibrary(to).GetFunction(1);
    ASSERT_EQ(pasted.GetArgCount(), 1u);
    // The default has come through the clipboard and back as text.
    EXPECT_EQ(pasted.GetArg(1).GetDefaultText(), "3");
    EXPECT_EQ(pasted.GetRetCount(), 1u);
    EXPECT_TRUE(document->GetLibrary(to).IsModified());

    // The clipboard stays: a second paste meets the first copy by its second name too.
    messages.shown.clear();
    commands->Execute(CommandId::Paste);
    EXPECT_EQ(Names(to).size(), 1u);
    // This time both functions are refused, with one message each.
    EXPECT_EQ(messages.shown.size(), 2u);
}

TEST_F(LibrarianCommandsTest, DeletingThroughAListRemovesTheHighestFirstAndForgetsTheRows) {
    folder.SaveLibrary("lib.kli", "Lib", FiveFunctions);
    Open();
    // Taking out position 2 first would move F5 from 5 to 4, and position 5 would no longer exist.
    // Removing 5 and then 2 hits F5 and F2.
    Select(S::ListFunctionSelected, 1, {2, 5});
    commands->Execute(CommandId::Delete);
    EXPECT_EQ(Names(1), (std::vector<std::string>{"F1", "F3", "F4"}));
    // The views are told once for the whole deletion, not once for each row.
    EXPECT_EQ(forgotten, 1);
    EXPECT_EQ(commands->GetSelection().state, S::NoSelection);
    // A second Delete names no stale positions: nothing more goes.
    commands->Execute(CommandId::Delete);
    EXPECT_EQ(Names(1), (std::vector<std::string>{"F1", "F3", "F4"}));
}

TEST_F(LibrarianCommandsTest, CutOfArgumentsAndResultsCopiesThenDeletesThem) {
    folder.SaveLibrary("lib.kli", "Lib",
                       {{"F", "", 0, {{"a", VT_I2, {}}, {"b", VT_R4, {}}, {"c", VT_BOOL, {}}}, {VT_I2, VT_R4}}});
    Open();
    // Arguments 1 and 3 and result 2 are selected, so "b" and one result must remain.
    Select(S::ListArgumentSelected, 1, {1}, {1, 3}, {2});
    commands->Execute(CommandId::Cut);
    const FunctionDoc& function = document->GetLibrary(1).GetFunction(1);
    ASSERT_EQ(function.GetArgCount(), 1u);
    EXPECT_EQ(function.GetArg(1).GetName(), "b");
    EXPECT_EQ(function.GetRetCount(), 1u);
    EXPECT_EQ(commands->GetClipboardKind(), LibrarianCommands::ClipboardKind::ArgsAndRets);
    // Used again, the old position 1 would now remove "b". The second Cut must do nothing, and it
    // must also leave the clipboard as it was for the paste below.
    commands->Execute(CommandId::Cut);
    EXPECT_EQ(function.GetArgCount(), 1u);

    Select(S::FunctionSelected, 1, {1});
    commands->Execute(CommandId::Paste);
    // The pasted arguments are added behind the one that stayed: b, a, c.
    ASSERT_EQ(function.GetArgCount(), 3u);
    EXPECT_EQ(function.GetArg(2).GetName(), "a");
    EXPECT_EQ(function.GetArg(3).GetName(), "c");
}

TEST_F(LibrarianCommandsTest, EditingAFunctionWritesTheDialogsListsBack) {
    folder.SaveLibrary(
        "lib.kli", "Lib",
        {{"F", "", 0, {{"a", VT_I2, {}}, {"b", VT_I2, {}}, {"c", VT_I2, {}}, {"d", VT_I2, {}}}, {VT_I2, VT_R4}}});
    Open();
    dialogs.function = [](FunctionDlgModel& model) {
        EXPECT_EQ(model.data.args.size(), 4u);
        // Rows in the dialog model count from 0, unlike positions in the library. Index 1 removes
        // "b" and leaves a, c, d; index 2 then removes "d".
        model.currentArg = 1;
        model.DeleteArg();
        model.currentArg = 2;
        model.DeleteArg();
        // Removes the first result, VT_I2, so VT_R4 moves up to position 1.
        model.currentRet = 0;
        model.DeleteRet();
        model.data.executeName = "f_impl";
        model.bindKind = BindPlatform;
        // True stands for OK: only then is the edited copy written back to the library.
        return true;
    };
    Select(S::FunctionSelected, 1, {1});
    commands->Execute(CommandId::Properties);
    const FunctionDoc& function = document->GetLibrary(1).GetFunction(1);
    ASSERT_EQ(function.GetArgCount(), 2u);
    EXPECT_EQ(function.GetArg(1).GetName(), "a");
    EXPECT_EQ(function.GetArg(2).GetName(), "c");
    ASSERT_EQ(function.GetRetCount(), 1u);
    EXPECT_EQ(function.GetRet(1).GetType(), VT_R4);
    EXPECT_EQ(function.GetExecuteName(), "f_impl");
    EXPECT_EQ(function.GetBindType(), BindPlatform);
    // Choosing a binding in the dialog must also give the function its row among the platform
    // bindings.
    EXPECT_TRUE(document->GetLibrary(1).GetPlatformBinds().HasRow(&function));
}

TEST_F(LibrarianCommandsTest, ANewFunctionOfAnOrdinaryLibraryComparesNoNumberAndGetsNone) {
    // Function 7 of the system library is there to clash with the number typed below, if numbers
    // were compared.
    folder.SaveLibrary("sys.kli", "Sys", {{"S", "", 7, {}, {}}}, true);
    folder.SaveLibrary("lib.kli", "Lib", {});
    Open();
    const std::size_t target = Find("Lib");
    Select(S::LibrarySelected, target);
    dialogs.function = [](FunctionDlgModel& model) {
        EXPECT_TRUE(model.isNew);
        EXPECT_FALSE(model.systemLibrary);
        // The number is typed although the library is an ordinary one; it must be neither compared
        // nor stored, so the function ends with 0.
        model.numberText = "7";
        model.data.name1 = "N";
        model.data.executeName = "n";
        return true;
    };
    commands->Execute(CommandId::NewFunction);
    // Shown once and without a message, so nothing was refused.
    EXPECT_EQ(dialogs.functionShown, 1);
    ASSERT_EQ(document->GetLibrary(target).GetFunctionCount(), 1u);
    EXPECT_EQ(document->GetLibrary(target).GetFunction(1).GetNumber(), 0u);
    EXPECT_EQ(document->GetLibrary(target).GetFunction(1).GetExecuteName(), "n");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(LibrarianCommandsTest, ANewLibraryTakesTheDialogsFieldsAndIsSavedWhereTheDialogSays) {
    Open();
    // A path in the data folder, which is what makes the new library one of the available ones.
    const std::string file = DataFolder() + "new.kli";
    dialogs.library = [&file](LibraryDlgModel& model) {
        EXPECT_TRUE(model.isNew);
        model.name = "Новая";
        model.file = file;
        model.protect = true;
        model.password = model.confirmation = "pw";
        // Index 1 is the second entry of ImplFileCodes, the Linux module, and is read back below
        // by that code.
        model.modules[1] = "libnew.so";
        return true;
    };
    Select(S::GroupSelected, 0);
    commands->Execute(CommandId::NewLibrary);
    ASSERT_EQ(document->GetLibraryCount(), 1u);
    LibraryDoc& library = document->GetLibrary(1);
    EXPECT_EQ(library.GetName(), "Новая");
    EXPECT_TRUE(library.IsAvailable());
    EXPECT_TRUE(library.IsPassword());
    EXPECT_EQ(library.GetImplFile(LinuxImplCode), "libnew.so");
    EXPECT_EQ(library.GetFileName(), file);
    ASSERT_TRUE(library.Save());
    EXPECT_TRUE(std::filesystem::exists(file));

    // The properties never show the stored password.
    dialogs.library = [](LibraryDlgModel& model) {
        EXPECT_TRUE(model.protect);
        EXPECT_TRUE(model.password.empty());
        EXPECT_TRUE(model.confirmation.empty());
        // False stands for Cancel, so looking at the properties changes nothing.
        return false;
    };
    Select(S::LibrarySelected, 1);
    commands->Execute(CommandId::Properties);
}

TEST_F(LibrarianCommandsTest, QuittingWithUnsavedChangesAsks) {
    folder.SaveLibrary("lib.kli", "Lib", FiveFunctions);
    Open();
    // Without changes the close goes ahead and no question is asked.
    EXPECT_TRUE(commands->QueryClose());
    EXPECT_TRUE(messages.shown.empty());

    document->GetLibrary(1).GetFunction(1).SetDescription("changed");
    // Cancel keeps the window open.
    messages.answers = {ui::MessageAnswer::Cancel};
    EXPECT_FALSE(commands->QueryClose());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Библиотеки были изменены. Сохранить изменения?");
    EXPECT_EQ(messages.shown[0].caption, "Библиотекарь Velmorа");

    // No lets the window close but saves nothing, so the library still counts as modified.
    messages.answers = {ui::MessageAnswer::No};
    EXPECT_TRUE(commands->QueryClose());
    EXPECT_TRUE(document->GetLibrary(1).IsModified());

    // Yes saves first, and only after that is the library no longer modified.
    messages.answers = {ui::MessageAnswer::Yes};
    EXPECT_TRUE(commands->QueryClose());
    EXPECT_FALSE(document->GetLibrary(1).IsModified());
}

TEST_F(LibrarianCommandsTest, AFailedSaveAtTheCloseKeepsTheWindowOpen) {
    folder.SaveLibrary("lib.kli", "Lib", FiveFunctions);
    Open();
    // The folder "missing" does not exist, so the save that follows the Yes has to fail.
    document->GetLibrary(1).SetFileName(DataFolder() + "missing/lib.kli");
    messages.answers = {ui::MessageAnswer::Yes};
    EXPECT_FALSE(commands->QueryClose());
    // The change is still held in memory, and the user can try to save it elsewhere.
    EXPECT_TRUE(document->GetLibrary(1).IsModified());
}

TEST_F(LibrarianCommandsTest, ChangesOfALockedLibraryAreGivenUpOnlyWhenTheUserSaysSo) {
    SaveLockedLibrary("lock.kli", "Locked", "secret");
    Open();
    // The description is changed while the library is unlocked; locking it again leaves a change
    // that cannot be saved.
    ASSERT_TRUE(document->Unlock(1, "secret"));
    document->GetLibrary(1).SetDescription("changed");
    ASSERT_TRUE(document->Lock(1));
    // Yes answers the question about saving. No answers the second one, whether to close without
    // the changes of the locked library.
    messages.answers = {ui::MessageAnswer::Yes, ui::MessageAnswer::No};
    EXPECT_FALSE(commands->QueryClose());
    ASSERT_EQ(messages.shown.size(), 2u);
    // The second question has to name the library whose changes would be lost.
    EXPECT_NE(messages.shown[1].text.find("Locked"), std::string::npos);
}

TEST_F(LibrarianCommandsTest, ClosingAnOpenedLibraryAsksAndAFailedSaveKeepsIt) {
    const std::filesystem::path other = folder.home / "other";
    std::filesystem::create_directories(other);
    // The path goes up out of the data folder, so Open does not load this library and it can be
    // opened by hand.
    folder.SaveLibrary("../../other/x.kli", "X", FiveFunctions);
    Open();
    // A result of 0 means that the file was opened.
    ASSERT_EQ(document->OpenFile((other / "x.kli").string()), 0);
    Select(S::LibrarySelected, 1);
    // Closing is offered for this library, unlike those loaded from the data folder in the enable
    // table.
    EXPECT_TRUE(commands->IsEnabled(CommandId::CloseLibrary));
    document->GetLibrary(1).SetFileName((other / "missing" / "x.kli").string());
    // Yes leads to a save into a folder that does not exist; the failure must keep the library
    // open, changes included.
    messages.answers = {ui::MessageAnswer::Yes};
    commands->Execute(CommandId::CloseLibrary);
    EXPECT_EQ(document->GetLibraryCount(), 1u);
    // The question comes first; what is shown after it is left unchecked here.
    EXPECT_EQ(messages.shown.front().text, "Библиотека X изменена. Сохранить?");

    // No gives the changes up and closes the library without trying to save.
    messages.answers = {ui::MessageAnswer::No};
    commands->Execute(CommandId::CloseLibrary);
    EXPECT_EQ(document->GetLibraryCount(), 0u);
    // With its library gone, the selection falls back to the group the library was listed in.
    EXPECT_EQ(commands->GetSelection().state, S::GroupSelected);
    EXPECT_EQ(commands->GetSelection().group, OtherGroup);
}

TEST_F(LibrarianCommandsTest, OpeningAnOpenLibraryAgainWarnsWithItsPath) {
    folder.SaveLibrary("lib.kli", "Lib", {});
    Open();
    Select(S::GroupSelected, 0);
    // The dialog hands back the path of the library that is already loaded.
    dialogs.toOpen = {document->GetLibrary(1).GetFileName()};
    commands->Execute(CommandId::OpenLibrary);
    EXPECT_EQ(document->GetLibraryCount(), 1u);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Библиотека \"" + dialogs.toOpen[0] + "\" уже открыта.");
}

// A function is found by either name, whatever the letter case, where the library is used: the function dialog
// refuses a name another function of the library has, or an argument name given twice, and shows itself again.
TEST_F(LibrarianCommandsTest, TheFunctionDialogRefusesNamesTheLibraryCannotTellApart) {
    // The library's one function has both a Russian and a Latin name, so either can be the one
    // that clashes.
    folder.SaveLibrary("lib.kli", "Lib", {{"Сумма", "Sum", 0, {}, {}}});
    Open();
    Select(S::LibrarySelected, 1);
    struct Case {
        const char* name1;
        const char* name2;
        std::vector<const char*> args;
        std::string message;
    };
    // The second case meets "Sum" through the second name and in other letter case. In the third
    // the two arguments differ only in case, and the message quotes the later one.
    const Case cases[] = {
        {"Сумма", "", {}, "Имя функции \"Сумма\" уже используется."},
        {"Разность", "SUM", {}, "Имя функции \"SUM\" уже используется."},
        {"Разность", "", {"А", "а"}, "Имя аргумента \"а\" уже используется."},
    };
    for (const Case& c : cases) {
        messages.shown.clear();
        int shown = 0;
        dialogs.function = [&](FunctionDlgModel& model) {
            model.data.name1 = c.name1;
            model.data.name2 = c.name2;
            model.data.executeName = "f";
            // The model can only hold what this showing puts in, so the argument lists do not grow
            // from one showing to the next.
            model.data.args.clear();
            for (const char* arg : c.args) {
                model.data.args.push_back({arg, VT_I2, 0, {}});
            }
            // OK at the first showing and Cancel at the second: the refusal brings the dialog up
            // again, and without the Cancel it would be refused over and over.
            return ++shown == 1;
        };
        commands->Execute(CommandId::NewFunction);
        EXPECT_EQ(shown, 2) << c.message;
        ASSERT_EQ(messages.shown.size(), 1u) << c.message;
        EXPECT_EQ(messages.shown[0].text, c.message);
        // After the Cancel the library has only the function it began with.
        EXPECT_EQ(document->GetLibrary(1).GetFunctionCount(), 1u) << c.message;
    }
}

// Names that came in unchecked (pasted arguments, an argument dialog of the main window) stop the save with the
// reason, and the file stays as it was.
TEST_F(LibrarianCommandsTest, ALibraryWithRepeatedNamesIsNotSaved) {
    folder.SaveLibrary("lib.kli", "Lib", {{"Сумма", "", 0, {{"А", VT_I2, {}}}, {}}, {"Разность", "", 0, {}, {}}});
    Open();
    const std::string file = document->GetLibrary(1).GetFileName();
    // Taken before any change, to show later that the file was not written.
    const auto before = std::filesystem::last_write_time(file);

    dialogs.argument = [](ArgumentDlgModel& model) {
        // Differs from the function's existing argument "А" only in case.
        model.data = {"а", VT_I2, 0, {}};
        return true;
    };
    ASSERT_EQ(Names(1), (std::vector<std::string>{"Сумма", "Разность"}));
    Select(S::FunctionSelected, 1, {1});
    commands->Execute(CommandId::NewArgument);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Имя аргумента \"а\" уже используется.");

    // Renamed directly on the document, past the check of the function dialog, so the save is the
    // first to meet the clash.
    document->GetLibrary(1).GetFunction(2).SetName1("сумма");
    Select(S::LibrarySelected, 1);
    commands->Execute(CommandId::SaveLibrary);
    ASSERT_EQ(messages.shown.size(), 2u);
    // The reason stands on a line of its own below the name of the library.
    EXPECT_EQ(messages.shown[1].text, "Библиотека Lib не сохранена:\nИмя функции \"Сумма\" уже используется.");
    EXPECT_TRUE(document->GetLibrary(1).IsModified());
    EXPECT_EQ(std::filesystem::last_write_time(file), before);
}

TEST_F(LibrarianCommandsTest, AFileThatDoesNotOpenSaysSo) {
    Open();
    const std::string file = DataFolder() + "damaged.kli";
    // Written after Open, so loading the data folder does not meet it. The stream is a temporary
    // and closes at the end of the statement, before the command reads the file.
    std::ofstream(file, std::ios::binary) << "not a library at all";
    dialogs.toOpen = {file};
    // No selection is needed: opening is among the commands that work from the start.
    commands->Execute(CommandId::OpenLibrary);
    EXPECT_EQ(document->GetLibraryCount(), 0u);
    ASSERT_EQ(messages.shown.size(), 1u);
    // A search that may only match at position 0 checks the beginning of the text, because a
    // reason from the library core may follow it.
    EXPECT_EQ(messages.shown[0].text.rfind("Не удалось открыть библиотеку " + file + ".", 0), 0u)
        << messages.shown[0].text;
}

} // namespace
} // namespace shelfdesk::testing
