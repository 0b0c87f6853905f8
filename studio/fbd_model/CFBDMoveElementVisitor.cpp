/*
 * Shifts one element per visit, then settles the lines attached to it. The container is changed
 * before the lines are examined, because a line survives only if both its ends lie in the same
 * container. The document, the offset and the target container must therefore be set before the
 * visit.
 */
#include "studio/fbd_model/CFBDMoveElementVisitor.h"

#include "fbdformat/FbdSchemeFile.h"
#include "studio/fbd_model/CFBDConnection.h"
#include "studio/fbd_model/CFBDElement.h"
#include "studio/fbd_model/FbdSchemeDocument.h"

#include <vector>

namespace studio {

namespace {

// The section counts too: two elements of one block but of different sections are in different
// containers.
bool SameContainer(const CFBDElement& a, const CFBDElement& b) {
    return a.GetOwnerKind() == b.GetOwnerKind() && a.GetOwnerId() == b.GetOwnerId() &&
           a.GetOwnerSection() == b.GetOwnerSection();
}

} // namespace

void CFBDMoveElementVisitor::VisitElement(CFBDElement& element) {
    if (document_ == nullptr)
        return;
    // With verticalOnly_ set, an offset of (30, -12) is applied as (0, -12), and the lines follow
    // by that same amount.
    const FbdPoint applied{verticalOnly_ ? 0 : offset_.x, offset_.y};
    element.MoveBy(applied.x, applied.y);
    element.SetLastMove(applied);
    // An element whose owner moves along stays in it; otherwise a dragged block would lose its
    // contents to the target container.
    if (!verticalOnly_ && !document_->IsElementMoving(element.GetOwnerKind(), element.GetOwnerId()))
        element.SetContainer(ownerKind_, ownerId_, ownerSection_);
    MoveLines(element, applied);
    if (verticalOnly_ || element.GetKind() == fbdformat::FbdConditionalOpKind)
        document_->GetSchemeBuilder().UpdateElement(element.GetKind(), element.GetId(), FbdScheme::RowOnly);
}

void CFBDMoveElementVisitor::MoveLines(const CFBDElement& element, FbdPoint applied) {
    FbdScheme& scheme = document_->GetSchemeBuilder();
    // Detaching and deleting change the element's list of lines while it is walked.
    const CFBDElement::ConnectionList entries = element.GetConnections();
    for (const CFBDElement::ConnectionEntry& entry : entries) {
        CFBDConnection& line = *entry.line;
        if (line.IsInSelection())
            continue;
        CFBDElement* source = line.GetSource();
        CFBDElement* destination = line.GetDestination();
        // A line that lacks an end is only detached from the end it has.
        if (source == nullptr || destination == nullptr) {
            if (source != nullptr)
                source->DetachConnection(&line, static_cast<uint32_t>(line.GetOutputNumber()), false);
            if (destination != nullptr)
                destination->DetachConnection(&line, static_cast<uint32_t>(line.GetInputNumber()), true);
        } else if (!SameContainer(*source, *destination)) {
            // Both ends let go before the scheme removes the line, so neither element's list still
            // refers to it.
            source->DetachConnection(&line, static_cast<uint32_t>(line.GetOutputNumber()), false);
            destination->DetachConnection(&line, static_cast<uint32_t>(line.GetInputNumber()), true);
            scheme.RemoveElement(fbdformat::FbdConnectionKind, line.GetId());
        } else {
            line.FollowElements(applied.x, applied.y);
            scheme.UpdateElement(fbdformat::FbdConnectionKind, line.GetId(), FbdScheme::RowAndRoute);
        }
    }
}

} // namespace studio
