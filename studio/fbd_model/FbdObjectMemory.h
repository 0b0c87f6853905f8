#pragma once
// The memory of a scheme's objects: elements, contacts, lines and the nodes of the maps that hold them. Taken
// one by one from the general heap, the objects of a scheme opened after other work land in whatever holes that
// work left, so that a walk over the scheme's map jumps about a hundred megabytes and misses the cache at nearly
// every object once the scheme outgrows it. Drawn from pools of blocks of one size each, the objects of a kind
// lie side by side in the order they were made, which is the order the storage loads them and the maps walk
// them, and a freed block is handed out again before new memory is taken. The pools are shared by every thread
// and keep their memory for the next scheme. Under the address sanitizer the objects come from the heap, where it
// watches each of them.

#include <cstddef>
#include <memory_resource>

namespace studio {

std::pmr::memory_resource& FbdObjectMemory();

// Gives a class its memory from the pools.
class FbdPooledObject {
public:
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size) noexcept;
};

// The allocator of the maps of scheme objects, so that their nodes lie together as the objects do.
template <typename T> class FbdObjectAllocator {
public:
    using value_type = T;

    FbdObjectAllocator() = default;
    template <typename U> FbdObjectAllocator(const FbdObjectAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        return static_cast<T*>(FbdObjectMemory().allocate(count * sizeof(T), alignof(T)));
    }
    void deallocate(T* memory, std::size_t count) noexcept {
        FbdObjectMemory().deallocate(memory, count * sizeof(T), alignof(T));
    }

    template <typename U> bool operator==(const FbdObjectAllocator<U>&) const noexcept { return true; }
};

} // namespace studio
