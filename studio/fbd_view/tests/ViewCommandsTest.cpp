/*
 * Runs the diagram view's commands against a small real document and checks when they are enabled,
 * when they show a check mark and what they set going. The fixture puts the elements, opens the
 * document and then builds the view, whose commands read the IDE mode through a host the test can
 * switch at any moment. Commands sent to the view ask a scripted dialog where they need one and
 * leave an operation state in an insertion target. The first group of tests uses a target that
 * merely stores that state. The second puts the real mouse input behind the same commands, so a
 * click carries out what a command armed.
 */
#include "studio/fbd_editor/FbdCommandDialogs.h"
#include "studio/fbd_editor/tests/EditFixture.h"
#include "studio/fbd_model/CFBDElemComment.h"
#include "studio/fbd_view/CFBDEditorView.h"
#include "studio/fbd_view/FbdEditInput.h"
#include "studio/fbd_view/FbdEditInputTarget.h"
#include "studio/fbd_view/FbdInsertionTarget.h"
#include "studio/fbd_view/FbdViewCommands.h"
#include "studio/fbd_view/FbdViewHost.h"
#include "studio/shell/CommandIds.h"
#include "studio/shell/FrameCommandTable.h"
#include "studio/shell/MainFrameToolbars.h"

#include <QTest>
#include <set>

using fbdformat::FbdField;

namespace studio::testing {
namespace {

using fbdformat::FbdBlockOrderKind;
using fbdformat::FbdConstantKind;
using fbdformat::FbdDataArrayKind;

// The view's host over the fixture's document, in the IDE mode the test sets.
class DocumentViewHost : public FbdViewHost {
public:
    // Keeps a reference to the fixture's host, so a test that changes host.ideMode between two
    // queries gets the new mode without rebuilding the view.
    explicit DocumentViewHost(const ScriptedHost& host) : host_(host) {}
    // Without a document there is no scheme; the null answer covers the time before SetUp assigns
    // the document.
    FbdScheme* GetScheme() const override { return document != nullptr ? document->GetSchemeBuilder() : nullptr; }
    int GetIdeMode() const override { return host_.ideMode; }

    // Borrowed from the fixture, and assigned after Open() because the document is taken from
    // there.
    CFBDEditorDoc* document = nullptr;

private:
    const ScriptedHost& host_;
};

// The state set by the commands and nothing more, so that each rule is seen by itself.
class RecordedOperation final : public FbdInsertionTarget {
public:
    std::int32_t GetOperationState() const override { return state_; }
    // The second argument is dropped: these tests look at the state alone, and nothing follows
    // from setting it.
    void SetOperationState(std::int32_t state, bool) override { state_ = state; }
    std::int32_t GetHitKind() const override { return hitKind_; }
    // Keeps the kind and forgets which element was hit, so a test can fake a hit by filling in
    // nothing but the kind.
    void SetHit(const FbdElementRef& hit) override { hitKind_ = hit.kind; }

private:
    std::int32_t state_ = FbdOperation::Idle;
    // Zero stands for no element under the pointer; the right click on empty space expects this
    // value.
    std::int32_t hitKind_ = 0;
};

// Answers every dialog as the test says and records what was asked.
class ScriptedDialogs : public FbdCommandDialogs {
public:
    // Records the command before answering, so a cancelled dialog counts as asked too.
    bool ChooseForInsertion(std::uint32_t command) override {
        insertions.push_back(command);
        return ok;
    }
    // Hands the choice over once and puts back the same single default entry the member starts
    // with, so a second dialog cannot place the first one's choice again unless the test sets it
    // anew.
    FbdInsertEntries TakeInsertion() override { return std::exchange(chosen, {FbdInsertData{}}); }
    // Keeps the offered names even when the answer is Cancel. An empty list afterwards therefore
    // means the dialog was not reached, or was offered nothing.
    bool ChooseDataArrayVariables(const std::vector<std::string>& dataArrays) override {
        offered = dataArrays;
        return ok;
    }
    // Notes the element's kind and changes nothing in it, so a test sees that the dialog was
    // reached and for which kind.
    void EditElement(CFBDElement& element) override { edited.push_back(element.GetKind()); }
    void EnterValue(CFBDElement& element) override { valuesAsked.push_back(element.GetKind()); }
    void EditSchemeStyle() override { ++styles; }

    // One answer shared by both choosing dialogs; it stays as set until the test changes it, so a
    // loop that cancels must set it back.
    bool ok = true;
    // What the next insert dialog that ends with OK chose.
    FbdInsertEntries chosen{FbdInsertData{}};
    std::vector<std::uint32_t> insertions;
    std::vector<std::string> offered;
    std::vector<std::int32_t> edited;
    std::vector<std::int32_t> valuesAsked;
    int styles = 0;
};

// Holds the scheme the tests share: a variable and a constant on the left, an empty loop, a second
// loop holding an IF block and a data array, and one order block below. The tests click by
// coordinates, so moving an element here means checking their points too.
class ViewCommandsTest : public EditFixture {
protected:
    // The order matters: elements first, then Open(), then the host's document, and last the view
    // and its commands, which are built from that document.
    void SetUp() override {
        // The rectangle is left, top, right, bottom: x from 100 to 160 and y from 100 to 120, so
        // the point (130, 110) used by the click tests falls inside it.
        variable = Put(FbdVariableKind, {100, 100, 160, 120});
        // Covers y from 300 to 320, so (130, 310) hits the constant and misses the variable above
        // it.
        constant = Put(FbdConstantKind, {100, 300, 160, 320});
        // Nothing is ever put inside this loop; the test of the message about missing data arrays
        // depends on that.
        emptyLoop = Put(FbdSequenceOpKind, {400, 100, 900, 600});
        loop = Put(FbdSequenceOpKind, {1000, 100, 1600, 600});
        // The last argument names the parent by kind and id, so the loop has to be put first for
        // its id to exist.
        innerIf = Put(FbdConditionalOpKind, {1100, 200, 1300, 400}, {FbdSequenceOpKind, loop});
        // Written through the writer directly because the array needs a text: this name is what
        // the variables dialog is later expected to offer.
        writer->AddElement(
            FbdDataArrayKind, 0,
            [](FbdRecord& record) {
                record.SetText(FbdField::FBDText, "МД1");
                record.SetFloat(FbdField::FBDLeft, 1050);
                record.SetFloat(FbdField::FBDTop, 500);
            },
            FbdSequenceOpKind, loop);
        // The single order block of the scheme; commenting it out leaves none in force, which the
        // automatic order test relies on.
        order = Put(FbdBlockOrderKind, {100, 700, 300, 900});
        Open();
        viewHost.document = document.get();
        view = std::make_unique<CFBDEditorView>(viewHost);
        // The view takes ownership below, so the raw pointer is saved before the move; it stays
        // usable as long as the view keeps these commands.
        auto made = std::make_unique<FbdViewCommands>(*document, *view, viewHost, operation, dialogs);
        commands = made.get();
        view->SetCommands(std::move(made));
    }

    // Asks through the command router with the view as the sole target, the way a menu or toolbar
    // would, and computes the state afresh on every call.
    ui::CommandState StateOf(std::uint32_t id) { return ui::CommandRouter::Update({view.get()}, id); }
    // Clears first, so the selection holds exactly the one element whatever an earlier step left
    // selected.
    void SelectOnly(int32_t kind, int32_t id) {
        document->Selection().Clear();
        document->Selection().Select(Element(kind, id), true);
    }
    // Returns a reference into items, which the next call rebuilds; read what is needed before
    // asking for another entry.
    const FbdViewCommands::MenuItem& MenuItem(std::uint32_t id) {
        items = commands->ContextMenuItems();
        const auto found = std::ranges::find(items, id, &FbdViewCommands::MenuItem::id);
        EXPECT_NE(found, items.end());
        return *found;
    }

    // Members are destroyed in reverse order, so the host, the recorded operation and the dialogs
    // outlive the view and the commands that were given them.
    DocumentViewHost viewHost{host};
    RecordedOperation operation;
    ScriptedDialogs dialogs;
    std::unique_ptr<CFBDEditorView> view;
    FbdViewCommands* commands = nullptr;
    std::vector<FbdViewCommands::MenuItem> items;
    int32_t variable = 0, constant = 0, emptyLoop = 0, loop = 0, innerIf = 0, order = 0;
};

// Each row gives a command, what is selected, and whether it is enabled in editing and in
// debugging. A command may have several rows where the selection decides: a data array needs the
// loop itself selected, while its variables are also allowed from an IF block inside a loop.
TEST_F(ViewCommandsTest, EachCommandIsEnabledByItsRuleInEditingAndInDebugging) {
    enum class Selection { None, Variable, EmptyLoop, IfInLoop };
    const struct {
        std::uint32_t command;
        Selection selection;
        bool editing;
        bool debugging;
    } cases[] = {
        {CommandId::EditMode, Selection::None, true, false},
        {CommandId::FunctionList, Selection::None, true, false},
        {CommandId::VariableList, Selection::None, true, false},
        {CommandId::Constant, Selection::None, true, false},
        {CommandId::StExpression, Selection::None, true, false},
        {CommandId::Comment, Selection::None, true, false},
        {CommandId::MessageElement, Selection::None, true, true},
        {CommandId::Link, Selection::None, true, false},
        {CommandId::InvertedLink, Selection::None, true, false},
        {CommandId::IfBlock, Selection::None, true, false},
        {CommandId::ProcedureList, Selection::None, true, false},
        {CommandId::Output, Selection::None, true, false},
        {CommandId::ForBlock, Selection::None, true, false},
        {CommandId::OrderBlock, Selection::None, true, false},
        {CommandId::DataArray, Selection::None, false, false},
        {CommandId::DataArray, Selection::EmptyLoop, true, false},
        {CommandId::DataArray, Selection::IfInLoop, false, false},
        {CommandId::DataArrayVariables, Selection::Variable, false, false},
        {CommandId::DataArrayVariables, Selection::EmptyLoop, true, false},
        {CommandId::DataArrayVariables, Selection::IfInLoop, true, false},
        {CommandId::Break, Selection::None, false, false},
        {CommandId::Break, Selection::IfInLoop, true, false},
        {CommandId::EditCopy, Selection::None, false, false},
        {CommandId::EditCopy, Selection::Variable, true, false},
        {CommandId::EditCut, Selection::Variable, true, false},
        {CommandId::EditPaste, Selection::Variable, false, false},
        {CommandId::EditDelete, Selection::None, false, false},
        {CommandId::EditDelete, Selection::Variable, true, false},
        {CommandId::SelectAllText, Selection::None, true, true},
        {CommandId::ChangeElement, Selection::None, true, false},
        {CommandId::EditReplace, Selection::None, false, false},
        {CommandId::EditReplace, Selection::Variable, true, false},
        {CommandId::EditReplace, Selection::EmptyLoop, false, false},
        {CommandId::EditUndo, Selection::None, false, false},
        {CommandId::EditRedo, Selection::None, false, false},
        {CommandId::CommentOut, Selection::Variable, true, false},
        {CommandId::InvertLine, Selection::Variable, false, false},
        {CommandId::ExecutionOrder, Selection::None, true, true},
        {CommandId::AutoExecutionOrder, Selection::None, true, false},
        {CommandId::PinTypes, Selection::None, true, true},
        {CommandId::FunctionPinNames, Selection::None, true, true},
        {CommandId::Position, Selection::None, true, true},
        {CommandId::SchemeStyle, Selection::None, true, true},
        {CommandId::CopyAsPicture, Selection::None, true, true},
        {CommandId::FilePrint, Selection::None, true, true},
        {CommandId::FilePrintPreview, Selection::None, true, true},
        {CommandId::ZoomIn, Selection::None, true, true},
    };
    // The loop asks for states and runs no command, so nothing is copied or changed on the way;
    // that is why paste, undo and redo stay disabled in both modes.
    for (const auto& c : cases) {
        document->Selection().Clear();
        if (c.selection == Selection::Variable)
            SelectOnly(FbdVariableKind, variable);
        else if (c.selection == Selection::EmptyLoop)
            SelectOnly(FbdSequenceOpKind, emptyLoop);
        else if (c.selection == Selection::IfInLoop)
            SelectOnly(FbdConditionalOpKind, innerIf);
        // The selection is made once and the mode switched around it, so a difference between the
        // two answers comes from the mode alone.
        host.ideMode = IdeModeEdit;
        EXPECT_EQ(StateOf(c.command).enabled, c.editing) << c.command << " editing";
        host.ideMode = IdeModeDebug;
        EXPECT_EQ(StateOf(c.command).enabled, c.debugging) << c.command << " debugging";
    }
}

// The last column says whether the command must go through the insertion dialog before it arms its
// state. The others arm at once.
TEST_F(ViewCommandsTest, InsertCommandsArmTheirStateAndCheckWhileArmed) {
    const struct {
        std::uint32_t command;
        std::int32_t state;
        bool dialog;
    } cases[] = {
        {CommandId::FunctionList, FbdOperation::InsertFunction, true},
        {CommandId::VariableList, FbdOperation::InsertVariable, true},
        {CommandId::Constant, FbdOperation::InsertConstant, true},
        {CommandId::StExpression, FbdOperation::InsertExpression, true},
        {CommandId::Comment, FbdOperation::InsertComment, true},
        {CommandId::MessageElement, FbdOperation::InsertMessage, true},
        {CommandId::ProcedureList, FbdOperation::InsertProcedure, true},
        {CommandId::Link, FbdOperation::DrawLine, false},
        {CommandId::InvertedLink, FbdOperation::DrawInvertedLine, false},
        {CommandId::IfBlock, FbdOperation::InsertIfBlock, false},
        {CommandId::Output, FbdOperation::InsertExit, false},
        {CommandId::ForBlock, FbdOperation::InsertForBlock, false},
        {CommandId::OrderBlock, FbdOperation::InsertOrderBlock, false},
    };
    for (const auto& c : cases) {
        // Emptied for each row so that the count below is this command's own: 1 with a dialog, 0
        // without.
        dialogs.insertions.clear();
        dialogs.ok = true;
        ASSERT_TRUE(view->OnCommand(c.command));
        EXPECT_EQ(operation.GetOperationState(), c.state) << c.command;
        EXPECT_TRUE(StateOf(c.command).checked) << c.command;
        EXPECT_FALSE(StateOf(CommandId::EditMode).checked) << c.command;
        EXPECT_EQ(dialogs.insertions.size(), c.dialog ? 1u : 0u) << c.command;
        // The edit mode command is the way back from an armed state; it also makes the next row
        // start from idle.
        view->OnCommand(CommandId::EditMode);
        EXPECT_EQ(operation.GetOperationState(), FbdOperation::Idle);
        EXPECT_TRUE(StateOf(CommandId::EditMode).checked);
        if (!c.dialog)
            continue;
        // The state was already idle here, so this shows that a refused dialog does not arm the
        // command.
        dialogs.ok = false;
        view->OnCommand(c.command);
        EXPECT_EQ(operation.GetOperationState(), FbdOperation::Idle) << c.command << ": a cancelled dialog idles";
    }
}

TEST_F(ViewCommandsTest, LinesCheckWhileDrawnAndDebuggingIdlesInsteadOfArming) {
    // Once the first end of a line is set, the state is no longer the one the command armed. The
    // link button must stay checked through these later states as well, whichever end the line
    // began from.
    for (const std::int32_t drawing : {FbdOperation::LineFromOutput, FbdOperation::LineFromInput}) {
        operation.SetOperationState(drawing, false);
        EXPECT_TRUE(StateOf(CommandId::Link).checked);
        EXPECT_FALSE(StateOf(CommandId::InvertedLink).checked);
    }
    operation.SetOperationState(FbdOperation::InvertedLineFromInput, false);
    EXPECT_TRUE(StateOf(CommandId::InvertedLink).checked);

    view->OnCommand(CommandId::Link);
    host.ideMode = IdeModeDebug;
    // The message command is enabled while debugging, yet it too returns to idle and opens no
    // insertion dialog.
    for (const std::uint32_t command : {CommandId::Link, CommandId::FunctionList, CommandId::MessageElement}) {
        // Armed anew in every pass, because the previous command left the state idle and the next
        // result would prove nothing.
        operation.SetOperationState(FbdOperation::DrawLine, false);
        view->OnCommand(command);
        EXPECT_EQ(operation.GetOperationState(), FbdOperation::Idle) << command;
    }
    EXPECT_TRUE(dialogs.insertions.empty());
    // The order block in a debugging session leaves the state as it was.
    operation.SetOperationState(FbdOperation::DrawLine, false);
    view->OnCommand(CommandId::OrderBlock);
    EXPECT_EQ(operation.GetOperationState(), FbdOperation::DrawLine);
}

// With the empty loop selected the command is enabled but finds no array to offer, so it shows a
// message, skips the dialog and stays idle.
TEST_F(ViewCommandsTest, DataArrayVariablesOfALoopWithoutDataArraysIdleWithTheMessage) {
    SelectOnly(FbdSequenceOpKind, emptyLoop);
    view->OnCommand(CommandId::DataArrayVariables);
    EXPECT_EQ(operation.GetOperationState(), FbdOperation::Idle);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Данный блок 'ДЛЯ' не содержит ни одного массива данных"});
    EXPECT_TRUE(dialogs.offered.empty());

    // An IF block inside a loop offers the loop's arrays.
    SelectOnly(FbdConditionalOpKind, innerIf);
    view->OnCommand(CommandId::DataArrayVariables);
    EXPECT_EQ(operation.GetOperationState(), FbdOperation::InsertDataArrayVariable);
    EXPECT_EQ(dialogs.offered, std::vector<std::string>{"МД1"});
    // Still the one message from the empty loop: the second call found an array and had nothing to
    // report.
    EXPECT_EQ(Shown().size(), 1u);
    // The armed state alone does not check this command; the kind last hit counts too. The state
    // stays the same through both queries below and only the hit changes.
    FbdElementRef loop;
    loop.kind = FbdSequenceOpKind;
    operation.SetHit(loop);
    EXPECT_TRUE(StateOf(CommandId::DataArrayVariables).checked);
    FbdElementRef block;
    block.kind = FbdConditionalOpKind;
    operation.SetHit(block);
    EXPECT_FALSE(StateOf(CommandId::DataArrayVariables).checked) << "checked only over a loop block";
}

// Compares the whole scheme as a picture before and after, so an undo that restores the element
// but loses some detail would be noticed.
TEST_F(ViewCommandsTest, DeleteUndoAndRedoThroughTheViewsKeys) {
    const std::string before = Picture();
    SelectOnly(FbdVariableKind, variable);
    QTest::keyClick(view.get(), Qt::Key_Delete);
    EXPECT_EQ(Element(FbdVariableKind, variable), nullptr);
    EXPECT_TRUE(StateOf(CommandId::EditUndo).enabled);
    QTest::keyClick(view.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Picture(), before);
    QTest::keyClick(view.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Element(FbdVariableKind, variable), nullptr);
    // The second undo key takes back what the redo just repeated, so the picture must equal the
    // first one again.
    QTest::keyClick(view.get(), Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_EQ(Picture(), before);

    // While debugging the keys change nothing.
    host.ideMode = IdeModeDebug;
    // Selected again so that the mode, and not an empty selection, is what keeps the element from
    // being deleted.
    SelectOnly(FbdVariableKind, variable);
    QTest::keyClick(view.get(), Qt::Key_Delete);
    EXPECT_NE(Element(FbdVariableKind, variable), nullptr);
}

TEST_F(ViewCommandsTest, KeysNameTheirCommands) {
    // The modifiers are part of the key: Delete alone deletes, with Shift it cuts, and with Ctrl
    // it names nothing. A command of 0 means the view has no command for that key.
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        std::uint32_t command;
    } cases[] = {
        {Qt::Key_C, Qt::ControlModifier, CommandId::EditCopy},
        {Qt::Key_Insert, Qt::ControlModifier, CommandId::EditCopy},
        {Qt::Key_X, Qt::ControlModifier, CommandId::EditCut},
        {Qt::Key_Delete, Qt::ShiftModifier, CommandId::EditCut},
        {Qt::Key_V, Qt::ControlModifier, CommandId::EditPaste},
        {Qt::Key_Insert, Qt::ShiftModifier, CommandId::EditPaste},
        {Qt::Key_Delete, Qt::NoModifier, CommandId::EditDelete},
        {Qt::Key_A, Qt::ControlModifier, CommandId::SelectAllText},
        {Qt::Key_Z, Qt::ControlModifier, CommandId::EditUndo},
        {Qt::Key_Backspace, Qt::AltModifier, CommandId::EditUndo},
        {Qt::Key_Y, Qt::ControlModifier, CommandId::EditRedo},
        {Qt::Key_H, Qt::ControlModifier, CommandId::EditReplace},
        {Qt::Key_T, Qt::ControlModifier, CommandId::PinTypes},
        {Qt::Key_F4, Qt::NoModifier, CommandId::ExecutionOrder},
        {Qt::Key_P, Qt::ControlModifier, CommandId::FilePrint},
        {Qt::Key_Delete, Qt::ControlModifier, 0},
        {Qt::Key_Left, Qt::NoModifier, 0},
        {Qt::Key_Escape, Qt::NoModifier, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FbdViewCommands::KeyCommand(c.key, c.modifiers), c.command) << c.key;
}

// Every command of the command table and every command the diagram view carries out is within the user's reach: a
// menu item, a toolbar button, a key of the frame or of the view, or an entry of the view's context menu.
TEST_F(ViewCommandsTest, EveryCommandHasAMenuItemAButtonAKeyOrAContextMenuEntry) {
    // The commands that stand nowhere, each for its reason.
    const std::set<std::uint32_t> unplaced = {
        // Printing without the print dialog: the IDE's print of several program files runs it for each diagram.
        CommandId::FilePrintDirect,
    };
    // Collects the ids the user can get at from four sources: the command table, the toolbars, the
    // view's keys and its context menu.
    std::set<std::uint32_t> placed;
    // A command of the menus, with keys, or with an entry in the context menu of a window.
    for (const FrameCommand& command : AllCommands()) {
        // One of the three is enough; an entry with none of them has to be found in a later source
        // or be listed as unplaced.
        if (command.menu != nullptr || command.keys != nullptr || command.contextText != nullptr)
            placed.insert(command.id);
    }
    for (const ToolbarDefinition& toolbar : DefaultToolbars())
        placed.insert(toolbar.buttons.begin(), toolbar.buttons.end());
    // The keys tried are these five, the letters and F1 to F12. A command bound to some other key
    // of the view would not be found here until the key is added.
    std::vector<int> keys = {Qt::Key_Insert, Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Home, Qt::Key_End};
    // Counting upward works because Qt numbers the letter keys, and likewise the function keys,
    // without gaps.
    for (int key = Qt::Key_A; key <= Qt::Key_Z; ++key)
        keys.push_back(key);
    for (int key = Qt::Key_F1; key <= Qt::Key_F12; ++key)
        keys.push_back(key);
    // 5 + 26 + 12 = 43 keys with five modifier sets make 215 lookups. A combination without a
    // command adds 0 to the set, which does no harm since the search for the view's ids starts at
    // 1.
    for (const int key : keys) {
        for (const Qt::KeyboardModifiers modifiers :
             {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ControlModifier),
              Qt::KeyboardModifiers(Qt::ShiftModifier), Qt::KeyboardModifiers(Qt::AltModifier),
              Qt::ControlModifier | Qt::ShiftModifier})
            placed.insert(FbdViewCommands::KeyCommand(key, modifiers));
    }
    // Entries count even when greyed: the question is whether the command has a place, not whether
    // it can run now.
    for (const FbdViewCommands::MenuItem& item : commands->ContextMenuItems())
        placed.insert(item.id);

    // The table's commands, and those the view registered: every number a command may have is asked.
    std::set<std::uint32_t> all;
    for (const FrameCommand& command : AllCommands())
        all.insert(command.id);
    // Goes through every nonzero 16-bit number, 1 to 65535, so a newly registered command is
    // checked without being named here.
    for (std::uint32_t id = 1; id < 0x10000; ++id) {
        ui::CommandState state;
        // A true answer means the view knows the command; the state it filled in is ignored.
        if (commands->OnUpdateCommand(id, state))
            all.insert(id);
    }
    for (const std::uint32_t id : all)
        EXPECT_TRUE(placed.contains(id) || unplaced.contains(id)) << "command " << id << " cannot be reached";
    // Keeps the exception list honest: an id that no longer exists, or that has since been given a
    // place, fails here and must be taken out.
    for (const std::uint32_t id : unplaced) {
        EXPECT_TRUE(all.contains(id)) << id;
        EXPECT_FALSE(placed.contains(id)) << id << " has a place after all";
    }
}

// The automatic order depends on an order block that is not commented out. With one such block in
// the scheme, commenting it switches the command off and uncommenting switches it on again.
TEST_F(ViewCommandsTest, CommentingTheOnlyOrderBlockDisablesTheAutomaticOrder) {
    ASSERT_NE(Element(FbdBlockOrderKind, order), nullptr);
    EXPECT_TRUE(StateOf(CommandId::AutoExecutionOrder).enabled);
    SelectOnly(FbdBlockOrderKind, order);
    ASSERT_TRUE(StateOf(CommandId::CommentOut).enabled);
    view->OnCommand(CommandId::CommentOut);
    EXPECT_TRUE(Element(FbdBlockOrderKind, order)->IsCommented());
    EXPECT_FALSE(StateOf(CommandId::AutoExecutionOrder).enabled);
    // Selected anew, so the step does not depend on what commenting left selected.
    SelectOnly(FbdBlockOrderKind, order);
    view->OnCommand(CommandId::Uncomment);
    EXPECT_FALSE(Element(FbdBlockOrderKind, order)->IsCommented());
    EXPECT_TRUE(StateOf(CommandId::AutoExecutionOrder).enabled);
}

// Paste is disabled until something has been copied. Running it inserts nothing yet; it arms a
// state, like the insertion commands.
TEST_F(ViewCommandsTest, CopyThenPasteArmsThePaste) {
    EXPECT_FALSE(StateOf(CommandId::EditPaste).enabled);
    SelectOnly(FbdVariableKind, variable);
    view->OnCommand(CommandId::EditCopy);
    EXPECT_TRUE(StateOf(CommandId::EditPaste).enabled);
    view->OnCommand(CommandId::EditPaste);
    EXPECT_EQ(operation.GetOperationState(), FbdOperation::Paste);
}

TEST_F(ViewCommandsTest, DisplaySwitchesToggleAndCheck) {
    // Every switch owns one bit, 1, 2 or 4, and is tested by masking that bit. Two runs of the
    // command must set it and clear it again, which also shows that the three start switched off.
    for (const auto& [command, option] :
         {std::pair{CommandId::PinTypes, 1u}, std::pair{CommandId::FunctionPinNames, 2u},
          std::pair{CommandId::Position, 4u}}) {
        view->OnCommand(command);
        EXPECT_EQ(view->GetDisplayOptions() & option, option) << command;
        EXPECT_TRUE(StateOf(command).checked);
        view->OnCommand(command);
        EXPECT_EQ(view->GetDisplayOptions() & option, 0u) << command;
        EXPECT_FALSE(StateOf(command).checked);
    }
    const std::int32_t shown = document->GetLoopDisplayFlag();
    view->OnCommand(CommandId::ExecutionOrder);
    // The flag is a number, so both sides are reduced to zero or nonzero before they are compared.
    EXPECT_NE(document->GetLoopDisplayFlag() != 0, shown != 0);
    EXPECT_EQ(StateOf(CommandId::ExecutionOrder).checked, document->GetLoopDisplayFlag() != 0);

    view->OnCommand(CommandId::ZoomIn);
    EXPECT_EQ(view->GetZoomPercent(), 125);
    view->OnCommand(CommandId::Zoom100);
    EXPECT_EQ(view->GetZoomPercent(), 100);
}

TEST_F(ViewCommandsTest, RightClickOnEmptySpaceClearsTheSelectionAndGreysChange) {
    SelectOnly(FbdVariableKind, variable);
    // The point lies beyond every element, the furthest ending at x 1600 and y 900. The call still
    // succeeds, because the menu is offered on empty space too.
    ASSERT_TRUE(commands->SelectForContextMenu({3000, 3000}));
    EXPECT_TRUE(document->Selection().GetElements().empty());
    EXPECT_EQ(operation.GetHitKind(), 0);
    // With nothing selected the command itself is enabled in editing, but its menu entry is grey:
    // the menu adds a rule of its own on top of the command's state.
    EXPECT_FALSE(MenuItem(CommandId::ChangeElement).state.enabled);
    EXPECT_FALSE(MenuItem(CommandId::EditDelete).state.enabled);
    EXPECT_TRUE(MenuItem(CommandId::SchemeStyle).state.enabled);
    EXPECT_EQ(MenuItem(CommandId::ChangeElement).text, "Изменить...");

    // On an element it is selected alone, and can be changed.
    ASSERT_TRUE(commands->SelectForContextMenu({130, 110}));
    EXPECT_TRUE(Element(FbdVariableKind, variable)->IsSelected());
    EXPECT_EQ(document->Selection().GetElements().size(), 1u);
    EXPECT_EQ(operation.GetHitKind(), FbdVariableKind);
    EXPECT_TRUE(MenuItem(CommandId::ChangeElement).state.enabled);
    EXPECT_TRUE(MenuItem(CommandId::EditDelete).state.enabled);

    // Ctrl+H changes the element the menu was opened on.
    view->OnCommand(CommandId::EditReplace);
    EXPECT_EQ(dialogs.edited, std::vector<std::int32_t>{FbdVariableKind});
    EXPECT_TRUE(Element(FbdVariableKind, variable)->IsSelected()) << "what lies under the point is selected again";

    // While debugging the menu is not offered and the state idles.
    host.ideMode = IdeModeDebug;
    // Armed beforehand so that the idle state afterwards is the doing of the refused menu.
    operation.SetOperationState(FbdOperation::DrawLine, false);
    EXPECT_FALSE(commands->SelectForContextMenu({130, 110}));
    EXPECT_EQ(operation.GetOperationState(), FbdOperation::Idle);
    // In debugging the menu greys every entry, even those such as the scheme style whose command
    // stays enabled.
    for (const auto& item : commands->ContextMenuItems())
        EXPECT_FALSE(item.state.enabled) << item.text;
}

// Ctrl+H opens the edit dialog of the selected element directly; the recorded kind shows which
// element was passed on.
TEST_F(ViewCommandsTest, ReplaceChangesTheSelectedElementWithoutAFindDialog) {
    SelectOnly(FbdConstantKind, constant);
    QTest::keyClick(view.get(), Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(dialogs.edited, std::vector<std::int32_t>{FbdConstantKind});
    EXPECT_TRUE(Element(FbdConstantKind, constant)->IsSelected());
    EXPECT_TRUE(Shown().empty());

    // Nothing selected: nothing to change.
    document->Selection().Clear();
    view->OnCommand(CommandId::ChangeElement);
    // The count is still the one from Ctrl+H. The command may run with nothing selected, and then
    // does nothing.
    EXPECT_EQ(dialogs.edited.size(), 1u);
}

// The result of DoubleClick tells whether the click was used. In editing an element under the
// point opens its edit dialog; in debugging a variable is asked for a value and a constant is
// passed over.
TEST_F(ViewCommandsTest, DoubleClickEditsInEditingAndAsksValuesOfVariablesOnlyInDebugging) {
    EXPECT_TRUE(commands->DoubleClick({130, 110}));
    EXPECT_EQ(dialogs.edited, std::vector<std::int32_t>{FbdVariableKind});
    EXPECT_TRUE(Element(FbdVariableKind, variable)->IsSelected());
    EXPECT_FALSE(commands->DoubleClick({3000, 3000}));

    // An armed insertion is not disturbed by a double click.
    operation.SetOperationState(FbdOperation::InsertFunction, false);
    // The point lies on the constant, which would be edited if no insertion were armed.
    EXPECT_FALSE(commands->DoubleClick({130, 310}));
    EXPECT_EQ(dialogs.edited.size(), 1u);

    host.ideMode = IdeModeDebug;
    EXPECT_FALSE(commands->DoubleClick({130, 310})) << "a constant takes no value";
    EXPECT_TRUE(dialogs.valuesAsked.empty());
    // The insertion armed above was still pending; the double click in debugging drops it even
    // though it found nothing to ask for.
    EXPECT_EQ(operation.GetOperationState(), FbdOperation::Idle);
    EXPECT_TRUE(commands->DoubleClick({130, 110}));
    EXPECT_EQ(dialogs.valuesAsked, std::vector<std::int32_t>{FbdVariableKind});
    EXPECT_EQ(dialogs.edited.size(), 1u);
}

// The commands over the view's own gestures, as the IDE joins them: what a command arms, the mouse carries out.
class ArmedCommandsTest : public ViewCommandsTest {
protected:
    // Runs the base set-up first, since the view and the document must exist, and then replaces
    // the commands with ones that arm the real mouse input. From here on the state is read from
    // armed; the recorded operation of the base class is no longer driven.
    void SetUp() override {
        ViewCommandsTest::SetUp();
        auto made = std::make_unique<FbdEditInput>(viewHost, *document);
        // Saved before the view takes ownership, so that the tests can ask how many entries are
        // still pending.
        input = made.get();
        view->SetInput(std::move(made));
        armed = std::make_unique<FbdEditInputTarget>(*input, dialogs);
        // Built from the same dialogs as before but from the new target, so the scripted choices
        // end up in the mouse input.
        auto wired = std::make_unique<FbdViewCommands>(*document, *view, viewHost, *armed, dialogs);
        commands = wired.get();
        view->SetCommands(std::move(wired));
        view->resize(1200, 900);
        view->show();
        // Mouse events are sent to real positions in the window, so the test stops here if it does
        // not appear.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }

    // Mouse events go to the viewport of the scroll area, while the tests send keys to the view
    // itself.
    QWidget* Port() const { return view->viewport(); }
    // Tests give points in scheme units; converting through the view keeps them right under its
    // zoom and scrolling.
    QPoint At(FbdPoint point) const { return view->ToDevice(point); }
    void Click(FbdPoint point) { QTest::mouseClick(Port(), Qt::LeftButton, Qt::NoModifier, At(point)); }
    // The text of the one element the last click placed and selected; empty when there is not exactly one.
    std::string Placed(std::int32_t kind) const {
        const auto& selected = document->Selection().GetElements();
        // The size is checked first, so begin() is read on a set that has an element. A wrong kind
        // also gives the empty text.
        if (selected.size() != 1 || selected.begin()->first->GetKind() != kind)
            return {};
        const CFBDElement* placed = selected.begin()->first;
        // A comment's text is read through its own class; the kind was compared above, which makes
        // the cast valid.
        if (kind == fbdformat::FbdCommentKind)
            return static_cast<const CFBDElemComment*>(placed)->GetCommentText();
        return placed->GetText();
    }

    FbdEditInput* input = nullptr;
    std::unique_ptr<FbdEditInputTarget> armed;
};

// A real-valued variable of the given name, ready to be one entry of a dialog's choice. The tests
// tell the entries apart by name.
CFBDElemVariable::Parameters Named(const std::string& name) {
    CFBDElemVariable::Parameters variable;
    variable.valueType = FbdReal32;
    variable.pattern = 3;
    variable.name = name;
    return variable;
}

TEST_F(ArmedCommandsTest, EachClickPlacesThePendingEntryOfTheArmedCommandUntilTheListIsDone) {
    // The length of the last list is the number of clicks the row makes: three variables take
    // three, while the loop block, which has no dialog and no entries, still takes one.
    const struct {
        std::uint32_t command;
        FbdInsertEntries chosen;
        std::int32_t kind;
        std::vector<std::string> placed;
    } cases[] = {
        {CommandId::VariableList, {Named("a"), Named("b"), Named("c")}, FbdVariableKind, {"a", "b", "c"}},
        {CommandId::Comment, {std::string("насос")}, fbdformat::FbdCommentKind, {"насос"}},
        {CommandId::FunctionList, {CallOf("MAX", {FbdReal32, FbdReal32}, FbdReal32)}, fbdformat::FbdFunctionKind, {""}},
        {CommandId::ForBlock, {}, FbdSequenceOpKind, {""}},
    };
    // Free spots in the scheme. They can be used again for each row because the undos at the end
    // take the placed elements away.
    const std::vector<FbdPoint> clicks{{500, 700}, {200, 160}, {200, 400}};
    for (const auto& c : cases) {
        const int before = document->CountElements(c.kind, true);
        dialogs.chosen = c.chosen;
        ASSERT_TRUE(view->OnCommand(c.command));
        for (std::size_t i = 0; i < c.placed.size(); ++i) {
            // Checked before every click, so the command must stay armed while entries are left.
            EXPECT_TRUE(StateOf(c.command).checked) << c.command << " click " << i;
            Click(clicks[i]);
            // The text is compared for variables and comments, where the choice gave one; for the
            // other kinds it is enough that the new element alone is selected.
            if (c.kind == FbdVariableKind || c.kind == fbdformat::FbdCommentKind)
                EXPECT_EQ(Placed(c.kind), c.placed[i]) << c.command << " click " << i;
            else
                EXPECT_EQ(document->Selection().GetElements().size(), 1u) << c.command;
        }
        EXPECT_EQ(document->CountElements(c.kind, true), before + static_cast<int>(c.placed.size())) << c.command;
        EXPECT_EQ(armed->GetOperationState(), FbdOperation::Idle) << c.command << ": the list is done";
        EXPECT_FALSE(StateOf(c.command).checked) << c.command;
        // The next click selects rather than places.
        Click({1100, 850});
        EXPECT_EQ(document->CountElements(c.kind, true), before + static_cast<int>(c.placed.size())) << c.command;
        // Each placing is two steps: the insertion, and the move by one unit that puts the element on the grid.
        for (std::size_t i = 0; i < 2 * c.placed.size(); ++i)
            document->Undo();
        // Three variables therefore need six undos and a single comment two. The extra click above
        // must leave no step of its own, or the last insertion would still be there.
        EXPECT_EQ(document->CountElements(c.kind, true), before) << c.command;
    }
}

TEST_F(ArmedCommandsTest, ArmingAgainTakesTheNewChoiceAndACancelledDialogPlacesNothing) {
    const int before = document->CountElements(FbdVariableKind, true);
    dialogs.chosen = {Named("a"), Named("b"), Named("c")};
    view->OnCommand(CommandId::VariableList);
    Click({200, 160});
    dialogs.chosen = {Named("d")};
    view->OnCommand(CommandId::VariableList);
    // The first choice had three entries and one was placed; arming again replaces the remaining
    // two instead of adding to them.
    EXPECT_EQ(input->PendingCount(), 1u) << "the rest of the first choice is dropped";
    Click({200, 400});
    EXPECT_EQ(Placed(FbdVariableKind), "d");
    EXPECT_EQ(armed->GetOperationState(), FbdOperation::Idle);

    dialogs.ok = false;
    dialogs.chosen = {Named("e")};
    view->OnCommand(CommandId::VariableList);
    EXPECT_EQ(armed->GetOperationState(), FbdOperation::Idle);
    Click({500, 700});
    // The two are "a" and "d". The entry "e" was chosen in a dialog that ended with Cancel, so the
    // last click had nothing to place.
    EXPECT_EQ(document->CountElements(FbdVariableKind, true), before + 2);
}

TEST_F(ArmedCommandsTest, EscapeMidLineFromTheLinkCommandLeavesTheSchemeUnchanged) {
    const std::string before = Picture();
    // The press below lands two units to the left of this output point, so it also shows that a
    // line can be started without hitting the point exactly.
    const FbdPoint output = Element(FbdVariableKind, variable)->GetContactPoint(1, false);
    view->OnCommand(CommandId::Link);
    EXPECT_TRUE(StateOf(CommandId::Link).checked);
    QTest::mousePress(Port(), Qt::LeftButton, Qt::NoModifier, At({output.x - 2, output.y}));
    // The press turned the armed state into one that remembers the end the line started from.
    EXPECT_EQ(armed->GetOperationState(), FbdOperation::LineFromOutput);
    QTest::mouseMove(Port(), At({300, 250}));
    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_EQ(armed->GetOperationState(), FbdOperation::Idle);
    EXPECT_FALSE(StateOf(CommandId::Link).checked);
    // The button is still down when Escape ends the line. The release falls on the left edge of
    // the constant, and must not finish the line there.
    QTest::mouseRelease(Port(), Qt::LeftButton, Qt::NoModifier, At({100, 310}));
    EXPECT_EQ(Picture(), before);
    // An equal picture is not enough: a line added and removed again would look the same but leave
    // a step to undo.
    EXPECT_FALSE(StateOf(CommandId::EditUndo).enabled) << "no undo step was left";
}

} // namespace
} // namespace studio::testing
