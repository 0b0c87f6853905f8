#pragma once
// The blocks that TAMOLINK carries, requests and answers alike: a 73-byte head, then items. The head holds the
// block's total length (u32 at 0), its item count (u32 at 37) and four header words (u32 at 41 to 56) that an
// answer repeats from its request. An item is a 16-byte head {word 1, command, status, data length} and, when its
// status is 0, its data; an item with another status carries no data whatever its length word says.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace dde {

using DdeBuffer = std::span<std::uint8_t>;
using DdeConstBuffer = std::span<const std::uint8_t>;

// The head of one request item as the callers pass it to AddRequest.
struct DdeRequestDescriptor {
    std::uint32_t service;
    std::uint32_t function;
    std::uint32_t reserved;
    std::uint32_t parameterSize;
};

// One item of a block; `data` lies inside the block.
struct DdeItem {
    std::uint32_t word1;
    std::uint32_t command;
    std::uint32_t status;
    std::uint32_t length;
    DdeConstBuffer data;
};

class DdeBlock {
public:
    static constexpr std::size_t HeadSize = 73;
    static constexpr std::size_t TotalLengthOffset = 0;
    static constexpr std::size_t ItemCountOffset = 37;
    static constexpr std::size_t HeaderWordsOffset = 41;
    static constexpr std::size_t HeaderWordCount = 4;
    static constexpr std::size_t ItemHeadSize = 16;

    // Reads a block of `bytes`; the block ends at its total length or at the end of `bytes`, whichever is first.
    explicit DdeBlock(DdeConstBuffer bytes);

    std::uint32_t TotalLength() const;
    std::uint32_t ItemCount() const;

    // The next item, or none after the last counted item or where the next one would pass the end of the block
    // (the block is then malformed).
    std::optional<DdeItem> Next();

    // The head lies inside `bytes`, the total length does too, and the counted items fill the block exactly.
    bool IsWellFormed() const;

    static std::uint32_t ReadWord(DdeConstBuffer bytes, std::size_t offset);
    static void WriteWord(DdeBuffer bytes, std::size_t offset, std::uint32_t value);

private:
    DdeConstBuffer bytes_;
    std::size_t end_ = 0;
    std::size_t position_ = HeadSize;
    std::uint32_t itemsRead_ = 0;
};

} // namespace dde
