/*
 * Exchanges a function element for a newly created one at the same place, as one edit. The fit is
 * tested before the scheme is changed. The lines are then split into those the new function can
 * take and those to delete; the first are detached from the old element, which is removed, and
 * joined to the new one after it has been placed and sized. If placing fails, the edit is undone
 * and the document reloaded.
 */
#include "studio/fbd_editor/CFBDEditorDoc.h"
#include "studio/fbd_editor/FbdPropertyTexts.h"
#include "studio/fbd_model/CFBDElemFunction.h"
#include "studio/fbd_model/CFBDTextElement.h"

namespace studio {

using namespace fbdformat;
using FbdPlacement::IsInDrawingArea;
using FbdPlacement::OwnerOf;

namespace {

// How a line of the replaced function goes over to the new one.
struct CarriedLine {
    CFBDConnection* line;
    // Both flags are set for a line that runs from the function back to itself. They are noted
    // while the old element still exists, because they are needed after it has been removed.
    bool fromReplaced;
    bool toReplaced;
};

// Both settings must be nonzero. KeepsLine then carries no line over to input 1.
bool IsNumbered(const CFBDElemFunction& function) {
    return function.GetNumbering() != 0 && function.GetNumberSet() != 0;
}

} // namespace

// Moves `created` to the old corner as a side effect and judges its rectangle there. Inside a
// container it must stay within the section found at that corner.
bool CFBDEditorDoc::FitsInPlaceOf(const CFBDElement& replaced, CFBDElement& created) const {
    created.MoveTo(replaced.GetX(), replaced.GetY());
    FbdElementRef container;
    if (hitTests_.FindContainerAt(replaced.GetX(), replaced.GetY(), container, true) != 0 &&
        !created.IsInRect(container.sectionRect)) {
        return false;
    }
    if (!IsInDrawingArea(created.GetRect()))
        return false;
    const FbdOwner owner = OwnerOf(replaced);
    // The old element is left out of the overlap test, as are elements of other owners. With the
    // old function at x 100 and a new one 90 wide, a neighbour of the same owner at x 170 and
    // equal height blocks the exchange.
    for (const auto& [key, element] : builder_->GetElementMap()) {
        if (element.get() != &replaced && OwnerOf(*element) == owner && element->IntersectsRect(created.GetRect()))
            return false;
    }
    return true;
}

// Contacts are matched by number, and -1 stands for an end that is not on the function or a
// contact without a usable type. The two directions differ: an outgoing line needs an output the
// converter accepts for its target, an incoming one an input of the same type as before.
bool CFBDEditorDoc::KeepsLine(const CFBDConnection& line, const CFBDElement& replaced,
                              const CFBDElemFunction& created) const {
    const bool from = line.GetSource() == &replaced;
    const bool to = line.GetDestination() == &replaced;
    const std::int32_t outputType = from ? created.GetContactType(line.GetOutputNumber(), false) : -1;
    const std::int32_t inputType = to ? created.GetContactType(line.GetInputNumber(), true) : -1;
    // Both ends move to the new function, so its own output and input have to agree exactly.
    if (from && to)
        return outputType != -1 && inputType != -1 && outputType == inputType;
    if (from) {
        // The new output must be able to feed the input the line enters, whatever the old output was.
        const CFBDElement* target = line.GetDestination();
        return outputType != -1 && target != nullptr &&
               CFbdTypeConverter(host_.GetPlatformVersionId())
                   .IsCompatible(outputType, target->GetContactType(line.GetInputNumber(), true));
    }
    if (IsNumbered(created) && line.GetInputNumber() == 1)
        return false;
    return inputType != -1 && inputType == replaced.GetContactType(line.GetInputNumber(), true);
}

// On success `ref` holds the new element and `replaced` no longer exists, so the caller must not
// use it again.
int CFBDEditorDoc::ReplaceFunction(FbdElementRef& ref, CFBDElement& replaced, const FunctionCallTemplate& call) {
    if (!builder_ || replaced.GetKind() != FbdFunctionKind)
        return 0;
    std::unique_ptr<CFBDElemFunction> created = CFBDElemFunction::CreateNew(Style(), call);
    if (!FitsInPlaceOf(replaced, *created))
        return 0;
    std::vector<CarriedLine> carried;
    std::vector<CFBDConnection*> dropped;
    for (const CFBDElement::ConnectionEntry& entry : replaced.GetConnections()) {
        CFBDConnection* line = entry.line;
        if (KeepsLine(*line, replaced, *created))
            carried.push_back({line, line->GetSource() == &replaced, line->GetDestination() == &replaced});
        else
            dropped.push_back(line);
    }
    for (CFBDConnection* line : dropped)
        DeleteConnection(line);
    // The old element lets go of the carried lines before it is removed, so they are not attached
    // to it when it goes.
    for (const CarriedLine& c : carried) {
        if (c.fromReplaced)
            replaced.DetachConnection(c.line, c.line->GetOutputNumber(), false);
        if (c.toReplaced)
            replaced.DetachConnection(c.line, c.line->GetInputNumber(), true);
    }
    // The look and the place are copied by value, since `replaced` cannot be read after
    // RemoveElement.
    const FbdRect place = replaced.GetRect();
    const FbdPen linePen = replaced.GetLinePen();
    const FbdBrush fill = replaced.GetFill();
    const FbdPen contactPen = replaced.GetContactPen();
    const FbdBrush contactFill = replaced.GetContactFill();
    const FbdFont textFont = static_cast<const CFBDTextElement&>(replaced).GetTextFont();
    // The selection drops its pointer before the element behind it is gone.
    selection_.Forget(&replaced);
    builder_->RemoveElement(FbdFunctionKind, replaced.GetId());
    if (insertion_.PlaceNewElement(ref, std::move(created), place.left, place.top) == 0) {
        // The store refused the new rows: the whole edit is taken back.
        builder_->CommitUndoStep(FbdPropertyTexts::Function);
        // The deletions made so far were closed into a step just above, which gives Undo a step to
        // take back.
        builder_->Undo();
        AfterReload();
        return 0;
    }
    CFBDElement& function = *ref.element;
    // Moves the right and bottom edges to where the old ones were: an old right of 160 against a
    // new right of 190 gives -30. WidenToCaption follows, so the caption has the last word on the
    // width.
    ResizeFromCorner(function, {place.right - function.GetRect().right, place.bottom - function.GetRect().bottom});
    WidenToCaption(function);
    function.SetLinePen(linePen);
    function.SetFill(fill);
    function.SetContactPen(contactPen);
    function.SetContactFill(contactFill);
    static_cast<CFBDTextElement&>(function).SetTextFont(textFont);
    for (const CarriedLine& c : carried) {
        CFBDConnection& line = *c.line;
        // The contact points are read after the resizing, as the line ends have to meet the final
        // outline.
        if (c.fromReplaced) {
            line.SetSource(&function);
            line.SetSourceId(function.GetId());
            function.AttachConnection(&line, line.GetOutputNumber(), false);
            const FbdPoint point = function.GetContactPoint(line.GetOutputNumber(), false);
            line.MoveStartTo(point.x, point.y, line.IsOutputInverted());
        }
        if (c.toReplaced) {
            line.SetDestination(&function);
            line.SetDestinationId(function.GetId());
            function.AttachConnection(&line, line.GetInputNumber(), true);
            const FbdPoint point = function.GetContactPoint(line.GetInputNumber(), true);
            line.MoveEndTo(point.x, point.y, line.IsInputInverted());
        }
        builder_->UpdateElement(FbdConnectionKind, line.GetId(), FbdScheme::RowAndRoute);
    }
    CommitProperties(function, FbdPropertyTexts::Function);
    return 1;
}

} // namespace studio
