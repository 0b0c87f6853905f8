/*
 * Keeps track of which elements and lines are selected, in two maps whose value tells whether the
 * item is also shown as selected, and mirrors this in flags on the objects. Selecting a container
 * brings in its members. A line follows at an end whose element is selected and joins the
 * selection itself once both of its elements are in it.
 */
#include "fbdformat/FbdSchemeFile.h"
#include "studio/fbd_editor/CFBDEditorDoc.h"

namespace studio {

namespace {

bool IsContainer(const CFBDElement& element) {
    const int32_t kind = element.GetKind();
    return kind == fbdformat::FbdSequenceOpKind || kind == fbdformat::FbdConditionalOpKind ||
           kind == fbdformat::FbdBlockOrderKind;
}

// Kind and id are compared together, since blocks of different kinds may have the same id.
bool IsMemberOf(const CFBDElement& member, const CFBDElement& container) {
    return member.GetOwnerKind() == container.GetKind() && member.GetOwnerId() == container.GetId();
}

} // namespace

// With `shown` false the element still enters the selection and moves with it, but is not marked
// as selected.
void CFBDEditorDoc::Select(CFBDElement* element, bool shown) {
    if (element == nullptr || !builder_)
        return;
    element->SetSelected(shown);
    element->SetMoving(true);
    // Entered before the members are visited, so that the test for members already present ends
    // the recursion and leaves their own flag as it was.
    selectedElements_[element] = shown ? 1 : 0;
    if (IsContainer(*element)) {
        for (const auto& [key, member] : builder_->GetElementMap()) {
            if (IsMemberOf(*member, *element) && !selectedElements_.contains(member.get()))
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
        // For a line from A to B, selecting A sets just the following flag of its start; selecting
        // B afterwards finds both ends in the map and adds the line.
        if (selectedElements_.contains(line->GetSource()) && selectedElements_.contains(line->GetDestination()))
            SelectConnection(line, shown);
    }
}

void CFBDEditorDoc::SelectConnection(CFBDConnection* line, bool shown) {
    if (line == nullptr)
        return;
    line->SetSelected(shown);
    line->SetInSelection(true);
    selectedConnections_[line] = shown ? 1 : 0;
}

// A container that IsInRect accepts brings its members along through Select, without a test of
// their own.
void CFBDEditorDoc::SelectInRect(const FbdRect& rect) {
    if (!builder_)
        return;
    for (const auto& [key, element] : builder_->GetElementMap()) {
        if (element->IsInRect(rect))
            Select(element.get(), true);
    }
}

// The elements are gathered first because Deselect erases from the map being walked here.
void CFBDEditorDoc::DeselectInRect(const FbdRect& rect) {
    std::vector<CFBDElement*> inside;
    for (const auto& [element, shown] : selectedElements_) {
        if (element->IsInRect(rect))
            inside.push_back(element);
    }
    for (CFBDElement* element : inside)
        Deselect(element);
}

// Acts on this element alone: members of a container are left to DeselectContainer, and selected
// lines to DeselectConnection. The ends of its lines stop following.
void CFBDEditorDoc::Deselect(CFBDElement* element) {
    if (element == nullptr)
        return;
    selectedElements_.erase(element);
    element->SetSelected(false);
    element->SetMoving(false);
    if (!builder_)
        return;
    for (const auto& [id, line] : builder_->GetConnectionMap()) {
        if (line->GetSource() == element)
            line->SetSourceFollowing(false);
        if (line->GetDestination() == element)
            line->SetDestinationFollowing(false);
    }
}

void CFBDEditorDoc::DeselectContainer(CFBDElement* element) {
    Deselect(element);
    if (element == nullptr || !builder_ || !IsContainer(*element))
        return;
    for (const auto& [key, member] : builder_->GetElementMap()) {
        if (IsMemberOf(*member, *element))
            Deselect(member.get());
    }
}

void CFBDEditorDoc::DeselectConnection(CFBDConnection* line) {
    if (line == nullptr)
        return;
    line->SetSelected(false);
    line->SetInSelection(false);
    selectedConnections_.erase(line);
}

// Resets the flags on the whole scheme rather than on the map entries, so no element or line of
// the builder keeps a mark. Without a builder the maps are still emptied.
void CFBDEditorDoc::ClearSelection() {
    selectedElements_.clear();
    selectedConnections_.clear();
    if (!builder_)
        return;
    for (const auto& [key, element] : builder_->GetElementMap()) {
        element->SetSelected(false);
        element->SetMoving(false);
    }
    for (const auto& [id, line] : builder_->GetConnectionMap()) {
        line->SetSelected(false);
        line->SetInSelection(false);
        line->SetSourceFollowing(false);
        line->SetDestinationFollowing(false);
    }
}

} // namespace studio
