#pragma once
// The memory of a grid's cells. A grid of a hundred thousand rows makes near a million cells at once, and one
// allocation each from the general heap was the larger part of filling it; the pool cuts large blocks into
// cells and keeps the cells given back for the next ones. Each cell carries a word naming its pool, so that it
// is given back through the usual delete wherever it was made; a cell made without a pool takes the general heap.
// The pool outlives its grid while any of its cells is still alive, and gives its memory back when the last
// cell goes. Cells, like their grids, belong to one thread.

#include <cstddef>
#include <memory>
#include <vector>

namespace ui {

class GridCellPool {
public:
    // The grid's hold on its pool; the pool goes when the hold and the last cell are gone.
    struct Release {
        void operator()(GridCellPool* pool) const;
    };
    using Handle = std::unique_ptr<GridCellPool, Release>;
    static Handle Create();

    GridCellPool(const GridCellPool&) = delete;
    GridCellPool& operator=(const GridCellPool&) = delete;

    // A block of `size` bytes for an object, from `pool`, or from the general heap without one.
    static void* Allocate(std::size_t size, GridCellPool* pool);
    // Gives back a block of Allocate.
    static void Free(void* block) noexcept;

private:
    GridCellPool() = default;
    ~GridCellPool() = default;

    struct FreeBlock {
        void operator()(std::byte* block) const;
    };
    static std::unique_ptr<std::byte, FreeBlock> NewBlock(std::size_t size);
    void* Take(std::size_t slotSize);
    void Give(void* slot, std::size_t slotSize) noexcept;
    void DeleteWhenUnused() noexcept;

    struct FreeSlot {
        FreeSlot* next;
    };
    static constexpr std::size_t Granule = 16;
    static constexpr std::size_t LargestSlot = 512;
    static constexpr std::size_t FirstBlock = 16 * 1024;
    // The size of a large page, so that the system can back a block with one.
    static constexpr std::size_t LargestBlock = 2 * 1024 * 1024;

    std::vector<std::unique_ptr<std::byte, FreeBlock>> blocks_;
    std::byte* next_ = nullptr;
    std::byte* end_ = nullptr;
    FreeSlot* free_[LargestSlot / Granule] = {};
    std::size_t live_ = 0;
    bool held_ = true;
};

} // namespace ui
