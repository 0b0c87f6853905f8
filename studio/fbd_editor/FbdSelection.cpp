/*
 * Keeps the sets of selected elements and lines, and mirrors membership in flags on the objects
 * themselves, so that others can ask an element directly. Selecting a container draws in its
 * members, and a line joins once both its ends are selected. The number stored with each entry
 * tells whether it is shown as selected or merely taken along, and the command queries count shown
 * entries only. Both the sets and the flags have to change together, except in Forget, which drops
 * the sets alone.
 */
#include "studio/fbd_editor/FbdSelection.h"

#include "fbdformat/FbdSchemeFile.h"
#include "studio/fbd_editor/FbdPlacement.h"
#include "studio/fbd_storage/CFbdSchemeBuilder.h"

#include <algorithm>

namespace studio {

using namespace fbdformat;
using FbdPlacement::IsContainer;

namespace {

constexpr std::int32_t ReplaceableKinds[] = {FbdFunctionKind,      FbdVariableKind,  FbdConstantKind,
                                             FbdCommentKind,       FbdExitKind,      FbdMessageKind,
                                             FbdProcedureCallKind, FbdDataArrayKind, FbdVariableDAKind};

// The section is not compared, so members of both sections of an IF block count. Only direct
// members match; deeper ones are reached through their own container.
bool IsMemberOf(const CFBDElement& member, const CFBDElement& container) {
    return member.GetOwnerKind() == container.GetKind() && member.GetOwnerId() == container.GetId();
}

FbdCommandState StateOf(bool enabled) {
    return {enabled ? 1 : 0, 0, 0};
}

} // namespace

// Kind 0 means the scheme itself, which never moves, and an owner that cannot be found answers
// false as well.
bool FbdSelection::IsElementMoving(std::int32_t kind, std::int32_t id) const {
    // The in-selection flag mirrors the membership of the selection.
    const CFBDElement* element = kind != 0 && scheme_ ? scheme_->FindElement(kind, id) : nullptr;
    return element != nullptr && element->IsMoving();
}

void FbdSelection::Select(CFBDElement* element, bool shown) {
    if (element == nullptr || !scheme_)
        return;
    element->SetSelected(shown);
    element->SetMoving(true);
    // The entry is made before the members and lines are visited, because both steps below look it
    // up.
    elements_[element] = shown ? 1 : 0;
    if (IsContainer(*element)) {
        for (const auto& [key, member] : scheme_->GetElementMap()) {
            // Members already selected are skipped, so they keep their own shown value. The call
            // repeats itself for nested containers and so reaches every depth.
            if (IsMemberOf(*member, *element) && !elements_.contains(member.get()))
                Select(member.get(), shown);
        }
    }
    // The lines attached to the element are those that start or end on it.
    for (const CFBDElement::ConnectionEntry& entry : element->GetConnections()) {
        CFBDConnection* line = entry.line;
        if (line->GetSource() == element)
            line->SetSourceFollowing(true);
        if (line->GetDestination() == element)
            line->SetDestinationFollowing(true);
        // For a line from A to B, selecting A only marks its source end as following. Selecting B
        // later finds both ends in the set and takes the line in.
        if (elements_.contains(line->GetSource()) && elements_.contains(line->GetDestination()))
            SelectConnection(line, shown);
    }
}

// The flags for following ends are left to the callers, since they depend on the elements and not
// on the line.
void FbdSelection::SelectConnection(CFBDConnection* line, bool shown) {
    if (line == nullptr)
        return;
    line->SetSelected(shown);
    line->SetInSelection(true);
    connections_[line] = shown ? 1 : 0;
}

void FbdSelection::SelectInRect(const FbdRect& rect) {
    if (!scheme_)
        return;
    for (const auto& [key, element] : scheme_->GetElementMap()) {
        if (element->IsInRect(rect))
            Select(element.get(), true);
    }
}

// Fills the set directly instead of calling Select: with everything taken, there are no members to
// search for and no line ends to compare.
void FbdSelection::SelectAll() {
    if (!scheme_)
        return;
    for (const auto& [key, element] : scheme_->GetElementMap()) {
        element->SetSelected(true);
        element->SetMoving(true);
        elements_[element.get()] = 1;
    }
    for (const auto& [id, line] : scheme_->GetConnectionMap()) {
        line->SetSourceFollowing(true);
        line->SetDestinationFollowing(true);
        SelectConnection(line.get(), true);
    }
}

// Drops this one element and frees the line ends on it. Members of a container and the lines' own
// entries are left as they are; DeselectContainer and DeselectConnection deal with those.
void FbdSelection::Deselect(CFBDElement* element) {
    if (element == nullptr)
        return;
    elements_.erase(element);
    element->SetSelected(false);
    element->SetMoving(false);
    if (!scheme_)
        return;
    for (const auto& [id, line] : scheme_->GetConnectionMap()) {
        if (line->GetSource() == element)
            line->SetSourceFollowing(false);
        if (line->GetDestination() == element)
            line->SetDestinationFollowing(false);
    }
}

void FbdSelection::DeselectInRect(const FbdRect& rect) {
    // Deselect erases from the set being walked, so the matches are collected first.
    std::vector<CFBDElement*> inside;
    for (const auto& [element, shown] : elements_) {
        if (element->IsInRect(rect))
            inside.push_back(element);
    }
    for (CFBDElement* element : inside)
        Deselect(element);
}

void FbdSelection::DeselectContainer(CFBDElement* element) {
    // Comes before the null test because Deselect accepts null itself.
    Deselect(element);
    if (element == nullptr || !scheme_ || !IsContainer(*element))
        return;
    for (const auto& [key, member] : scheme_->GetElementMap()) {
        if (IsMemberOf(*member, *element))
            Deselect(member.get());
    }
}

void FbdSelection::DeselectConnection(CFBDConnection* line) {
    if (line == nullptr)
        return;
    line->SetSelected(false);
    line->SetInSelection(false);
    connections_.erase(line);
}

void FbdSelection::Clear() {
    Forget();
    if (!scheme_)
        return;
    // The flags are wiped over the whole scheme and not just over the selection: a line with one
    // selected end has a following flag without being in the set.
    for (const auto& [key, element] : scheme_->GetElementMap()) {
        element->SetSelected(false);
        element->SetMoving(false);
    }
    for (const auto& [id, line] : scheme_->GetConnectionMap()) {
        line->SetSelected(false);
        line->SetInSelection(false);
        line->SetSourceFollowing(false);
        line->SetDestinationFollowing(false);
    }
}

// Follows none of the stored pointers, so it also works when the elements are already gone. The
// flags of those still alive stay set.
void FbdSelection::Forget() {
    elements_.clear();
    connections_.clear();
}

std::vector<CFBDElement*> FbdSelection::GetShown() const {
    std::vector<CFBDElement*> shown;
    if (scheme_) {
        // Walking the scheme's map gives the result in the scheme's order, whatever the order of
        // selection. Commented elements are left out even when shown as selected.
        for (const auto& [key, element] : scheme_->GetElementMap()) {
            const auto selected = elements_.find(element.get());
            if (selected != elements_.end() && selected->second != 0 && !element->IsCommented())
                shown.push_back(element.get());
        }
    }
    return shown;
}

FbdCommandState FbdSelection::HasReplaceable() const {
    return StateOf(std::ranges::any_of(elements_, [](const auto& entry) {
        return entry.second != 0 &&
               std::ranges::find(ReplaceableKinds, entry.first->GetKind()) != std::end(ReplaceableKinds);
    }));
}

FbdCommandState FbdSelection::HasSequenceOp() const {
    return StateOf(std::ranges::any_of(
        elements_, [](const auto& entry) { return entry.second != 0 && entry.first->GetKind() == FbdSequenceOpKind; }));
}

FbdCommandState FbdSelection::InSequenceOp() const {
    return StateOf(std::ranges::any_of(elements_, [this](const auto& entry) {
        const std::int32_t kind = entry.first->GetKind();
        if (entry.second == 0)
            return false;
        // A loop block counts by itself, an IF or order block only with a loop somewhere around
        // it. Other kinds do not count, even inside a loop.
        return kind == FbdSequenceOpKind || ((kind == FbdConditionalOpKind || kind == FbdBlockOrderKind) &&
                                             FbdPlacement::FindEnclosingSequenceOp(*scheme_, *entry.first) != nullptr);
    }));
}

} // namespace studio
