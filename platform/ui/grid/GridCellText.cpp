/*
 * Keeps a text either in the object's own bytes or in an array of its own, whose pointer and
 * length are then copied into those same bytes; size_ tells the two apart, and Assign switches
 * between them.
 */
#include "platform/ui/grid/GridCellText.h"

#include <algorithm>
#include <cstring>

namespace ui {

GridCellText::Allocated GridCellText::GetAllocated() const {
    Allocated allocated;
    std::memcpy(&allocated, storage_, sizeof allocated);
    return allocated;
}

void GridCellText::Release() {
    if (!IsInline())
        delete[] GetAllocated().data;
    size_ = 0;
}

void GridCellText::Assign(std::string_view text) {
    if (text.size() <= InlineCapacity) {
        // The text may lie in the memory about to be given back.
        char copy[InlineCapacity];
        std::copy_n(text.data(), text.size(), copy);
        Release();
        std::copy_n(copy, text.size(), storage_);
        size_ = static_cast<std::uint8_t>(text.size());
        return;
    }
    // The new array is filled before the old one is released, since the text may lie in the old
    // one; a throwing new also leaves the old text in place.
    const Allocated allocated{new char[text.size()], text.size()};
    std::copy_n(text.data(), text.size(), allocated.data);
    Release();
    std::memcpy(storage_, &allocated, sizeof allocated);
    size_ = OutOfLine;
}

std::string_view GridCellText::View() const {
    if (IsInline())
        return {storage_, size_};
    const Allocated allocated = GetAllocated();
    return {allocated.data, allocated.size};
}

} // namespace ui
