/*
 * Binds the diagram view's commands to the document. The constructor registers an action for each
 * command id, in many cases with a rule for its enabled and checked state, and the context menu
 * and the keys reach the actions through those ids. Insert and paste commands only set the
 * operation state of the insertion target, for a later click to carry out, while editing commands
 * change the document at once and redraw the view. The context menu, the double click and the
 * change command share the last point and hit, by which an element is found and selected again
 * after its dialog.
 */
#include "studio/fbd_view/FbdViewCommands.h"

#include "fbdformat/FbdSchemeFile.h"
#include "platform/ui/CommandActions.h"
#include "platform/ui/MessageService.h"
#include "studio/fbd_editor/CFBDEditorDoc.h"
#include "studio/fbd_editor/FbdCommandDialogs.h"
#include "studio/fbd_editor/FbdEditTexts.h"
#include "studio/fbd_model/CFBDElemSequenceOp.h"
#include "studio/fbd_model/CFBDElement.h"
#include "studio/fbd_print/FbdPictureExport.h"
#include "studio/fbd_print/FbdPrinting.h"
#include "studio/fbd_print/IdePrintProject.h"
#include "studio/fbd_view/CFBDEditorView.h"
#include "studio/fbd_view/FbdInsertionTarget.h"
#include "studio/fbd_view/FbdViewHost.h"
#include "studio/shell/CMainFrame.h"
#include "studio/shell/CommandIds.h"
#include "studio/shell/FrameCommandTable.h"
#include "studio/shell/IdeMode.h"
#include "studio/shell/ShellServices.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <algorithm>
#include <functional>
#include <utility>

namespace studio {

using namespace fbdformat;

namespace {

// The check mark does not depend on the allowed flag, so a command can be disabled and still show
// its check.
ui::CommandState State(const FbdCommandState& state, bool allowed = true) {
    return {allowed && state.enabled != 0, state.checked != 0};
}

// The view's display switches, by the command that toggles each.
constexpr std::uint32_t ContactTypesOption = 1;
// The three values match those of FbdDisplayOption in FbdSchemePainting.h and have to stay in step
// with them. Each is a single bit so that they combine: 5 is contact types together with
// positions.
constexpr std::uint32_t ContactNamesOption = 2;
constexpr std::uint32_t PositionsOption = 4;

// One row ties a command to the state it arms. With withDialog set, the state is armed only after
// the dialog was accepted; without it, at once.
struct Insertion {
    std::uint32_t command;
    std::int32_t state;
    bool withDialog;
};

// The insert commands that the editing mode alone enables and that check while their state is armed.
constexpr Insertion PlainInsertions[] = {
    {CommandId::FunctionList, FbdOperation::InsertFunction, true},
    {CommandId::VariableList, FbdOperation::InsertVariable, true},
    {CommandId::Constant, FbdOperation::InsertConstant, true},
    {CommandId::StExpression, FbdOperation::InsertExpression, true},
    {CommandId::Comment, FbdOperation::InsertComment, true},
    {CommandId::ProcedureList, FbdOperation::InsertProcedure, true},
    {CommandId::IfBlock, FbdOperation::InsertIfBlock, false},
    {CommandId::Output, FbdOperation::InsertExit, false},
    {CommandId::ForBlock, FbdOperation::InsertForBlock, false},
};

// The commands whose default keys the view takes, as the command table gives them.
constexpr std::uint32_t KeyCommands[] = {
    CommandId::EditCopy,      CommandId::EditCut,        CommandId::EditPaste, CommandId::EditDelete,
    CommandId::SelectAllText, CommandId::EditUndo,       CommandId::EditRedo,  CommandId::EditReplace,
    CommandId::PinTypes,      CommandId::ExecutionOrder, CommandId::FilePrint,
};

// The menu lists these in this order. Each entry is updated and run through this object, so an id
// added here needs a handler registered below.
constexpr std::uint32_t ContextMenu[] = {
    CommandId::EditCut,       CommandId::EditCopy,   CommandId::EditPaste,   CommandId::EditDelete,
    CommandId::ChangeElement, CommandId::InvertLine, CommandId::SchemeStyle,
};

} // namespace

// The handlers capture this and the references are kept, so the five objects must outlive this
// one, and it must stay at its address.
FbdViewCommands::FbdViewCommands(CFBDEditorDoc& document, CFBDEditorView& view, const FbdViewHost& host,
                                 FbdInsertionTarget& insertion, FbdCommandDialogs& dialogs)
    : document_(document), view_(view), host_(host), insertion_(insertion), dialogs_(dialogs) {
    RegisterInsertions();
    RegisterEditing();
    RegisterDisplay();
    RegisterOutput();
}

bool FbdViewCommands::Editing() const {
    return host_.GetIdeMode() == IdeModeEdit;
}

void FbdViewCommands::RegisterInsertions() {
    const auto stateIs = [this](std::int32_t state) {
        return [this, state] { return ui::CommandState{Editing(), insertion_.GetOperationState() == state}; };
    };
    // These commands are enabled by a rule of the selection, passed as a member function pointer.
    // They check only if their state is armed and the object last under the mouse is a sequence
    // operation as well, so the check goes away when the pointer has found nothing.
    const auto inLoopStateIs = [this](std::int32_t state, auto rule) {
        return [this, state, rule] {
            return ui::CommandState{Editing() && (document_.Selection().*rule)().enabled != 0,
                                    insertion_.GetOperationState() == state &&
                                        insertion_.GetHitKind() == FbdSequenceOpKind};
        };
    };
    Handle(
        CommandId::EditMode, [this] { insertion_.SetOperationState(FbdOperation::Idle, false); },
        stateIs(FbdOperation::Idle));
    for (const Insertion& insertion : PlainInsertions) {
        Handle(
            insertion.command, [this, insertion] { Arm(insertion.command, insertion.state, insertion.withDialog); },
            stateIs(insertion.state));
    }
    Handle(
        CommandId::MessageElement, [this] { Arm(CommandId::MessageElement, FbdOperation::InsertMessage, true); },
        [this] {
            // Unlike the other insertions this one is enabled in every mode; Arm still falls back
            // to idle outside the editing mode.
            return ui::CommandState{true, insertion_.GetOperationState() == FbdOperation::InsertMessage};
        });
    for (const auto& [command, plain, fromOutput, fromInput] :
         {std::tuple{CommandId::Link, FbdOperation::DrawLine, FbdOperation::LineFromOutput,
                     FbdOperation::LineFromInput},
          std::tuple{CommandId::InvertedLink, FbdOperation::DrawInvertedLine, FbdOperation::InvertedLineFromOutput,
                     FbdOperation::InvertedLineFromInput}}) {
        Handle(
            command, [this, plain] { insertion_.SetOperationState(Editing() ? plain : FbdOperation::Idle, false); },
            [this, plain, fromOutput, fromInput] {
                const std::int32_t state = insertion_.GetOperationState();
                // Once drawing has begun, the state names the end the line started from, so the
                // check has to hold for three values: 6, 400 and 401 for a plain line.
                return ui::CommandState{Editing(), state == plain || state == fromOutput || state == fromInput};
            });
    }
    Handle(
        CommandId::DataArray, [this] { Arm(CommandId::DataArray, FbdOperation::InsertDataArray, true); },
        inLoopStateIs(FbdOperation::InsertDataArray, &FbdSelection::HasSequenceOp));
    Handle(
        CommandId::DataArrayVariables, [this] { ArmDataArrayVariables(); },
        inLoopStateIs(FbdOperation::InsertDataArrayVariable, &FbdSelection::InSequenceOp));
    Handle(
        CommandId::Break, [this] { Arm(CommandId::Break, FbdOperation::InsertBreak, false); },
        inLoopStateIs(FbdOperation::InsertBreak, &FbdSelection::InSequenceOp));
    // The order block keeps the cursor until the pointer moves; in a debugging session the state stays.
    Handle(
        CommandId::OrderBlock,
        [this] {
            if (Editing())
                insertion_.SetOperationState(FbdOperation::InsertOrderBlock, false);
            else
                insertion_.SetOperationState(insertion_.GetOperationState(), true);
        },
        stateIs(FbdOperation::InsertOrderBlock));
}

// Each way out sets a state, so an insertion armed earlier does not survive a refusal: outside the
// editing mode and after a cancelled dialog the state becomes idle. The choice itself stays with
// the dialogs, whose TakeInsertion hands it over later.
void FbdViewCommands::Arm(std::uint32_t command, std::int32_t state, bool withDialog) {
    if (!Editing()) {
        insertion_.SetOperationState(FbdOperation::Idle, false);
        return;
    }
    // The state takes the dialog's choice with it, so it is set once the dialog ended.
    if (withDialog && !dialogs_.ChooseForInsertion(command)) {
        insertion_.SetOperationState(FbdOperation::Idle, false);
        return;
    }
    insertion_.SetOperationState(state, true);
}

// Gathers the data arrays of the loops the selection touches. A sequence operation counts itself,
// a conditional or an order block counts the loop around it, and other kinds are passed over.
// Names keep the order in which they first turn up, without repeats: loops with A, B and B, C
// offer A, B, C.
std::vector<std::string> FbdViewCommands::OfferedDataArrays() const {
    std::vector<std::string> names;
    for (const auto& [element, shown] : document_.Selection().GetElements()) {
        const std::int32_t kind = element->GetKind();
        const CFBDElemSequenceOp* loop =
            kind == FbdSequenceOpKind ? static_cast<const CFBDElemSequenceOp*>(element) : nullptr;
        if (kind == FbdConditionalOpKind || kind == FbdBlockOrderKind)
            loop = FbdPlacement::FindEnclosingSequenceOp(*document_.GetSchemeBuilder(), *element);
        // This also skips a conditional or an order block that stands in no loop.
        if (loop == nullptr)
            continue;
        for (std::string& name : document_.DataArrayNames(*loop)) {
            if (std::ranges::find(names, name) == names.end())
                names.push_back(std::move(name));
        }
    }
    return names;
}

void FbdViewCommands::ArmDataArrayVariables() {
    if (!Editing()) {
        insertion_.SetOperationState(FbdOperation::Idle, false);
        return;
    }
    const std::vector<std::string> arrays = OfferedDataArrays();
    // With nothing to choose from, the user gets a message in place of an empty dialog, and the
    // state is idle before the message appears.
    if (arrays.empty()) {
        insertion_.SetOperationState(FbdOperation::Idle, false);
        ui::GetMessageService().Show(FbdEditTexts::NoDataArray, "", ui::MessageIcon::None);
        return;
    }
    if (!dialogs_.ChooseDataArrayVariables(arrays)) {
        insertion_.SetOperationState(FbdOperation::Idle, false);
        return;
    }
    insertion_.SetOperationState(FbdOperation::InsertDataArrayVariable, true);
}

void FbdViewCommands::RegisterEditing() {
    // Calling through std::invoke lets a rule be either a member function of the document or a
    // lambda over it; the const view keeps a rule from changing the document.
    const auto editingAnd = [this](auto rule) {
        return [this, rule] { return State(std::invoke(rule, std::as_const(document_)), Editing()); };
    };
    const auto editing = [this] { return ui::CommandState{Editing(), false}; };
    // The mode is tested when the operation runs and not only in the state rule, so the document
    // stays as it is if the command arrives outside the editing mode.
    const auto repaintAfter = [this](auto operation) {
        return [this, operation] {
            if (!Editing())
                return;
            std::invoke(operation, document_);
            view_.Redraw();
        };
    };
    Handle(CommandId::CommentOut, repaintAfter(&CFBDEditorDoc::CommentSelection),
           editingAnd(&CFBDEditorDoc::GetCommentState));
    Handle(CommandId::Uncomment, repaintAfter(&CFBDEditorDoc::UncommentSelection),
           editingAnd(&CFBDEditorDoc::GetUncommentState));
    const auto copyState = [](const CFBDEditorDoc& document) { return document.CopyPaste().GetCopyState(); };
    Handle(CommandId::EditCopy, repaintAfter([](CFBDEditorDoc& document) { document.CopyPaste().CopySelection(); }),
           editingAnd(copyState));
    Handle(CommandId::EditCut, repaintAfter(&CFBDEditorDoc::Cut), editingAnd(copyState));
    // Nothing is pasted here: the state is armed, and the click that follows gives the place.
    Handle(
        CommandId::EditPaste,
        [this] { insertion_.SetOperationState(Editing() ? FbdOperation::Paste : FbdOperation::Idle, true); },
        editingAnd([](const CFBDEditorDoc& document) { return document.CopyPaste().GetPasteState(); }));
    Handle(CommandId::EditDelete, repaintAfter(&CFBDEditorDoc::DeleteSelection),
           editingAnd(&CFBDEditorDoc::GetDeleteState));
    // There is no mode test, since this changes the selection and not the scheme.
    Handle(CommandId::SelectAllText, [this] {
        document_.Selection().SelectAll();
        view_.Redraw();
    });
    Handle(
        CommandId::ChangeElement, [this] { ChangeElement(); }, editing);
    // Replace runs the same action as the change command above but has a stricter rule: the
    // selection must also hold something replaceable.
    Handle(
        CommandId::EditReplace, [this] { ChangeElement(); },
        editingAnd([](const CFBDEditorDoc& document) { return document.Selection().HasReplaceable(); }));
    // Undo and redo differ only in the member functions they call. They do not go through
    // repaintAfter because the positions, whose texts are keyed by element pointer, must be
    // refreshed between the step and the redraw.
    for (const auto& [command, operation, rule] :
         {std::tuple{CommandId::EditUndo, &CFBDEditorDoc::Undo, &CFBDEditorDoc::GetUndoState},
          std::tuple{CommandId::EditRedo, &CFBDEditorDoc::Redo, &CFBDEditorDoc::GetRedoState}}) {
        Handle(
            command,
            [this, operation] {
                if (!Editing())
                    return;
                (document_.*operation)();
                // The undone step made new element objects: their positions are read anew.
                if ((view_.GetDisplayOptions() & PositionsOption) != 0)
                    view_.RefreshVariablePositions();
                view_.Redraw();
            },
            editingAnd(rule));
    }
    Handle(
        CommandId::InvertLine,
        [this] {
            // The state rule of this command does not look at the mode, so the action has to.
            if (!Editing())
                return;
            document_.InvertConnection();
            view_.Redraw();
        },
        [this] { return State(document_.GetInvertState()); });
}

void FbdViewCommands::ChangeElement() {
    if (!Editing() || document_.Selection().GetElements().empty())
        return;
    // The element is looked up by kind and id and not by the pointer in the hit, which may belong
    // to an object that an undo has since replaced.
    CFBDElement* element = document_.FindElement(hit_.kind, hit_.id);
    // A selection the context menu did not make: its element, and the point in its middle for the new hit.
    if (element == nullptr) {
        element = document_.Selection().GetElements().begin()->first;
        const FbdRect place = element->GetRect();
        // A rectangle from 10 to 50 gives 30. The point is kept because the hit test after the
        // dialog uses it.
        lastPoint_ = {(place.left + place.right) / 2, (place.top + place.bottom) / 2};
    }
    // The selection is emptied before the dialog and rebuilt from a new hit test, so no element
    // pointer from before the edit is used after it.
    document_.Selection().Clear();
    dialogs_.EditElement(*element);
    document_.Selection().Clear();
    FbdElementRef ref;
    // If nothing lies at the point any more, the old hit stays and the selection remains empty.
    if (CFBDElement* found = HitAnyElement(lastPoint_, ref)) {
        hit_ = ref;
        document_.Selection().Select(found, true);
    }
    view_.Redraw();
}

void FbdViewCommands::RegisterDisplay() {
    const auto optionCheck = [this](std::uint32_t option) {
        return [this, option] { return ui::CommandState{true, (view_.GetDisplayOptions() & option) != 0}; };
    };
    for (const auto& [command, option] : {std::pair{CommandId::PinTypes, ContactTypesOption},
                                          std::pair{CommandId::FunctionPinNames, ContactNamesOption},
                                          std::pair{CommandId::Position, PositionsOption}}) {
        Handle(
            command, [this, option] { ToggleDisplayOption(option); }, optionCheck(option));
    }
    Handle(
        CommandId::ExecutionOrder,
        [this] {
            // The flag serves as switch and check mark at once: a nonzero flag is turned to 0, and
            // 0 to 1.
            document_.UpdateRunOrder(document_.GetLoopDisplayFlag() != 0 ? 0 : 1);
            view_.Redraw();
        },
        [this] {
            return ui::CommandState{true, document_.GetLoopDisplayFlag() != 0};
        });
    Handle(
        CommandId::AutoExecutionOrder,
        [this] {
            // This passes 1 whatever the flag is, so giving the command twice does not act as a
            // toggle like the one above.
            document_.UpdateRunOrder(1);
            view_.Redraw();
        },
        [this] {
            // The command needs at least one order block in the document besides the editing mode,
            // and it never shows a check.
            return ui::CommandState{Editing() && document_.CountElements(FbdBlockOrderKind, false) > 0, false};
        });
    Handle(CommandId::Zoom100, [this] { view_.ZoomDefault(); });
    Handle(
        CommandId::ZoomIn, [this] { view_.ZoomIn(); },
        [this] {
            return ui::CommandState{view_.CanZoomIn(), false};
        });
    Handle(
        CommandId::ZoomOut, [this] { view_.ZoomOut(); },
        [this] {
            return ui::CommandState{view_.CanZoomOut(), false};
        });
}

void FbdViewCommands::ToggleDisplayOption(std::uint32_t option) {
    // Exclusive or flips just this one bit: options 5 with option 4 become 1, and the same option
    // again brings back 5.
    view_.SetDisplayOptions(view_.GetDisplayOptions() ^ option);
    // The refresh runs on switching off as well as on, and before the redraw, so that the painting
    // finds the positions up to date.
    if (option == PositionsOption)
        view_.RefreshVariablePositions();
    view_.Redraw();
}

void FbdViewCommands::RegisterOutput() {
    // The dialog returns no result, so the view is redrawn even when it was cancelled.
    Handle(CommandId::SchemeStyle, [this] {
        dialogs_.EditSchemeStyle();
        view_.Redraw();
    });
    Handle(CommandId::CopyAsPicture, [this] { CopyAsPicture(); });
    // The three ids share one handler, and Print tells only the preview apart from the others.
    for (const std::uint32_t command : {CommandId::FilePrint, CommandId::FilePrintDirect, CommandId::FilePrintPreview})
        Handle(command, [this, command] { Print(command); });
}

namespace {

// A picture follows the view's switches for contact types and names. Online values depend on the
// debugging mode instead, and the position switch is not passed on here.
FbdPictureOptions PictureOptions(const CFBDEditorView& view, const FbdViewHost& host) {
    FbdPictureOptions options;
    options.contactTypes = (view.GetDisplayOptions() & ContactTypesOption) != 0;
    options.contactNames = (view.GetDisplayOptions() & ContactNamesOption) != 0;
    options.onlineValues = host.GetIdeMode() == IdeModeDebug;
    options.environment = host.GetPaintEnvironment();
    return options;
}

} // namespace

// The direct print has no dialog of its own here: the IDE's print dialog is skipped while a batch prints.
void FbdViewCommands::Print(std::uint32_t command) {
    // Printing works through the main frame, so without one the command ends without a message.
    CMainFrame* frame = GetMainFrame();
    if (frame == nullptr)
        return;
    if (command == CommandId::FilePrintPreview)
        PreviewScheme(*frame, document_, PictureOptions(view_, host_), &view_);
    else
        PrintScheme(*frame, document_, PictureOptions(view_, host_), &view_);
}

void FbdViewCommands::CopyAsPicture() {
    CMainFrame* frame = GetMainFrame();
    if (frame == nullptr)
        return;
    // The project is declared before the picture that is given it, so it is destroyed after the
    // picture.
    IdePrintProject project(*frame, document_.GetFileName());
    const FbdSchemePicture picture(document_, document_.GetFileName(), project, PictureOptions(view_, host_));
    CopySchemeAsPicture(document_, picture);
}

// The order of the two tests matters: a container is searched for only when no element was hit, so
// an element inside a container wins over it, and the reference describes the one that was found.
// The result is null when both tests fail.
CFBDElement* FbdViewCommands::HitAnyElement(FbdPoint point, FbdElementRef& ref) const {
    if (document_.HitTests().HitElement(point.x, point.y, ref, true) != 0 ||
        document_.HitTests().FindContainerAt(point.x, point.y, ref, true) != 0)
        return ref.element;
    return nullptr;
}

// Lines are tried first, then elements, then containers. Outside the editing mode the result is
// false and the caller shows no menu.
bool FbdViewCommands::SelectForContextMenu(FbdPoint point) {
    if (!Editing()) {
        insertion_.SetOperationState(FbdOperation::Idle, false);
        return false;
    }
    lastPoint_ = point;
    FbdElementRef ref;
    if (document_.HitTests().HitConnection(point.x, point.y, ref, true) != 0) {
        if (!document_.Selection().GetConnections().contains(ref.line)) {
            document_.Selection().Clear();
            document_.Selection().SelectConnection(ref.line, true);
        }
    } else if (CFBDElement* element = HitAnyElement(point, ref)) {
        // A hit on something already selected leaves the selection alone, so the menu acts on all
        // of it: with three elements selected, a right click on one of them keeps the three, while
        // a click on a fourth leaves only that one.
        if (!element->IsSelected()) {
            document_.Selection().Clear();
            document_.Selection().Select(element, true);
        }
    } else {
        document_.Selection().Clear();
        // An empty hit is handed on as well, so that neither the change command nor the next
        // insertion keeps the target of an earlier click.
        ref = {};
    }
    hit_ = ref;
    insertion_.SetHit(ref);
    view_.Redraw();
    return true;
}

std::vector<FbdViewCommands::MenuItem> FbdViewCommands::ContextMenuItems() {
    std::vector<MenuItem> items;
    for (const std::uint32_t id : ContextMenu) {
        ui::CommandState state = ui::CommandRouter::Update({this}, id);
        // The command's own rule asks only for the editing mode; in the menu it needs a
        // replaceable element in the selection too.
        if (id == CommandId::ChangeElement)
            state.enabled = State(document_.Selection().HasReplaceable(), Editing()).enabled;
        // This covers the entries whose own rule does not ask for the mode, such as the line
        // inversion.
        if (!Editing())
            state.enabled = false;
        items.push_back({id, CommandMenuText(id), state});
    }
    return items;
}

void FbdViewCommands::ShowContextMenu(FbdPoint point, QPoint screenPosition) {
    if (!SelectForContextMenu(point))
        return;
    QMenu menu(&view_);
    for (const MenuItem& item : ContextMenuItems()) {
        QAction* action = menu.addAction(QString::fromStdString(item.text));
        action->setEnabled(item.state.enabled);
        // Of the menu's entries only the inversion is a switch, so it alone carries a check mark.
        if (item.id == CommandId::InvertLine) {
            action->setCheckable(true);
            action->setChecked(item.state.checked);
        }
        // The id is copied into the handler because the list of items is gone once the loop ends,
        // before the menu is shown and an action can be triggered.
        QObject::connect(action, &QAction::triggered, &view_, [this, id = item.id] { OnCommand(id); });
    }
    menu.exec(screenPosition);
}

std::uint32_t FbdViewCommands::KeyCommand(int key, Qt::KeyboardModifiers modifiers) {
    // Other modifier bits, such as the one Qt sets for keypad keys, are dropped, or they would
    // keep a key from matching its command. The result is 0 when the key belongs to none of the
    // listed commands.
    modifiers &= Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier;
    return ui::KeyCommand(IdeCommands(), KeyCommands, QKeyCombination(modifiers, static_cast<Qt::Key>(key)));
}

bool FbdViewCommands::Key(int key, Qt::KeyboardModifiers modifiers) {
    const std::uint32_t command = KeyCommand(key, modifiers);
    if (command == 0)
        return false;
    // A disabled command still takes its key: nothing runs, but the caller is told that the key is
    // used up.
    if (!ui::CommandRouter::Update({this}, command).enabled)
        return true;
    CMainFrame* frame = GetMainFrame();
    const QMdiSubWindow* active = frame != nullptr ? frame->GetWorkbook()->activeSubWindow() : nullptr;
    // The command goes through the frame only if this view is the widget of the active window.
    // Otherwise it is run here directly, so that it reaches this view and not the window that
    // happens to be active.
    if (active != nullptr && active->widget() == &view_)
        frame->ExecuteCommand(command);
    else
        OnCommand(command);
    return true;
}

bool FbdViewCommands::DoubleClick(FbdPoint point) {
    lastPoint_ = point;
    FbdElementRef ref;
    if (!Editing()) {
        insertion_.SetOperationState(FbdOperation::Idle, false);
        // Outside the editing mode only a variable or a data array variable reacts, by opening the
        // entry of its value. Containers are not searched for, and a hit on another kind leaves
        // the double click untaken.
        if (document_.HitTests().HitElement(point.x, point.y, ref, true) == 0 ||
            (ref.kind != FbdVariableKind && ref.kind != FbdVariableDAKind))
            return false;
        dialogs_.EnterValue(*ref.element);
        // The state is set to its own value only to have its cursor shown at once after the
        // dialog.
        insertion_.SetOperationState(insertion_.GetOperationState(), true);
        return true;
    }
    // While an insertion, a line or a paste is armed, the double click is not taken and no dialog
    // opens.
    if (insertion_.GetOperationState() != FbdOperation::Idle)
        return false;
    CFBDElement* element = HitAnyElement(point, ref);
    if (element == nullptr)
        return false;
    document_.Selection().Clear();
    document_.Selection().Select(element, true);
    dialogs_.EditElement(*element);
    document_.Selection().Clear();
    FbdElementRef after;
    // The element is searched for again at the same point, since the pointer from before the
    // dialog is not relied on after the edit. If nothing is found there, the selection stays
    // empty.
    if (CFBDElement* found = HitAnyElement(point, after)) {
        hit_ = after;
        document_.Selection().Select(found, true);
    }
    // The focus goes back to the view so that the next keys reach it after the dialog.
    view_.setFocus();
    return true;
}

} // namespace studio
