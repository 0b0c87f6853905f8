#include "platform/ui/grid/GridCellPool.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <new>
#include <sys/mman.h>

namespace ui {

namespace {

// Put before every cell: its pool (none for the general heap) and the size of its slot. Two words keep the cell
// aligned as new aligns.
struct alignas(16) SlotHeader {
    GridCellPool* pool;
    std::size_t slotSize;
};
static_assert(sizeof(SlotHeader) == 16);

} // namespace

GridCellPool::Handle GridCellPool::Create() {
    return Handle(new GridCellPool);
}

void GridCellPool::Release::operator()(GridCellPool* pool) const {
    pool->held_ = false;
    pool->DeleteWhenUnused();
}

// With no cell left the blocks go back too, so that a grid emptied does not keep the memory of its largest fill.
void GridCellPool::DeleteWhenUnused() noexcept {
    if (live_ != 0)
        return;
    if (!held_) {
        delete this;
        return;
    }
    blocks_.clear();
    next_ = end_ = nullptr;
    std::fill(std::begin(free_), std::end(free_), nullptr);
}

void* GridCellPool::Allocate(std::size_t size, GridCellPool* pool) {
    const std::size_t slotSize = (sizeof(SlotHeader) + size + Granule - 1) / Granule * Granule;
    if (slotSize > LargestSlot)
        pool = nullptr;
    void* slot = pool ? pool->Take(slotSize) : ::operator new(slotSize);
    return ::new (slot) SlotHeader{pool, slotSize} + 1;
}

void GridCellPool::Free(void* block) noexcept {
    if (!block)
        return;
    SlotHeader* header = static_cast<SlotHeader*>(block) - 1;
    if (GridCellPool* pool = header->pool)
        pool->Give(header, header->slotSize);
    else
        ::operator delete(header, header->slotSize);
}

void GridCellPool::FreeBlock::operator()(std::byte* block) const {
    std::free(block);
}

// Blocks grow from small ones, so that a grid of a few rows holds little memory, to the size of a large page,
// which spares the system a fault for every small page of a fill of a million cells.
std::unique_ptr<std::byte, GridCellPool::FreeBlock> GridCellPool::NewBlock(std::size_t size) {
    const bool large = size == LargestBlock;
    auto* block = static_cast<std::byte*>(std::aligned_alloc(large ? LargestBlock : Granule, size));
    if (!block)
        throw std::bad_alloc();
    if (large)
        madvise(block, size, MADV_HUGEPAGE);
    return std::unique_ptr<std::byte, FreeBlock>(block);
}

void* GridCellPool::Take(std::size_t slotSize) {
    FreeSlot*& free = free_[slotSize / Granule - 1];
    void* slot = free;
    if (free) {
        free = free->next;
    } else {
        if (static_cast<std::size_t>(end_ - next_) < slotSize) {
            // What is left of the old block is too little to matter.
            const std::size_t size = std::min(FirstBlock << std::min<std::size_t>(blocks_.size(), 8), LargestBlock);
            blocks_.push_back(NewBlock(size));
            next_ = blocks_.back().get();
            end_ = next_ + size;
        }
        slot = next_;
        next_ += slotSize;
    }
    ++live_;
    return slot;
}

void GridCellPool::Give(void* slot, std::size_t slotSize) noexcept {
    FreeSlot*& free = free_[slotSize / Granule - 1];
    free = ::new (slot) FreeSlot{free};
    --live_;
    DeleteWhenUnused();
}

} // namespace ui
