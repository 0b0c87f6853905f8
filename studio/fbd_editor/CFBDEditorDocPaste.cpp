// Copy, cut and paste through the copy buffer that every diagram document of the run shares.

#include "studio/fbd_editor/CFBDBuffer.h"
#include "studio/fbd_editor/CFBDEditorDoc.h"
#include "studio/fbd_editor/FbdEditTexts.h"
#include "studio/fbd_editor/FbdElementCopy.h"

#include <algorithm>

namespace studio {

using namespace fbdformat;
using FbdPlacement::IsBoundToDataArray;
using FbdPlacement::IsInDrawingArea;
using FbdPlacement::Shifted;

int CFBDEditorDoc::CopySelection() {
    CFBDBuffer& buffer = CFBDBuffer::Instance();
    // Emptied even when there is no builder, so an earlier copy can't be pasted after a copy that
    // had nothing to take.
    buffer.Clear();
    if (!builder_)
        return 1;
    for (const auto& [element, shown] : selectedElements_) {
        std::unique_ptr<CFBDElement> copy = CopyElement(*element, Style());
        // The copies keep the original ids, as the buffer's lines and members name their ends and
        // containers by them. Paste later maps these to new ids.
        copy->SetId(element->GetId());
        buffer.AddElement(std::move(copy));
    }
    // Takes each selected line, even one whose end elements aren't selected. Such lines are
    // skipped when pasting.
    for (const auto& [line, shown] : selectedConnections_) {
        auto copy = std::make_unique<CFBDConnection>(Style(), *line);
        copy->SetId(line->GetId());
        buffer.AddLine(std::move(copy));
    }
    return 1;
}

int CFBDEditorDoc::Cut() {
    CopySelection();
    DeleteSelection();
    return 1;
}

// Lines alone don't enable copying, since a line is pasted only together with the elements at both
// ends.
FbdCommandState CFBDEditorDoc::GetCopyState() const {
    return {selectedElements_.empty() ? 0 : 1, 0, 0};
}

FbdCommandState CFBDEditorDoc::GetCutState() const {
    return GetCopyState();
}

FbdCommandState CFBDEditorDoc::GetPasteState() const {
    return {CFBDBuffer::Instance().IsEmpty() ? 0 : 1, 0, 0};
}

// Checks a paste without changing the diagram. The point only picks the container, while the
// offset moves the copies. The owner is written on success alone.
int CFBDEditorDoc::CanPaste(FbdPoint point, FbdPoint offset, FbdOwner& owner) const {
    const CFBDBuffer& buffer = CFBDBuffer::Instance();
    if (!builder_ || buffer.GetElements().empty())
        return 0;
    FbdElementRef container;
    const bool inContainer = FindContainerAt(point.x, point.y, container, true) != 0;
    // True when the container is a sequence operation or lies inside one at some depth.
    const bool loopAround =
        inContainer && (container.kind == FbdSequenceOpKind || FindEnclosingSequenceOp(*container.element) != nullptr);
    const FbdOwner target = inContainer ? FbdOwner{container.kind, container.id, container.section} : FbdOwner{};
    std::vector<FbdRect> rects;
    // Starts from the first copy, as a union begun with a default rectangle would pull in the
    // drawing's origin. The test for an empty buffer above makes front() valid.
    FbdRect bounds = Shifted(buffer.GetElements().front()->GetRect(), offset);
    for (const auto& copy : buffer.GetElements()) {
        const FbdRect moved = Shifted(copy->GetRect(), offset);
        if (inContainer && (moved.left < 0 || moved.top < 0 || !FbdPlacement::Encloses(container.sectionRect, moved)))
            return 0;
        // An element bound to a data array needs a sequence operation around it, either copied
        // along with it or already standing at the target.
        if (IsBoundToDataArray(*copy) && !buffer.IsInsideSequenceOp(*copy) && !loopAround)
            return 0;
        rects.push_back(moved);
        bounds = FbdPlacement::Union(bounds, moved);
    }
    // The last argument makes selected elements count as obstacles too: a paste adds to them and
    // doesn't move them away.
    if (!IsInDrawingArea(bounds) || !IsAreaFree(rects, bounds, target, true))
        return 0;
    // The routes of the lines that will be pasted stay in the drawing area as well.
    for (const auto& line : buffer.GetLines()) {
        // A line with an end outside the buffer won't be pasted, so its route mustn't block the
        // paste.
        if (buffer.FindElement(line->GetSourceKind(), line->GetSourceId()) == nullptr ||
            buffer.FindElement(line->GetDestinationKind(), line->GetDestinationId()) == nullptr) {
            continue;
        }
        for (const CFBDConnection::RoutePoint& routePoint : line->GetPoints()) {
            if (!IsInDrawingArea(FbdPoint{routePoint.x + offset.x, routePoint.y + offset.y}))
                return 0;
        }
    }
    owner = target;
    return 1;
}

int CFBDEditorDoc::PasteAt(FbdElementRef& ref, FbdPoint point) {
    const FbdPoint origin = CFBDBuffer::Instance().GetOrigin();
    // Shifts the buffer's origin onto the point: origin (100, 40) and point (130, 100) give the
    // offset (30, 60).
    return Paste(ref, point, {point.x - origin.x, point.y - origin.y});
}

int CFBDEditorDoc::Paste(FbdElementRef& ref, FbdPoint point, FbdPoint offset) {
    // The selection is dropped even if the paste is then refused.
    ClearSelection();
    FbdOwner owner;
    if (CanPaste(point, offset, owner) == 0)
        return 0;
    const CFBDBuffer& buffer = CFBDBuffer::Instance();
    // Each copy with the element pasted from it.
    std::vector<std::pair<const CFBDElement*, CFBDElement*>> pasted;
    // Leads from the kind and id in the buffer to the new element. If the copy with id 7 is
    // inserted as 12, lines and members that name 7 find 12 here.
    std::map<FbdObjectKey, CFBDElement*> pastedFrom;
    for (const auto& copy : buffer.GetElements()) {
        // Copied once more instead of moved out, so the buffer can be pasted again.
        std::unique_ptr<CFBDElement> element = CopyElement(*copy, Style());
        element->MoveBy(offset.x, offset.y);
        CFBDElement* added = builder_->InsertElement(std::move(element));
        // A refused insertion is left out of both lists, so the lines to that element are dropped
        // as well. ref ends up on the last element inserted.
        if (added == nullptr)
            continue;
        pasted.emplace_back(copy.get(), added);
        pastedFrom[{copy->GetKind(), copy->GetId()}] = added;
        ref.kind = added->GetKind();
        ref.id = added->GetId();
        ref.element = added;
    }
    for (const auto& copy : buffer.GetLines()) {
        const auto source = pastedFrom.find({copy->GetSourceKind(), copy->GetSourceId()});
        const auto destination = pastedFrom.find({copy->GetDestinationKind(), copy->GetDestinationId()});
        if (source == pastedFrom.end() || destination == pastedFrom.end())
            continue;
        // The copy still carries the ids of the originals, so both ends are pointed at the pasted
        // elements before the builder takes the line.
        auto line = std::make_unique<CFBDConnection>(Style(), *copy);
        line->SetSource(source->second);
        line->SetSourceId(source->second->GetId());
        line->SetDestination(destination->second);
        line->SetDestinationId(destination->second->GetId());
        CFBDConnection* added = builder_->InsertConnection(std::move(line));
        if (added == nullptr)
            continue;
        // Both ends are marked as following before FollowElements, so the route shifts together
        // with the two elements.
        added->SetSourceFollowing(true);
        added->SetDestinationFollowing(true);
        added->FollowElements(offset.x, offset.y);
        // Registers the line with both elements. ResizeElement and DeleteSelection find the lines
        // of an element through these entries.
        source->second->AttachConnection(added, static_cast<std::uint32_t>(added->GetOutputNumber()), false);
        destination->second->AttachConnection(added, static_cast<std::uint32_t>(added->GetInputNumber()), true);
        builder_->UpdateElement(FbdConnectionKind, added->GetId(), FbdScheme::RowAndRoute);
    }
    // Members copied with their container go into the container pasted from it; the rest into the one under the
    // point.
    for (const auto& [copy, element] : pasted) {
        const auto container = pastedFrom.find({copy->GetOwnerKind(), copy->GetOwnerId()});
        if (container != pastedFrom.end())
            element->SetContainer(copy->GetOwnerKind(), container->second->GetId(), copy->GetOwnerSection());
        else
            element->SetContainer(owner.kind, owner.id, owner.section);
    }
    // A separate pass, since the level depends on the containers above, which must all be set
    // first. The rows are written only now, with owner and level complete.
    for (const auto& [copy, element] : pasted) {
        element->SetLevel(LevelOf(*element));
        builder_->UpdateElement(element->GetKind(), element->GetId(), FbdScheme::RowOnly);
    }
    for (const auto& [copy, element] : pasted)
        Select(element, true);
    CommitEdit(FbdEditTexts::Paste);
    UpdateBranchPoints();
    return 1;
}

} // namespace studio
