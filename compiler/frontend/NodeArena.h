#pragma once
// The memory of the nodes of one translation. A translation builds millions of small nodes and frees most of them
// only at its end; taken one by one from the general heap they are scattered among the passes' tables and strings,
// and every tree walk misses the cache on nearly every node. The arena installed on a thread by a Scope hands the
// nodes built there out of large chunks in the order they are built, so the nodes of a unit lie side by side, and
// keeps the nodes deleted during the passes for the next node of the same size. Its chunks go back to the heap
// when the arena ends, so a long-lived process holds no more after a translation than before it.
//
// A node built where no arena is installed comes from the heap and goes back there, whenever it is deleted. Every
// node taken from an arena must be deleted, or abandoned, before that arena ends.

#include <cstddef>
#include <vector>

namespace frontend {

class NodeArena {
public:
    NodeArena() = default;
    ~NodeArena();
    NodeArena(const NodeArena&) = delete;
    NodeArena& operator=(const NodeArena&) = delete;

    // The arena installed on this thread, or null.
    static NodeArena* Active();

    // Makes an arena the active one of this thread while it lives; the previous one comes back after.
    class Scope {
    public:
        explicit Scope(NodeArena& arena);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        NodeArena* previous_;
    };

    // Memory for a node of size bytes, from the active arena when there is one and the node is small enough for it,
    // else from the heap.
    static void* AllocateNode(std::size_t size);
    // Gives a node's memory back to the arena it came from, or to the heap.
    static void FreeNode(void* memory, std::size_t size) noexcept;

    // Whether the memory lies in one of this arena's chunks.
    bool Owns(const void* memory) const noexcept;
    // Bytes taken from the heap for chunks.
    std::size_t ReservedBytes() const noexcept { return chunks_.size() * ChunkSize; }

private:
    // Nodes hold pointers, integers and doubles, none aligned on more than 8 bytes.
    static constexpr std::size_t Alignment = 8;
    static constexpr std::size_t LargestNode = 256;
    static constexpr std::size_t ChunkSize = std::size_t(1) << 20;

    void* Allocate(std::size_t size);
    void Free(void* memory, std::size_t size) noexcept;
    void AddChunk();

    // Whether the memory lies in a chunk, trying the chunk of the last answer first: the passes and the teardown
    // delete nodes in the order of the tree, which is mostly the order they were built in.
    bool OwnsFreed(const void* memory) noexcept;
    // The start of the chunk the memory lies in, or null.
    char* ChunkOf(const void* memory) const noexcept;

    // Chunk starts in address order, for Owns.
    std::vector<char*> chunks_;
    char* lastFreedChunk_ = nullptr;
    char* next_ = nullptr;
    char* end_ = nullptr;
    // Freed nodes by size in units of Alignment, each list threaded through the nodes themselves.
    void* freed_[LargestNode / Alignment + 1] = {};
};

} // namespace frontend
