// Resizing, deleting, cutting, undoing, inverting and commenting, the states of their commands, and the undo step
// that closes each edit.

#include "studio/fbd_editor/CFBDEditorDoc.h"
#include "studio/fbd_editor/FbdDocumentScheme.h"
#include "studio/fbd_editor/FbdEditTexts.h"
#include "studio/fbd_model/CFbdElementsCommenting.h"

namespace studio {

using FbdPlacement::Encloses;
using namespace fbdformat;
using FbdPlacement::OwnerOf;

namespace {

// A disabled command is reported unchecked even when checked is passed as true, so callers can
// hand over the raw flag. The third field stays 0 here.
FbdCommandState Enabled(bool enabled, bool checked = false) {
    return {enabled ? 1 : 0, enabled && checked ? 1 : 0, 0};
}

} // namespace

// Closes an edit whose changes already stand in the builder. The run order is refreshed before
// CommitUndoStep, so what that refresh changes falls into the same step as the edit.
void CFBDEditorDoc::CommitEdit(const char* caption) {
    // A shown execution order follows every edit.
    if (loopDisplay_ != 0)
        UpdateRunOrder(loopDisplay_);
    SetModifiedFlag(true);
    builder_->CommitUndoStep(caption);
    // A new step ends what could be redone.
    renames_.StepCommitted();
}

// Refreshes the run order as CommitEdit does, but ends in JoinUndoStep. It neither sets the
// modified flag nor tells renames_ about a step, so it suits changes that belong with an edit
// already committed.
void CFBDEditorDoc::JoinEdit() {
    if (loopDisplay_ != 0)
        UpdateRunOrder(loopDisplay_);
    builder_->JoinUndoStep();
}

// The widest growth that fits: a wider rectangle only ever meets more of the neighbours.
void CFBDEditorDoc::WidenToCaption(CFBDElement& element) {
    // Can be zero or negative when the caption already fits. Then refused - fits is at most 1, the
    // search doesn't run, and the element keeps its width.
    const std::int32_t needed = insertion_.CaptionWidthOf(element) - element.GetWidth();
    std::int32_t fits = 0;
    std::int32_t refused = needed + 1;
    // The result is dropped: the call picks the bottom right corner in the element before
    // GetResizedRect is asked for wider rectangles.
    element.HitResizeHandle(element.GetRect().right, element.GetRect().bottom);
    // Bisection that keeps fits acceptable (or 0) and refused too wide. With needed 50 and room
    // for 30 it tries 25, 38, 31, 28, 29 and 30, and ends with fits 30 and refused 31.
    while (refused - fits > 1) {
        const std::int32_t growth = fits + (refused - fits) / 2;
        (CanTakeRect(element, element.GetResizedRect(growth, 0)) ? fits : refused) = growth;
    }
    // Stopped by a neighbour, the element leaves room for a line to it to be seen.
    constexpr std::int32_t LineRoom = 10;
    // Only a growth cut short gives up room: 30 of 50 becomes 20, and 6 of 50 becomes 0 rather
    // than negative. A caption that fits in full keeps its whole growth.
    if (fits < needed)
        fits = std::max(fits - LineRoom, 0);
    if (fits > 0)
        ResizeFromCorner(element, {fits, 0});
}

// An owner that can't be found yields a default rectangle instead of an error, so callers needn't
// test for a missing container.
FbdRect CFBDEditorDoc::SectionRect(const FbdOwner& owner) const {
    const CFBDElement* container = FindElement(owner.kind, owner.id);
    return container != nullptr ? container->GetSectionDividerRect(owner.section) : FbdRect{};
}

// Tests a rectangle without changing anything. It must lie within the owner's section, touch no
// element with the same owner, still hold the element's own members and stay in the drawing area.
// Owner kind 0 means no container, so the section test is skipped.
bool CFBDEditorDoc::CanTakeRect(const CFBDElement& element, const FbdRect& rect) const {
    if (element.GetOwnerKind() != 0 && !Encloses(SectionRect(OwnerOf(element)), rect))
        return false;
    for (const auto& [key, other] : builder_->GetElementMap()) {
        if (other.get() == &element)
            continue;
        // Only elements with the same owner are obstacles. A container overlaps its own members by
        // design, and those have a different owner.
        if (OwnerOf(*other) == OwnerOf(element) && other->IntersectsRect(rect))
            return false;
        // A container keeps all its members inside, in either section.
        if (other->GetOwnerKind() == element.GetKind() && other->GetOwnerId() == element.GetId() &&
            !other->IsInRect(rect)) {
            return false;
        }
    }
    return FbdPlacement::IsInDrawingArea(rect);
}

// A dry run of ResizeElement: same rectangle, same test, nothing moved.
int CFBDEditorDoc::CanResizeElement(const FbdElementRef& ref, FbdPoint sizeChange) const {
    if (!builder_ || ref.element == nullptr)
        return 0;
    return CanTakeRect(*ref.element, ref.element->GetResizedRect(sizeChange.x, sizeChange.y)) ? 1 : 0;
}

int CFBDEditorDoc::HitResizeHandle(std::int32_t x, std::int32_t y, FbdElementRef& ref) {
    // Reset first, so that a miss doesn't leave the handle of an earlier hit behind. Elements
    // whose shown value is 0 are passed over, and the first handle hit wins.
    resizeHandle_ = 0;
    for (const auto& [element, shown] : selection_.GetElements()) {
        if (shown == 0)
            continue;
        if (const std::int32_t handle = element->HitResizeHandle(x, y); handle != CFBDElement::NoHandle) {
            resizeHandle_ = handle;
            ref.SetElement(*element);
            return 1;
        }
    }
    return 0;
}

// Resizes at once and drags the attached lines along. With commit false it leaves the element's
// row and the undo step alone, so a series of calls can be closed by one with commit true. A
// refused rectangle changes nothing and returns 0.
int CFBDEditorDoc::ResizeElement(CFBDElement* element, FbdPoint sizeChange, bool commit) {
    if (!builder_ || element == nullptr)
        return 0;
    const FbdRect rect = element->GetResizedRect(sizeChange.x, sizeChange.y);
    if (!CanTakeRect(*element, rect))
        return 0;
    // Must come before the loop, because GetContactPoint is asked for the contacts of the new
    // rectangle.
    element->SetRect(rect);
    for (const CFBDElement::ConnectionEntry& entry : element->GetConnections()) {
        CFBDConnection& line = *entry.line;
        // An entry marked input is a line that ends at this element, so its end moves; otherwise
        // its start does. The inversion flag is passed back unchanged, since the move sets it too.
        if (entry.input) {
            const FbdPoint point = element->GetContactPoint(line.GetInputNumber(), true);
            line.MoveEndTo(point.x, point.y, line.IsInputInverted());
        } else {
            const FbdPoint point = element->GetContactPoint(line.GetOutputNumber(), false);
            line.MoveStartTo(point.x, point.y, line.IsOutputInverted());
        }
        builder_->UpdateElement(FbdConnectionKind, line.GetId(), FbdScheme::RowAndRoute);
    }
    if (!commit)
        return 1;
    builder_->UpdateElement(element->GetKind(), element->GetId(), FbdScheme::RowOnly);
    CommitEdit(FbdEditTexts::Resize);
    return 1;
}

// Copying comes first because the deletion destroys the objects that the selection points at.
int CFBDEditorDoc::Cut() {
    copyPaste_.CopySelection();
    return DeleteSelection();
}

int CFBDEditorDoc::DeleteSelection() {
    if (!builder_)
        return 1;
    bool removed = false;
    // Ids and keys are gathered before anything is removed: the selection holds plain pointers,
    // which would dangle once the builder drops the objects.
    std::vector<std::int32_t> lines;
    for (const auto& [line, shown] : selection_.GetConnections())
        lines.push_back(line->GetId());
    std::vector<FbdObjectKey> elements;
    for (const auto& [element, shown] : selection_.GetElements())
        elements.push_back({element->GetKind(), element->GetId()});
    selection_.Forget();
    // The builder detaches each line from its elements as it removes it.
    for (const std::int32_t id : lines)
        removed |= builder_->RemoveElement(FbdConnectionKind, id);
    // Looks each element up again by key, since an earlier removal may have taken it along. A key
    // that is gone is skipped.
    for (const FbdObjectKey& key : elements) {
        const auto found = builder_->GetElementMap().find(key);
        if (found == builder_->GetElementMap().end())
            continue;
        // Removing a line changes the connection list of its element, so the ids are copied out
        // before the first removal.
        std::vector<std::int32_t> attached;
        for (const CFBDElement::ConnectionEntry& entry : found->second->GetConnections())
            attached.push_back(entry.line->GetId());
        for (const std::int32_t id : attached)
            builder_->RemoveElement(FbdConnectionKind, id);
        // The |= operator doesn't short-circuit, so the removal runs even when removed is already
        // true.
        removed |= builder_->RemoveElement(key.kind, key.id);
    }
    // Nothing removed means no undo step and no modified flag. The result is 1 either way.
    if (!removed)
        return 1;
    UpdateBranchPoints();
    CommitEdit(FbdEditTexts::Delete);
    return 1;
}

void CFBDEditorDoc::AfterReload() {
    // The objects the selection pointed at are gone.
    selection_.Forget();
    UpdateBranchPoints();
    // Unlike CommitEdit, this also calls UpdateRunOrder when loopDisplay_ is 0.
    UpdateRunOrder(loopDisplay_);
    SetModifiedFlag(true);
}

// The rows follow the elements back or forth before the types follow the declarations, which read the rows.
int CFBDEditorDoc::Undo() {
    // Read before Undo, because afterwards the caption on top belongs to the step before. Redo
    // reads it after the call for the same reason: only then is the redone step on top.
    const bool renameStep = builder_ && builder_->GetUndoCaption() == FbdEditTexts::RenameFromDictionary;
    if (builder_ && builder_->Undo()) {
        if (renameStep)
            renames_.AfterUndo();
        host_.FollowDeclarations(*this);
        AfterReload();
    }
    return 1;
}

int CFBDEditorDoc::Redo() {
    if (builder_ && builder_->Redo()) {
        if (builder_->GetUndoCaption() == FbdEditTexts::RenameFromDictionary)
            renames_.AfterRedo();
        host_.FollowDeclarations(*this);
        AfterReload();
    }
    return 1;
}

// Flips the inversion by moving the end to the contact it already has, with the flag negated. A
// line without a destination is left as it is. The caller commits.
void CFBDEditorDoc::InvertInputEnd(CFBDConnection& line) {
    if (const CFBDElement* destination = line.GetDestination()) {
        const FbdPoint point = destination->GetContactPoint(line.GetInputNumber(), true);
        line.MoveEndTo(point.x, point.y, !line.IsInputInverted());
        builder_->UpdateElement(FbdConnectionKind, line.GetId(), FbdScheme::RowAndRoute);
    }
}

int CFBDEditorDoc::InvertConnectionAt(CFBDConnection* line) {
    if (!builder_ || line == nullptr)
        return 0;
    InvertInputEnd(*line);
    CommitEdit(FbdEditTexts::InvertLine);
    return 1;
}

int CFBDEditorDoc::InvertConnection() {
    if (!builder_)
        return 0;
    for (const auto& [line, shown] : selection_.GetConnections())
        InvertInputEnd(*line);
    CommitEdit(FbdEditTexts::InvertLine);
    return 1;
}

int CFBDEditorDoc::CommentSelection() {
    return ChangeCommenting(CFbdElementsCommenting::Comment, FbdEditTexts::Comment);
}

int CFBDEditorDoc::UncommentSelection() {
    return ChangeCommenting(CFbdElementsCommenting::Uncomment, FbdEditTexts::Uncomment);
}

// Passes the selection through one visitor, elements before lines, then closes a single undo step
// for the whole change.
int CFBDEditorDoc::ChangeCommenting(std::int32_t mode, const char* caption) {
    if (!builder_)
        return 0;
    FbdDocumentScheme scheme(*builder_, selection_);
    CFbdElementsCommenting visitor;
    visitor.SetDocument(&scheme);
    visitor.SetMode(mode);
    for (const auto& [element, shown] : selection_.GetElements())
        element->Accept(visitor);
    for (const auto& [line, shown] : selection_.GetConnections()) {
        // When commenting, lines already commented are left out. When uncommenting, each selected
        // line is visited.
        if (mode != CFbdElementsCommenting::Comment || !line->IsCommented())
            line->Accept(visitor);
    }
    CommitEdit(caption);
    return 1;
}

FbdCommandState CFBDEditorDoc::GetDeleteState() const {
    return Enabled(!selection_.GetElements().empty() || !selection_.GetConnections().empty());
}

FbdCommandState CFBDEditorDoc::GetUndoState() const {
    return Enabled(builder_ && builder_->CanUndo());
}

FbdCommandState CFBDEditorDoc::GetRedoState() const {
    return Enabled(builder_ && builder_->CanRedo());
}

// Offered for exactly one line with both ends attached, although InvertConnection itself handles
// any number. The check mark shows that the input end is inverted.
FbdCommandState CFBDEditorDoc::GetInvertState() const {
    if (selection_.GetConnections().size() != 1)
        return Enabled(false);
    const CFBDConnection& line = *selection_.GetConnections().begin()->first;
    if (line.GetSource() == nullptr || line.GetDestination() == nullptr)
        return Enabled(false);
    const std::int32_t output = line.GetSource()->GetContactType(line.GetOutputNumber(), false);
    const std::int32_t input = line.GetDestination()->GetContactType(line.GetInputNumber(), true);
    // A logical output is enough whatever the input is. An output of any type needs a logical or
    // any-type input, so any type into a numeric input is refused.
    const bool enabled = output == FbdLogical || (output == FbdAnyType && (input == FbdLogical || input == FbdAnyType));
    return Enabled(enabled, line.IsInputInverted());
}

// One selected element that isn't a comment is enough. A selection of lines alone, or of comments
// alone, leaves the command disabled.
FbdCommandState CFBDEditorDoc::GetCommentState() const {
    for (const auto& [element, shown] : selection_.GetElements()) {
        if (element->GetKind() != FbdCommentKind)
            return Enabled(true);
    }
    return Enabled(false);
}

FbdCommandState CFBDEditorDoc::GetUncommentState() const {
    return GetCommentState();
}

} // namespace studio
