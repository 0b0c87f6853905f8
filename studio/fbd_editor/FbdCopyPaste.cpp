/*
 * Copies the selected elements and lines into the shared buffer and builds new elements and lines
 * from it at an offset. Copies in the buffer keep the ids of their originals, and pasting uses
 * these to rejoin lines and members to the new elements. A paste first checks the target as a
 * whole, then inserts elements, lines, owners and levels in that order, since each stage needs the
 * one before it. The buffer is only read by a paste, so the same contents can be pasted again.
 */
#include "studio/fbd_editor/FbdCopyPaste.h"

#include "fbdformat/FbdSchemeFile.h"
#include "studio/fbd_editor/CFBDBuffer.h"
#include "studio/fbd_editor/FbdEditSteps.h"
#include "studio/fbd_editor/FbdEditTexts.h"
#include "studio/fbd_editor/FbdElementCopy.h"
#include "studio/fbd_editor/FbdHitTests.h"
#include "studio/fbd_editor/FbdSelection.h"
#include "studio/fbd_storage/CFbdSchemeBuilder.h"

#include <algorithm>

namespace studio {

using namespace fbdformat;
using FbdPlacement::IsBoundToDataArray;
using FbdPlacement::IsInDrawingArea;
using FbdPlacement::Shifted;

FbdCopyPaste::FbdCopyPaste(const std::unique_ptr<CFbdSchemeBuilder>& scheme, FbdSelection& selection,
                           const FbdHitTests& hits, FbdEditSteps& steps, CFBDBuffer& buffer)
    : scheme_(scheme), selection_(selection), hits_(hits), steps_(steps), buffer_(buffer) {}

// Returns 1 in every case; without a scheme the buffer is simply left empty.
int FbdCopyPaste::CopySelection() {
    buffer_.Clear();
    if (!scheme_)
        return 1;
    for (const auto& [element, shown] : selection_.GetElements()) {
        std::unique_ptr<CFBDElement> copy = CopyElement(*element, scheme_->GetSchemeProperties());
        // Line ends and owners in the buffer are looked up by kind and id, so the copy must carry
        // the original's id.
        copy->SetId(element->GetId());
        buffer_.AddElement(std::move(copy));
    }
    for (const auto& [line, shown] : selection_.GetConnections()) {
        auto copy = std::make_unique<CFBDConnection>(scheme_->GetSchemeProperties(), *line);
        copy->SetId(line->GetId());
        buffer_.AddLine(std::move(copy));
    }
    return 1;
}

FbdCommandState FbdCopyPaste::GetCopyState() const {
    return {selection_.GetElements().empty() ? 0 : 1, 0, 0};
}

FbdCommandState FbdCopyPaste::GetPasteState() const {
    return {buffer_.IsEmpty() ? 0 : 1, 0, 0};
}

// Returns 1 only when every copy fits, and writes owner only then; on 0 the caller's owner is
// untouched.
int FbdCopyPaste::CanPaste(FbdPoint point, FbdPoint offset, FbdOwner& owner) const {
    if (!scheme_ || buffer_.GetElements().empty())
        return 0;
    FbdElementRef container;
    const bool inContainer = hits_.FindContainerAt(point.x, point.y, container, true) != 0;
    // True when the container is itself a sequence operation or lies at some depth inside one.
    const bool loopAround =
        inContainer && (container.kind == FbdSequenceOpKind ||
                        FbdPlacement::FindEnclosingSequenceOp(*scheme_, *container.element) != nullptr);
    const FbdOwner target = inContainer ? FbdOwner{container.kind, container.id, container.section} : FbdOwner{};
    std::vector<FbdRect> rects;
    FbdRect bounds = Shifted(buffer_.GetElements().front()->GetRect(), offset);
    for (const auto& copy : buffer_.GetElements()) {
        const FbdRect moved = Shifted(copy->GetRect(), offset);
        if (inContainer && (moved.left < 0 || moved.top < 0 || !FbdPlacement::Encloses(container.sectionRect, moved)))
            return 0;
        // An element bound to a data array needs a sequence operation around it, either one copied
        // along with it or one around the target point.
        if (IsBoundToDataArray(*copy) && !buffer_.IsInsideSequenceOp(*copy) && !loopAround)
            return 0;
        rects.push_back(moved);
        bounds = FbdPlacement::Union(bounds, moved);
    }
    if (!IsInDrawingArea(bounds) || !hits_.IsAreaFree(rects, bounds, target, true))
        return 0;
    // The routes of the lines that will be pasted stay in the drawing area as well.
    for (const auto& line : buffer_.GetLines()) {
        // A line with an end outside the buffer is not pasted, so its route must not block the
        // paste.
        if (buffer_.FindElement(line->GetSourceKind(), line->GetSourceId()) == nullptr ||
            buffer_.FindElement(line->GetDestinationKind(), line->GetDestinationId()) == nullptr) {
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

// With the buffer's origin at (40, 20) and the point at (100, 50), every copy moves by (60, 30).
int FbdCopyPaste::PasteAt(FbdElementRef& ref, FbdPoint point) {
    const FbdPoint origin = buffer_.GetOrigin();
    return Paste(ref, point, {point.x - origin.x, point.y - origin.y});
}

int FbdCopyPaste::Paste(FbdElementRef& ref, FbdPoint point, FbdPoint offset) {
    // The selection is dropped before the check, so a refused paste also leaves nothing selected.
    selection_.Clear();
    FbdOwner owner;
    if (CanPaste(point, offset, owner) == 0)
        return 0;
    // Each copy with the element pasted from it.
    std::vector<std::pair<const CFBDElement*, CFBDElement*>> pasted;
    std::map<FbdObjectKey, CFBDElement*> pastedFrom;
    for (const auto& copy : buffer_.GetElements()) {
        // The buffer keeps its own copy, and the new element is made with this scheme's
        // properties, as the buffer may have been filled from another document.
        std::unique_ptr<CFBDElement> element = CopyElement(*copy, scheme_->GetSchemeProperties());
        element->MoveBy(offset.x, offset.y);
        CFBDElement* added = scheme_->InsertElement(std::move(element));
        if (added == nullptr)
            continue;
        pasted.emplace_back(copy.get(), added);
        // Keyed by the buffered kind and id, not the new id, because lines and owners in the
        // buffer still refer to the old ones. An element the scheme did not insert gets no entry,
        // so its lines are skipped below.
        pastedFrom[{copy->GetKind(), copy->GetId()}] = added;
        ref.SetElement(*added);
    }
    for (const auto& copy : buffer_.GetLines()) {
        const auto source = pastedFrom.find({copy->GetSourceKind(), copy->GetSourceId()});
        const auto destination = pastedFrom.find({copy->GetDestinationKind(), copy->GetDestinationId()});
        if (source == pastedFrom.end() || destination == pastedFrom.end())
            continue;
        auto line = std::make_unique<CFBDConnection>(scheme_->GetSchemeProperties(), *copy);
        // The copied line still names the old elements, so both ends are redirected before it
        // enters the scheme. The kinds need no change, since a pasted element has the kind of its
        // copy.
        line->SetSource(source->second);
        line->SetSourceId(source->second->GetId());
        line->SetDestination(destination->second);
        line->SetDestinationId(destination->second->GetId());
        CFBDConnection* added = scheme_->InsertConnection(std::move(line));
        if (added == nullptr)
            continue;
        // Both end elements have moved by the same offset, so both ends are marked as following
        // before the route is moved.
        added->SetSourceFollowing(true);
        added->SetDestinationFollowing(true);
        added->FollowElements(offset.x, offset.y);
        source->second->AttachConnection(added, static_cast<std::uint32_t>(added->GetOutputNumber()), false);
        destination->second->AttachConnection(added, static_cast<std::uint32_t>(added->GetInputNumber()), true);
        // The row is written with its route, and only after the route has moved.
        scheme_->UpdateElement(FbdConnectionKind, added->GetId(), FbdScheme::RowAndRoute);
    }
    // Members copied with their container go into the container pasted from it; the rest into the one under the
    // point.
    for (const auto& [copy, element] : pasted) {
        // Done once all elements are inserted, as a member may come before its container in the
        // buffer.
        const auto container = pastedFrom.find({copy->GetOwnerKind(), copy->GetOwnerId()});
        if (container != pastedFrom.end())
            element->SetContainer(copy->GetOwnerKind(), container->second->GetId(), copy->GetOwnerSection());
        else
            element->SetContainer(owner.kind, owner.id, owner.section);
    }
    // A pass of its own, so that each level is worked out when all pasted elements have their
    // final owners; the row then takes owner and level together.
    for (const auto& [copy, element] : pasted) {
        element->SetLevel(FbdPlacement::LevelOf(*scheme_, *element));
        scheme_->UpdateElement(element->GetKind(), element->GetId(), FbdScheme::RowOnly);
    }
    for (const auto& [copy, element] : pasted)
        selection_.Select(element, true);
    // Committed once after all rows are updated, so the paste is one edit.
    steps_.CommitEdit(FbdEditTexts::Paste);
    steps_.UpdateBranchPoints();
    return 1;
}

} // namespace studio
