/*
 * Translates the operation state set by the view's commands into arming calls on the editing
 * gestures, and answers queries from the gestures' own state, so the two cannot drift apart. The
 * casts and comparisons rely on FbdOperation and FbdEditInput::State giving the same number to the
 * same operation.
 */
#include "studio/fbd_view/FbdEditInputTarget.h"

#include "studio/fbd_editor/FbdCommandDialogs.h"
#include "studio/fbd_view/FbdEditInput.h"

namespace studio {

namespace {

// The insertions that place one element of their own, chosen by no dialog.
bool PlacesItsOwnElement(std::int32_t state) {
    switch (state) {
    case FbdOperation::InsertForBlock:
    case FbdOperation::InsertIfBlock:
    case FbdOperation::InsertExit:
    case FbdOperation::InsertBreak:
    case FbdOperation::InsertOrderBlock:
        return true;
    default:
        return false;
    }
}

// The insertions whose entries a dialog chose just before the state was set: they are armed anew each time.
bool IsChosenInsertion(std::int32_t state) {
    switch (state) {
    case FbdOperation::InsertFunction:
    case FbdOperation::InsertVariable:
    case FbdOperation::InsertConstant:
    case FbdOperation::InsertComment:
    case FbdOperation::InsertDataArrayVariable:
    case FbdOperation::InsertDataArray:
    case FbdOperation::InsertProcedure:
    case FbdOperation::InsertMessage:
    case FbdOperation::InsertExpression:
        return true;
    default:
        return false;
    }
}

} // namespace

std::int32_t FbdEditInputTarget::GetOperationState() const {
    return input_.GetState();
}

void FbdEditInputTarget::SetOperationState(std::int32_t state, bool showCursor) {
    // An empty list from the dialogs leaves the gestures idle, so the state read back may differ
    // from the one set here.
    if (IsChosenInsertion(state))
        input_.ArmInsertion(static_cast<FbdEditInput::State>(state), dialogs_.TakeInsertion());
    else if (state != GetOperationState())
        ArmGesture(state);
    if (showCursor && showCursor_)
        showCursor_();
}

// GetHitKind answers with the last kind handed over here, not with what later presses find.
void FbdEditInputTarget::SetHit(const FbdElementRef& hit) {
    hitKind_ = hit.kind;
    input_.SetHit(hit);
}

// The single empty entry is needed because ArmInsertion takes an empty list as nothing to place.
// States not named here cancel the gesture.
void FbdEditInputTarget::ArmGesture(std::int32_t state) {
    if (state == FbdOperation::DrawLine || state == FbdOperation::DrawInvertedLine)
        input_.ArmLine(state == FbdOperation::DrawInvertedLine);
    else if (state == FbdOperation::Paste)
        input_.ArmPaste();
    else if (PlacesItsOwnElement(state))
        input_.ArmInsertion(static_cast<FbdEditInput::State>(state), {FbdInsertData{}});
    else
        input_.Cancel();
}

} // namespace studio
