/*
 * Answers hit and overlap queries by scanning the scheme's element and connection maps, without
 * changing the scheme. The point queries stop at the first match in map order, except the
 * container search, which goes through the whole map to find the deepest one. Selected elements
 * are told by IsMoving and selected lines by IsInSelection. Without a scheme nothing is hit and an
 * area counts as free.
 */
#include "studio/fbd_editor/FbdHitTests.h"

#include "fbdformat/FbdSchemeFile.h"
#include "studio/fbd_storage/CFbdSchemeBuilder.h"

namespace studio {

using FbdPlacement::IsContainer;
using FbdPlacement::OwnerOf;

int FbdHitTests::HitElement(std::int32_t x, std::int32_t y, FbdElementRef& ref, bool includeSelected) const {
    if (!scheme_)
        return 0;
    for (const auto& [key, element] : scheme_->GetElementMap()) {
        // A container also covers the points of the elements inside it and could hide them, so
        // containers are left to FindContainerAt.
        if ((includeSelected || !element->IsMoving()) && !IsContainer(*element) && element->HitTest(x, y)) {
            ref.kind = key.kind;
            ref.id = key.id;
            ref.element = element.get();
            return 1;
        }
    }
    return 0;
}

int FbdHitTests::HitConnection(std::int32_t x, std::int32_t y, FbdElementRef& ref, bool includeSelected) const {
    if (!scheme_)
        return 0;
    for (const auto& [id, line] : scheme_->GetConnectionMap()) {
        if ((includeSelected || !line->IsInSelection()) && line->HitSegment(x, y)) {
            ref.kind = fbdformat::FbdConnectionKind;
            ref.id = id;
            ref.line = line.get();
            return 1;
        }
    }
    return 0;
}

int FbdHitTests::HitContact(std::int32_t x, std::int32_t y, CFBDContact*& contact, bool includeSelected) const {
    if (!scheme_)
        return 0;
    for (const auto& [key, element] : scheme_->GetElementMap()) {
        if (!includeSelected && element->IsMoving())
            continue;
        if (CFBDContact* found = element->HitContact(x, y)) {
            contact = found;
            return 1;
        }
    }
    return 0;
}

int FbdHitTests::FindContainerAt(std::int32_t x, std::int32_t y, FbdElementRef& ref, bool includeSelected) const {
    if (!scheme_)
        return 0;
    CFBDElement* found = nullptr;
    for (const auto& [key, element] : scheme_->GetElementMap()) {
        if (!IsContainer(*element) || (!includeSelected && element->IsMoving()) || !element->HitTest(x, y))
            continue;
        // Nested containers all cover the point, and the highest level is the innermost: of hits
        // at levels 1 and 2, the second wins.
        if (found == nullptr || element->GetLevel() > found->GetLevel())
            found = element.get();
    }
    if (found == nullptr)
        return 0;
    ref.SetElement(*found);
    // This is the level for an element placed inside: a container at level 2 gives 3.
    ref.level = found->GetLevel() + 1;
    ref.section = found->HitSectionDivider(x, y);
    ref.sectionRect = found->GetSectionDividerRect(ref.section);
    return 1;
}

bool FbdHitTests::IsAreaFree(const FbdRect& rect, const FbdOwner& owner, bool includeSelected) const {
    if (!scheme_)
        return true;
    for (const auto& [key, element] : scheme_->GetElementMap()) {
        // Only elements of the same owner block the area, so the container around it does not.
        if ((includeSelected || !element->IsMoving()) && OwnerOf(*element) == owner && element->IntersectsRect(rect))
            return false;
    }
    return true;
}

bool FbdHitTests::IsAreaFree(const std::vector<FbdRect>& rects, const FbdRect& bounds, const FbdOwner& owner,
                             bool includeSelected) const {
    if (!scheme_)
        return true;
    // Only the elements near the rectangles are worth comparing with each of them.
    for (const auto& [key, element] : scheme_->GetElementMap()) {
        // An element outside bounds is never compared, so bounds must enclose all the rectangles
        // or an overlap would be missed.
        if ((!includeSelected && element->IsMoving()) || !element->IntersectsRect(bounds) || OwnerOf(*element) != owner)
            continue;
        for (const FbdRect& rect : rects) {
            if (element->IntersectsRect(rect))
                return false;
        }
    }
    return true;
}

} // namespace studio
