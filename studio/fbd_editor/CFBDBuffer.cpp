/*
 * Holds the copied elements and lines until they are pasted. The vectors own the copies in the
 * order they were added, while the index only points at the elements by kind and id, so the two
 * are filled and emptied together.
 */
#include "studio/fbd_editor/CFBDBuffer.h"

#include "fbdformat/FbdSchemeFile.h"

namespace studio {

CFBDBuffer::~CFBDBuffer() = default;

CFBDBuffer& CFBDBuffer::Instance() {
    static CFBDBuffer buffer;
    return buffer;
}

void CFBDBuffer::Clear() {
    index_.clear();
    lines_.clear();
    elements_.clear();
    origin_ = {};
}

void CFBDBuffer::AddElement(std::unique_ptr<CFBDElement> element) {
    // A coordinate of 0 is one not set yet: nothing lies at 0 in a diagram.
    if (origin_.x == 0 || element->GetX() < origin_.x)
        origin_.x = element->GetX();
    if (origin_.y == 0 || element->GetY() < origin_.y)
        origin_.y = element->GetY();
    // The bare pointer has to be taken before the move below empties the unique_ptr.
    index_[{element->GetKind(), element->GetId()}] = element.get();
    elements_.push_back(std::move(element));
}

void CFBDBuffer::AddLine(std::unique_ptr<CFBDConnection> line) {
    lines_.push_back(std::move(line));
}

CFBDElement* CFBDBuffer::FindElement(int32_t kind, int32_t id) const {
    const auto found = index_.find({kind, id});
    return found == index_.end() ? nullptr : found->second;
}

bool CFBDBuffer::IsInsideSequenceOp(const CFBDElement& element) const {
    // Climbs from container to container until it meets a loop block, owner kind 0 or a container
    // that was not copied.
    for (const CFBDElement* member = &element; member->GetOwnerKind() != 0;) {
        const CFBDElement* owner = FindElement(member->GetOwnerKind(), member->GetOwnerId());
        if (owner == nullptr)
            return false;
        if (owner->GetKind() == fbdformat::FbdSequenceOpKind)
            return true;
        member = owner;
    }
    return false;
}

} // namespace studio
