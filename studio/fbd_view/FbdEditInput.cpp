/*
 * Turns presses, moves, releases and keys into edits of the diagram, with state_ deciding what the
 * next event means. A press looks at what lies under the point and picks a starting state, the
 * first move turns that into a drag, and the release applies the travel to the document and goes
 * back to Idle. Insertions, pastes and the inversion of a line at its contact happen on the press
 * itself. Between events hit_ carries the element or line last found, and press_ and current_ the
 * two ends of the travel. Outside edit mode only selecting and the name drag remain.
 */
#include "studio/fbd_view/FbdEditInput.h"

#include "studio/fbd_editor/CFBDEditorDoc.h"
#include "studio/fbd_editor/FbdEditTexts.h"
#include "studio/fbd_model/CFBDConnection.h"
#include "studio/fbd_model/CFBDContact.h"
#include "studio/fbd_model/CFBDElemConditionalOp.h"
#include "studio/fbd_model/CFBDElement.h"
#include "studio/fbd_view/FbdViewHost.h"

#include <algorithm>
#include <vector>

namespace studio {

namespace {

// The data type of a logical contact, the only one whose lines Shift-click inverts.
constexpr int32_t LogicalType = 3;

// The insert states are listed one by one because their numbers are not a closed range: Idle (4),
// DrawLine (6) and DrawInvertedLine (16) lie among them.
bool IsInsertState(int32_t state) {
    switch (state) {
    case FbdEditInput::InsertFunction:
    case FbdEditInput::InsertVariables:
    case FbdEditInput::InsertConstants:
    case FbdEditInput::InsertComment:
    case FbdEditInput::InsertSequenceOp:
    case FbdEditInput::InsertConditionalOp:
    case FbdEditInput::InsertVariablesDA:
    case FbdEditInput::InsertDataArray:
    case FbdEditInput::InsertExit:
    case FbdEditInput::InsertProcedureCall:
    case FbdEditInput::InsertBlockOrder:
    case FbdEditInput::InsertMessage:
    case FbdEditInput::InsertBreak:
    case FbdEditInput::InsertExpressions:
        return true;
    default:
        return false;
    }
}

// The states that place one entry per click from a list the picker filled.
bool IsListState(int32_t state) {
    return state == FbdEditInput::InsertVariables || state == FbdEditInput::InsertConstants ||
           state == FbdEditInput::InsertVariablesDA || state == FbdEditInput::InsertExpressions;
}

// Null when the entry holds another type than T. InsertEntry turns that into 0, so an entry that
// does not fit the armed state counts as a refused placement.
template <class T> const T* Entry(const FbdInsertData& entry) {
    return std::get_if<T>(&entry);
}

} // namespace

FbdEditInput::FbdEditInput(FbdViewHost& host, CFBDEditorDoc& document, ViewHooks hooks)
    : FbdViewInput(host), document_(document), hooks_(std::move(hooks)) {}

// Asked anew at each press, move, release and key, so the mode may change in the middle of a
// gesture; the release then drops the gesture without applying it.
bool FbdEditInput::Editing() const {
    return Host().GetIdeMode() == IdeModeEdit;
}

// An insert state is set only together with a non-empty queue. Whatever was still waiting from an
// earlier arming is dropped, even when the new call ends in Idle.
void FbdEditInput::ArmInsertion(State state, std::deque<FbdInsertData> entries) {
    pending_.clear();
    if (!IsInsertState(state) || entries.empty()) {
        state_ = Idle;
        return;
    }
    pending_ = std::move(entries);
    state_ = state;
}

void FbdEditInput::ArmLine(bool inverted) {
    pending_.clear();
    state_ = inverted ? DrawInvertedLine : DrawLine;
}

void FbdEditInput::ArmPaste() {
    pending_.clear();
    state_ = Pasting;
}

// Clearing buttonDown_ matters when Escape comes in the middle of a drag: with the button still
// held, the next move would otherwise see Idle and open a rubber band. The release that follows
// then finds Idle and changes nothing.
void FbdEditInput::Cancel() {
    pending_.clear();
    lineStart_ = nullptr;
    buttonDown_ = false;
    state_ = Idle;
}

// Relies on the numbering of State: the armed and idle states lie below RubberBand (200), the
// gestures with the button down from there on. A new state numbered 200 or more counts as a drag
// unless it is excluded here, as the hovering OverHandle and Pasting are. Pressed counts too,
// although nothing has moved yet.
bool FbdEditInput::IsDragging() const {
    return state_ >= RubberBand && state_ != OverHandle && state_ != Pasting;
}

bool FbdEditInput::IsSelected(const CFBDElement* element) const {
    // The selection is keyed by non-const pointers; the cast serves the lookup alone and nothing
    // is written through it.
    return document_.Selection().GetElements().contains(const_cast<CFBDElement*>(element));
}

void FbdEditInput::SelectOnly(CFBDElement* element) {
    document_.Selection().Clear();
    document_.Selection().Select(element, true);
}

void FbdEditInput::RefreshPositions() {
    if (hooks_.refreshPositions)
        hooks_.refreshPositions();
}

// The document's own reason goes before the given text. With both empty nothing is told, so
// callers that pass no text, such as PressInsert, rely on the document to explain itself.
void FbdEditInput::TellRefusal(const std::string& otherwise) {
    std::string reason = document_.Insertion().TakeRefusal();
    if (reason.empty())
        reason = otherwise;
    if (!reason.empty() && hooks_.tellRefusal)
        hooks_.tellRefusal(reason);
}

// Besides returning the element, this overwrites hit_, which later steps read: a resize, or an
// insertion that needs a target. Elements are tried before containers, so an element inside a
// block wins over the block around it.
CFBDElement* FbdEditInput::ElementOrContainerAt(FbdPoint point) {
    hit_ = {};
    if (document_.HitTests().HitElement(point.x, point.y, hit_, true) != 0)
        return hit_.element;
    if (document_.HitTests().FindContainerAt(point.x, point.y, hit_, true) != 0)
        return hit_.element;
    return nullptr;
}

// Both points start equal, so GetOffset is zero until the pointer moves. The armed states are
// tested before Idle, so that a click meant to place something does not select instead.
bool FbdEditInput::Press(FbdPoint point, Qt::KeyboardModifiers modifiers) {
    buttonDown_ = true;
    press_ = current_ = point;
    if (!Editing()) {
        PressDebug(modifiers);
        return true;
    }
    if (IsInsertState(state_)) {
        PressInsert();
    } else if (state_ == DrawLine || state_ == DrawInvertedLine) {
        PressLine();
    } else if (state_ == OverHandle) {
        // No hit test here: the last Move over the handle has already stored the element in hit_,
        // and the release resizes that one.
        state_ = PressedOnHandle;
    } else if (state_ == Pasting) {
        FbdElementRef ref;
        document_.CopyPaste().PasteAt(ref, point);
        RefreshPositions();
        state_ = Idle;
    } else if (state_ == Idle) {
        PressIdle(modifiers);
    } else {
        // A press that arrives in the middle of a gesture, for example in Moving, drops the
        // gesture and leaves the document as it is.
        state_ = Idle;
    }
    return true;
}

void FbdEditInput::PressInsert() {
    // Done before the placement is tried, so a refused placement also leaves the selection empty.
    document_.Selection().Clear();
    if (pending_.empty()) {
        state_ = Idle;
        return;
    }
    // The element last hit is the target that a data array, a break or a bound constant is placed against; a
    // delete or an undo may have taken it since.
    hit_.element = hit_.kind != 0 ? document_.FindElement(hit_.kind, hit_.id) : nullptr;
    // One refusal ends the whole series: the entries still waiting are dropped with the refused
    // one. On success the new element is read back from hit_.element.
    if (InsertEntry(pending_.front()) == 0) {
        TellRefusal();
        pending_.clear();
        state_ = Idle;
        return;
    }
    if (state_ == InsertVariables || state_ == InsertVariablesDA)
        RefreshPositions();
    document_.Selection().Select(hit_.element, true);
    document_.Moves().SettleInsertion(current_);
    pending_.pop_front();
    // Three chosen variables take three clicks: after the first and second the state stays
    // InsertVariables, after the third the queue is empty and it becomes Pressed. From there a
    // move drags the element just placed and a plain release ends in Idle. States outside the list
    // group go to Pressed after a single entry.
    if (!IsListState(state_) || pending_.empty())
        state_ = Pressed;
}

// The state chooses the call and the entry supplies its data; 0 means nothing was placed. The
// sequence, conditional, exit, break and order insertions ignore the entry's content, so an empty
// one is enough for them.
int FbdEditInput::InsertEntry(const FbdInsertData& entry) {
    const int32_t x = current_.x;
    const int32_t y = current_.y;
    switch (state_) {
    case InsertFunction:
        return Entry<FunctionCallTemplate>(entry)
                   ? document_.Insertion().InsertFunction(hit_, x, y, *Entry<FunctionCallTemplate>(entry))
                   : 0;
    case InsertVariables:
        return Entry<CFBDElemVariable::Parameters>(entry)
                   ? document_.Insertion().InsertVariable(hit_, x, y, *Entry<CFBDElemVariable::Parameters>(entry))
                   : 0;
    case InsertVariablesDA:
        return Entry<CFBDElemVariableDA::Parameters>(entry)
                   ? document_.Insertion().InsertVariableDA(hit_, x, y, *Entry<CFBDElemVariableDA::Parameters>(entry))
                   : 0;
    case InsertConstants:
        return Entry<CFBDValueElement::Parameters>(entry)
                   ? document_.Insertion().InsertConstant(hit_, x, y, *Entry<CFBDValueElement::Parameters>(entry))
                   : 0;
    case InsertExpressions:
        return Entry<CFBDValueElement::Parameters>(entry)
                   ? document_.Insertion().InsertExpression(hit_, x, y, *Entry<CFBDValueElement::Parameters>(entry))
                   : 0;
    case InsertComment:
        return Entry<std::string>(entry) ? document_.Insertion().InsertComment(hit_, x, y, *Entry<std::string>(entry))
                                         : 0;
    case InsertDataArray:
        return Entry<std::string>(entry) ? document_.Insertion().InsertDataArray(hit_, x, y, *Entry<std::string>(entry))
                                         : 0;
    case InsertProcedureCall:
        return Entry<CFBDElemProcedureCall::Parameters>(entry)
                   ? document_.Insertion().InsertProcedureCall(hit_, x, y,
                                                               *Entry<CFBDElemProcedureCall::Parameters>(entry))
                   : 0;
    case InsertMessage:
        return Entry<CFBDElemMessage::Parameters>(entry)
                   ? document_.Insertion().InsertMessage(hit_, x, y, *Entry<CFBDElemMessage::Parameters>(entry))
                   : 0;
    case InsertSequenceOp:
        return document_.Insertion().InsertSequenceOp(hit_, x, y);
    case InsertConditionalOp:
        return document_.Insertion().InsertConditionalOp(hit_, x, y);
    case InsertExit:
        return document_.Insertion().InsertExit(hit_, x, y);
    case InsertBreak:
        return document_.Insertion().InsertBreak(hit_, x, y);
    case InsertBlockOrder:
        return document_.Insertion().InsertBlockOrder(hit_, x, y);
    default:
        return 0;
    }
}

// A press that misses every contact leaves the draw state armed, and the release keeps it as well,
// so the user can simply try again.
void FbdEditInput::PressLine() {
    const bool inverted = state_ == DrawInvertedLine;
    StartLineAt(inverted ? InvertedLineFromOutput : LineFromOutput, inverted ? InvertedLineFromInput : LineFromInput);
}

// The caller names both states because only the contact decides which end the line starts from. On
// a miss neither lineStart_ nor state_ is touched, which lets PressPlain go on to its other tests.
bool FbdEditInput::StartLineAt(int32_t outputState, int32_t inputState) {
    CFBDContact* contact = nullptr;
    if (document_.HitTests().HitContact(current_.x, current_.y, contact, true) == 0)
        return false;
    lineStart_ = contact;
    state_ = static_cast<State>(contact->IsInput() ? inputState : outputState);
    return true;
}

void FbdEditInput::PressIdle(Qt::KeyboardModifiers modifiers) {
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool alt = modifiers & Qt::AltModifier;
    if (!shift && !ctrl) {
        PressPlain(alt);
    } else if (shift && !ctrl) {
        PressShift();
    } else if (ctrl && !shift) {
        // With Ctrl, contacts and lines are not tested, so a drag that begins on a contact copies
        // the element instead of drawing a line. Copying itself begins only in MoveDrag; here the
        // state is just Pressed.
        if (CFBDElement* element = ElementOrContainerAt(current_)) {
            if (!IsSelected(element))
                SelectOnly(element);
            state_ = Pressed;
        } else if (alt) {
            document_.Selection().Clear();
        }
    }
}

// The order of the tests settles overlaps: contact, then line, then element or container. Only the
// first one found reacts.
void FbdEditInput::PressPlain(bool alt) {
    if (StartLineAt(LineFromOutput, LineFromInput))
        return;
    hit_ = {};
    if (document_.HitTests().HitConnection(current_.x, current_.y, hit_, true) != 0) {
        document_.Selection().Clear();
        document_.Selection().SelectConnection(hit_.line, true);
        state_ = PressedOnLine;
        return;
    }
    CFBDElement* element = ElementOrContainerAt(current_);
    if (element == nullptr) {
        // Alt keeps the selection, because a rubber band released with Alt takes elements out of
        // it and needs something to take from.
        if (!alt)
            document_.Selection().Clear();
        // Kind 0 marks that there is no target; PressInsert then passes on a null element.
        hit_.kind = 0;
        return;
    }
    // An element already selected keeps the others selected with it. With three selected, a press
    // on one followed by a drag moves all three, while a release without a move narrows the
    // selection to the one under the pointer.
    if (!IsSelected(element))
        SelectOnly(element);
    const auto* block = dynamic_cast<const CFBDElemConditionalOp*>(element);
    if (block != nullptr && block->HitDivider(current_.x, current_.y)) {
        // Narrows the selection to this block even if it was selected among others.
        // MoveSectionDivider later receives an offset and no block.
        SelectOnly(element);
        state_ = PressedOnDivider;
        return;
    }
    state_ = Pressed;
}

void FbdEditInput::PressShift() {
    CFBDContact* contact = nullptr;
    if (document_.HitTests().HitContact(current_.x, current_.y, contact, true) != 0) {
        // A contact that does not qualify still uses up the click, so the element beneath it is
        // not toggled by accident.
        if (!contact->IsInput() || !contact->IsConnected() || contact->GetDataType() != LogicalType)
            return;
        // The lines are gathered first and inverted afterwards, so that the walk over the
        // connection map is finished before InvertConnectionAt can change anything in it.
        std::vector<CFBDConnection*> ending;
        for (const auto& [id, line] : document_.GetSchemeBuilder()->GetConnectionMap()) {
            if (line->GetDestination() == contact->GetOwner() && line->GetInputNumber() == contact->GetNumber())
                ending.push_back(line.get());
        }
        for (CFBDConnection* line : ending)
            document_.InvertConnectionAt(line);
        return;
    }
    hit_ = {};
    if (document_.HitTests().HitConnection(current_.x, current_.y, hit_, true) != 0) {
        if (document_.Selection().GetConnections().contains(hit_.line))
            document_.Selection().DeselectConnection(hit_.line);
        else
            document_.Selection().SelectConnection(hit_.line, true);
        return;
    }
    CFBDElement* element = ElementOrContainerAt(current_);
    if (element == nullptr)
        return;
    if (IsSelected(element))
        document_.Selection().DeselectContainer(element);
    else
        document_.Selection().Select(element, true);
}

// Outside edit mode Shift toggles an element, a plain press selects it alone, and Ctrl does
// nothing. The state is set before the hook runs. The hook is given whatever element or container
// was hit, with no check of its kind.
void FbdEditInput::PressDebug(Qt::KeyboardModifiers modifiers) {
    const bool shift = modifiers & Qt::ShiftModifier;
    if (modifiers & Qt::ControlModifier)
        return;
    CFBDElement* element = ElementOrContainerAt(current_);
    if (shift) {
        if (element == nullptr)
            return;
        if (IsSelected(element))
            document_.Selection().Deselect(element);
        else
            document_.Selection().Select(element, true);
        return;
    }
    if (element == nullptr) {
        document_.Selection().Clear();
        state_ = Idle;
        return;
    }
    SelectOnly(element);
    state_ = Pressed;
    if (hooks_.startNameDrag)
        hooks_.startNameDrag(*element);
}

bool FbdEditInput::Move(FbdPoint point, Qt::KeyboardModifiers modifiers) {
    current_ = point;
    altHeld_ = modifiers & Qt::AltModifier;
    if (!Editing())
        return false;
    switch (state_) {
    case Idle:
        // The button is down yet no press claimed the point: it fell on empty ground, or Shift was
        // held, or MoveDrag let go of an element because of Alt. The band starts from press_, not
        // from here.
        if (buttonDown_) {
            state_ = RubberBand;
            return true;
        }
        if (FbdElementRef ref; document_.HitResizeHandle(point.x, point.y, ref) != 0) {
            // Kept for the press and the release to come, neither of which looks for the handle
            // again.
            hit_ = ref;
            state_ = OverHandle;
        }
        return false;
    case OverHandle:
        if (FbdElementRef ref; document_.HitResizeHandle(point.x, point.y, ref) == 0)
            state_ = Idle;
        return false;
    case PressedOnHandle:
        state_ = Resizing;
        return true;
    case Pressed:
    case Moving:
    case Copying:
        MoveDrag(modifiers);
        return true;
    case PressedOnLine:
        state_ = MovingSegment;
        return true;
    case PressedOnDivider:
        state_ = MovingDivider;
        return true;
    // These states stay as they are; the new current_ is all that a drag in progress needs.
    case RubberBand:
    case Resizing:
    case LineFromOutput:
    case LineFromInput:
    case InvertedLineFromOutput:
    case InvertedLineFromInput:
    case MovingSegment:
    case MovingDivider:
    case Pasting:
        return true;
    default:
        return false;
    }
}

// Alt turns the project's setting over: with the grid on, holding Alt gives false; with the grid
// off, holding Alt gives true.
bool FbdEditInput::SnapsNow() const {
    return document_.GetHost().GetAttachToGrid() != altHeld_;
}

FbdPoint FbdEditInput::GetMoveContourOffset() const {
    return document_.Moves().SnapOffset(GetOffset(), SnapsNow());
}

void FbdEditInput::MoveDrag(Qt::KeyboardModifiers modifiers) {
    // Alt at the first move gives the element up, and the next move opens a rubber band instead.
    // Once the state is Moving or Copying this test no longer applies, and Alt only turns the snap
    // over.
    if (state_ == Pressed && (modifiers & Qt::AltModifier)) {
        state_ = Idle;
        return;
    }
    // Shift holds the drag back, so that a release then only selects.
    if (modifiers & Qt::ShiftModifier)
        state_ = Pressed;
    else
        state_ = (modifiers & Qt::ControlModifier) ? Copying : Moving;
}

bool FbdEditInput::Release(FbdPoint point, Qt::KeyboardModifiers modifiers) {
    buttonDown_ = false;
    current_ = point;
    altHeld_ = modifiers & Qt::AltModifier;
    if (!Editing()) {
        // Selects what lies under the pointer now, which may differ from what was pressed.
        if (state_ == Pressed) {
            if (CFBDElement* element = ElementOrContainerAt(current_))
                SelectOnly(element);
        }
        state_ = Idle;
        return true;
    }
    // The raw travel of the pointer: a press at (100, 40) and a release at (130, 35) give (30,
    // -5). Only the move is also given the snap flag.
    const FbdPoint offset = GetOffset();
    switch (state_) {
    case RubberBand:
        ReleaseRubberBand(modifiers);
        break;
    case Pressed:
        ReleaseSelect();
        break;
    case Moving:
        // The drop lands where its contour was drawn.
        if (document_.Moves().MoveSelection(current_, offset, SnapsNow()) == 0)
            TellRefusal(FbdEditTexts::MoveRefused);
        break;
    case Copying: {
        document_.CopyPaste().CopySelection();
        FbdElementRef ref;
        document_.CopyPaste().Paste(ref, current_, offset);
        RefreshPositions();
        break;
    }
    case Resizing:
        document_.ResizeElement(hit_.element, offset, true);
        break;
    case LineFromOutput:
    case LineFromInput:
    case InvertedLineFromOutput:
    case InvertedLineFromInput:
        ReleaseLine();
        break;
    case MovingSegment:
        document_.Moves().MoveConnectionSegment(offset);
        break;
    case MovingDivider:
        document_.Moves().MoveSectionDivider(offset);
        break;
    // The button went down and up without a move between, so there is no travel to apply.
    case OverHandle:
    case PressedOnHandle:
    case PressedOnLine:
    case PressedOnDivider:
        break;
    // An insert state with entries left and an armed line that missed its contact end up here and
    // must outlive the release, so Idle is not set.
    default:
        return true;
    }
    state_ = Idle;
    return true;
}

void FbdEditInput::ReleaseSelect() {
    if (CFBDElement* element = ElementOrContainerAt(current_))
        SelectOnly(element);
}

void FbdEditInput::ReleaseRubberBand(Qt::KeyboardModifiers modifiers) {
    // Sorted so that the band may be drawn in any direction: a press at (50, 80) and a release at
    // (10, 20) give 10, 20, 50, 80.
    const FbdRect rect{std::min(press_.x, current_.x), std::min(press_.y, current_.y), std::max(press_.x, current_.x),
                       std::max(press_.y, current_.y)};
    // The keys held at the release count, not those at the press. Alt takes out and is tested
    // first, so it wins over Shift; Shift adds; neither replaces the selection.
    if (modifiers & Qt::AltModifier) {
        document_.Selection().DeselectInRect(rect);
        return;
    }
    if (!(modifiers & Qt::ShiftModifier))
        document_.Selection().Clear();
    document_.Selection().SelectInRect(rect);
}

void FbdEditInput::ReleaseLine() {
    const bool fromInput = state_ == LineFromInput || state_ == InvertedLineFromInput;
    const bool inverted = state_ == InvertedLineFromOutput || state_ == InvertedLineFromInput;
    // Taken out of the member at once, so that no early return below leaves a stale start behind.
    CFBDContact* start = lineStart_;
    lineStart_ = nullptr;
    CFBDContact* end = nullptr;
    if (start == nullptr)
        return;
    if (document_.HitTests().HitContact(current_.x, current_.y, end, true) == 0) {
        TellRefusal(FbdEditTexts::LineNoContact);
        return;
    }
    // The two ends must be of opposite kinds: a line begun at an output needs IsInput() true here,
    // one begun at an input needs false.
    if (end->IsInput() != !fromInput) {
        TellRefusal(FbdEditTexts::LineWrongEnd);
        return;
    }
    // Whichever way it was drawn, the line is stored from output to input.
    const CFBDContact* output = fromInput ? end : start;
    const CFBDContact* input = fromInput ? start : end;
    CFBDConnection* line = nullptr;
    if (document_.Insertion().InsertConnection(line, {output->GetOwner(), output->GetNumber(), false, input->GetOwner(),
                                                      input->GetNumber(), inverted}) == 0 ||
        line == nullptr) {
        TellRefusal();
        return;
    }
    document_.Selection().Clear();
    document_.Selection().SelectConnection(line, true);
}

bool FbdEditInput::Key(int key, Qt::KeyboardModifiers modifiers) {
    if (!Editing()) {
        state_ = Idle;
        return false;
    }
    switch (key) {
    case Qt::Key_Escape:
        Cancel();
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // With no element selected the key is reported as not handled. The check also guards
        // MoveSelectionArrow, which reads the first selected element without asking.
        if (document_.Selection().GetElements().empty())
            return false;
        MoveSelectionArrow(key, modifiers & Qt::AltModifier);
        return true;
    case Qt::Key_Delete:
        document_.DeleteSelection();
        RefreshPositions();
        return true;
    default:
        return false;
    }
}

// With the grid on and a horizontal step of 10, Left moves by -10, and with Alt by -1; with the
// grid off each press moves by 1. Up is negative because y grows downwards.
void FbdEditInput::MoveSelectionArrow(int key, bool unit) {
    const bool snap = !unit && document_.GetHost().GetAttachToGrid();
    const int32_t stepX = snap ? document_.GetHost().GetHorisontalGridStep() : 1;
    const int32_t stepY = snap ? document_.GetHost().GetVerticalGridStep() : 1;
    FbdPoint offset;
    if (key == Qt::Key_Left)
        offset.x = -stepX;
    else if (key == Qt::Key_Right)
        offset.x = stepX;
    else if (key == Qt::Key_Up)
        offset.y = -stepY;
    else
        offset.y = stepY;
    // A key has no pointer position, so the position of the first selected element takes the place
    // of the point a mouse move hands over.
    const CFBDElement* first = document_.Selection().GetElements().begin()->first;
    if (document_.Moves().MoveSelection({first->GetX(), first->GetY()}, offset, snap) == 0)
        TellRefusal(FbdEditTexts::MoveRefused);
}

int32_t FbdEditInput::GetCursorId() const {
    switch (state_) {
    case InsertFunction:
        return 114;
    case InsertVariables:
        return 110;
    case InsertConstants:
        return 120;
    case DrawLine:
    case DrawInvertedLine:
    case LineFromOutput:
    case LineFromInput:
    case InvertedLineFromOutput:
    case InvertedLineFromInput:
        return 104;
    case InsertComment:
        return 122;
    case InsertSequenceOp:
        return 224;
    case InsertConditionalOp:
        return 225;
    case InsertVariablesDA:
        return 226;
    case InsertDataArray:
        return 227;
    case InsertExit:
        return 234;
    case InsertProcedureCall:
        return 235;
    case InsertBlockOrder:
        return 301;
    case InsertMessage:
        return 318;
    case InsertBreak:
        return 352;
    case InsertExpressions:
        return 391;
    case Moving:
        return 311;
    case Copying:
    case Pasting:
        return 218;
    case OverHandle:
    case PressedOnHandle:
    case Resizing: {
        // Opposite corners share a diagonal and so a cursor; any other handle gets the plain
        // arrow.
        const int32_t handle = document_.GetResizeHandle();
        if (handle == CFBDElement::TopLeft || handle == CFBDElement::BottomRight)
            return 213;
        if (handle == CFBDElement::TopRight || handle == CFBDElement::BottomLeft)
            return 211;
        return 219;
    }
    default:
        return 219;
    }
}

// Ids without a case of their own, among them those of all the insert states, end up as the
// pointing hand.
Qt::CursorShape FbdEditInput::Cursor() const {
    switch (GetCursorId()) {
    case 104:
        return Qt::CrossCursor;
    case 311:
        return Qt::SizeAllCursor;
    case 218:
        return Qt::DragCopyCursor;
    case 213:
        return Qt::SizeFDiagCursor;
    case 211:
        return Qt::SizeBDiagCursor;
    case 219:
        return Qt::ArrowCursor;
    default:
        return Qt::PointingHandCursor;
    }
}

} // namespace studio
