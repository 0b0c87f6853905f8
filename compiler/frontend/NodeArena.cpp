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

} // namespace

NodeArena::~NodeArena() {
    for (char* chunk : chunks_) {
        VELMOR_UNPOISON(chunk, ChunkSize);
        ::operator delete(chunk, ChunkSize);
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
    if (arena != nullptr && size <= LargestNode && arena->OwnsFreed(memory)) {
        arena->Free(memory, size);
        return;
    }
    ::operator delete(memory, size);
}

bool NodeArena::Owns(const void* memory) const noexcept {
    return ChunkOf(memory) != nullptr;
}

bool NodeArena::OwnsFreed(const void* memory) noexcept {
    // No node lies in the first chunk's worth of addresses, so the empty cache answers nothing.
    const auto address = reinterpret_cast<std::uintptr_t>(memory);
    if (address - reinterpret_cast<std::uintptr_t>(lastFreedChunk_) < ChunkSize)
        return true;
    char* chunk = ChunkOf(memory);
    if (chunk == nullptr)
        return false;
    lastFreedChunk_ = chunk;
    return true;
}

char* NodeArena::ChunkOf(const void* memory) const noexcept {
    const char* address = static_cast<const char*>(memory);
    const auto after = std::upper_bound(chunks_.begin(), chunks_.end(), address,
                                        [](const char* found, const char* chunk) { return found < chunk; });
    if (after == chunks_.begin() || address >= *(after - 1) + ChunkSize)
        return nullptr;
    return *(after - 1);
}

void* NodeArena::Allocate(std::size_t size) {
    const std::size_t units = (size + Alignment - 1) / Alignment;
    if (void* memory = freed_[units]) {
        VELMOR_UNPOISON(memory, size);
        freed_[units] = *static_cast<void**>(memory);
        return memory;
    }
    const std::size_t bytes = units * Alignment;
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
    VELMOR_POISON(memory, units * Alignment);
}

void NodeArena::AddChunk() {
    chunks_.reserve(chunks_.size() + 1);
    char* chunk = static_cast<char*>(::operator new(ChunkSize));
    chunks_.insert(std::upper_bound(chunks_.begin(), chunks_.end(), chunk), chunk);
    VELMOR_POISON(chunk, ChunkSize);
    next_ = chunk;
    end_ = chunk + ChunkSize;
}

} // namespace frontend
