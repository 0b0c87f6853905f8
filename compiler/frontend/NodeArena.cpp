/*
 * Hands out node memory by moving a pointer through 2 MiB chunks and reuses freed nodes through
 * one list per size. The static entry points choose between the thread's active arena and the
 * heap, and a free asks the arena whether the address is its own before touching a list. A chunk
 * is recorded twice: in a list for its release and in a hash table for that ownership test.
 */
#include "compiler/frontend/NodeArena.h"

#include <algorithm>
#include <cstdint>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define VELMOR_POISON(memory, size) ASAN_POISON_MEMORY_REGION(memory, size)
#define VELMOR_UNPOISON(memory, size) ASAN_UNPOISON_MEMORY_REGION(memory, size)
#else
#define VELMOR_POISON(memory, size) static_cast<void>(memory), static_cast<void>(size)
#define VELMOR_UNPOISON(memory, size) static_cast<void>(memory), static_cast<void>(size)
#endif

namespace frontend {

namespace {

thread_local NodeArena* activeArena = nullptr;

// The first slot to probe for a chunk number; the multiplier spreads neighbouring chunks over the table.
std::size_t FirstSlot(std::uintptr_t number, std::size_t mask) {
    return static_cast<std::size_t>(number * 0x9E3779B97F4A7C15u) & mask;
}

} // namespace

// Only the memory goes back here; no destructor runs for nodes still lying in the chunks.
NodeArena::~NodeArena() {
    for (char* chunk : chunks_) {
        VELMOR_UNPOISON(chunk, ChunkSize);
        ::operator delete(chunk, ChunkSize, std::align_val_t(ChunkSize));
    }
}

NodeArena* NodeArena::Active() {
    return activeArena;
}

NodeArena::Scope::Scope(NodeArena& arena) : previous_(activeArena) {
    activeArena = &arena;
}

NodeArena::Scope::~Scope() {
    activeArena = previous_;
}

void* NodeArena::AllocateNode(std::size_t size) {
    NodeArena* arena = activeArena;
    if (arena != nullptr && size <= LargestNode)
        return arena->Allocate(size);
    return ::operator new(size);
}

void NodeArena::FreeNode(void* memory, std::size_t size) noexcept {
    NodeArena* arena = activeArena;
    if (arena != nullptr && size <= LargestNode && arena->Owns(memory)) {
        arena->Free(memory, size);
        return;
    }
    ::operator delete(memory, size);
}

bool NodeArena::Owns(const void* memory) const noexcept {
    if (chunkNumbers_.empty())
        return false;
    // Dropping the low 21 bits leaves the chunk number: addresses 0x200000 to 0x3FFFFF all give 1.
    const std::uintptr_t number = reinterpret_cast<std::uintptr_t>(memory) >> ChunkShift;
    const std::size_t mask = chunkNumbers_.size() - 1;
    // The probe ends because AddChunk keeps at least half of the slots free.
    for (std::size_t slot = FirstSlot(number, mask);; slot = (slot + 1) & mask) {
        if (chunkNumbers_[slot] == number)
            return true;
        if (chunkNumbers_[slot] == 0)
            return false;
    }
}

void* NodeArena::Allocate(std::size_t size) {
    // Rounds up to 8-byte units: 20 bytes take 27 / 8 = 3 units, and the largest size, 256, uses
    // the last list, 32.
    const std::size_t units = (size + Alignment - 1) / Alignment;
    if (void* memory = freed_[units]) {
        VELMOR_UNPOISON(memory, size);
        freed_[units] = *static_cast<void**>(memory);
        return memory;
    }
    const std::size_t bytes = units * Alignment;
    // Before the first chunk both pointers are null, so the room is 0 and a chunk is added.
    if (static_cast<std::size_t>(end_ - next_) < bytes)
        AddChunk();
    void* memory = next_;
    next_ += bytes;
    VELMOR_UNPOISON(memory, size);
    return memory;
}

void NodeArena::Free(void* memory, std::size_t size) noexcept {
    const std::size_t units = (size + Alignment - 1) / Alignment;
    *static_cast<void**>(memory) = freed_[units];
    freed_[units] = memory;
    // Poisoned last, since the link to the next free node has just been written into this memory.
    VELMOR_POISON(memory, units * Alignment);
}

void NodeArena::AddChunk() {
    // The table starts at 16 slots and doubles: the ninth chunk needs 18, so it grows to 32.
    // Powers of two keep the mask valid.
    if (2 * (chunks_.size() + 1) > chunkNumbers_.size()) {
        std::vector<std::uintptr_t> numbers(std::max<std::size_t>(16, 2 * chunkNumbers_.size()), 0);
        numbers.swap(chunkNumbers_);
        for (const std::uintptr_t number : numbers) {
            if (number != 0)
                InsertChunkNumber(number);
        }
    }
    // Reserved first, so that push_back cannot throw and lose the new chunk.
    chunks_.reserve(chunks_.size() + 1);
    char* chunk = static_cast<char*>(::operator new(ChunkSize, std::align_val_t(ChunkSize)));
    chunks_.push_back(chunk);
    InsertChunkNumber(reinterpret_cast<std::uintptr_t>(chunk) >> ChunkShift);
    VELMOR_POISON(chunk, ChunkSize);
    next_ = chunk;
    end_ = chunk + ChunkSize;
}

void NodeArena::InsertChunkNumber(std::uintptr_t number) {
    const std::size_t mask = chunkNumbers_.size() - 1;
    std::size_t slot = FirstSlot(number, mask);
    while (chunkNumbers_[slot] != 0)
        slot = (slot + 1) & mask;
    chunkNumbers_[slot] = number;
}

} // namespace frontend
