/*
 * Reads and writes 32-bit little-endian words within bounds, and walks a block's items in order.
 * Next keeps the walk's position, which IsWellFormed leaves alone by walking a second block over
 * the same bytes.
 */
#include "platform/dde/DdeBlock.h"

#include "platform/win/LittleEndian.h"

#include <algorithm>

namespace dde {

DdeBlock::DdeBlock(DdeConstBuffer bytes) : bytes_(bytes) {
    if (bytes_.size() >= HeadSize) {
        // A stated length of 100 over 60 bytes gives an end of 60.
        end_ = std::min<std::size_t>(TotalLength(), bytes_.size());
    }
}

std::uint32_t DdeBlock::ReadWord(DdeConstBuffer bytes, std::size_t offset) {
    // The first test keeps the subtraction from wrapping below zero.
    if (offset > bytes.size() || bytes.size() - offset < 4) {
        return 0;
    }
    return win::LoadLittleEndian<std::uint32_t>(bytes.data() + offset);
}

void DdeBlock::WriteWord(DdeBuffer bytes, std::size_t offset, std::uint32_t value) {
    if (offset <= bytes.size() && bytes.size() - offset >= 4) {
        win::StoreLittleEndian(bytes.data() + offset, value);
    }
}

std::uint32_t DdeBlock::TotalLength() const {
    return ReadWord(bytes_, TotalLengthOffset);
}

std::uint32_t DdeBlock::ItemCount() const {
    return ReadWord(bytes_, ItemCountOffset);
}

std::optional<DdeItem> DdeBlock::Next() {
    if (itemsRead_ >= ItemCount() || position_ > end_ || end_ - position_ < ItemHeadSize) {
        return std::nullopt;
    }
    DdeItem item{ReadWord(bytes_, position_),
                 ReadWord(bytes_, position_ + 4),
                 ReadWord(bytes_, position_ + 8),
                 ReadWord(bytes_, position_ + 12),
                 {}};
    const std::size_t dataStart = position_ + ItemHeadSize;
    // Only an item with status 0 carries data; otherwise its length is ignored and the next item
    // follows the head.
    if (item.status == 0) {
        // Comparing with what remains avoids an overflow from a huge length.
        if (end_ - dataStart < item.length) {
            return std::nullopt;
        }
        item.data = bytes_.subspan(dataStart, item.length);
        position_ = dataStart + item.length;
    } else {
        position_ = dataStart;
    }
    ++itemsRead_;
    return item;
}

bool DdeBlock::IsWellFormed() const {
    if (bytes_.size() < HeadSize || TotalLength() < HeadSize || TotalLength() > bytes_.size()) {
        return false;
    }
    DdeBlock walk(bytes_);
    for (std::uint32_t i = 0; i < ItemCount(); ++i) {
        if (!walk.Next()) {
            return false;
        }
    }
    // Bytes left after the last counted item also make the block malformed.
    return walk.position_ == end_;
}

} // namespace dde
