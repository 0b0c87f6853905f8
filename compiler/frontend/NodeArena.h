#pragma once
// The memory of the nodes of one translation. A translation builds millions of small nodes and frees most of them
// only at its end; taken one by one from the general heap they are scattered among the passes' tables and strings,
// and every tree walk misses the cache on nearly every node. The arena installed on a thread by a Scope hands the
// nodes built there out of large chunks in the order they are built, so the nodes of a unit lie side by side, and
// keeps the nodes deleted during the passes for the next node of the same size. Its chunks go back to the heap
// when the arena ends, so a long-lived process holds no more after a translation than before it.
//
// A node built where no arena is installed comes from the heap and goes back there, whenever it is deleted. A node
// taken from an arena must be deleted on the same thread while that arena is installed there, or left to the arena's
// end: deleted anywhere else it would be handed to the heap.

#include <cstddef>
#include <cstdint>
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
    // A chunk is as large as a huge page of the heap and aligned on it, so that it fills one (a chunk astride two
    // would have the kernel clear both), and the number of the chunk an address would lie in is its high bits.
    static constexpr unsigned ChunkShift = 21;
    static constexpr std::size_t ChunkSize = std::size_t(1) << ChunkShift;

    void* Allocate(std::size_t size);
    void Free(void* memory, std::size_t size) noexcept;
    void AddChunk();
    void InsertChunkNumber(std::uintptr_t number);

    // The chunks, for their release.
    std::vector<char*> chunks_;
    // The chunks' numbers in an open-addressed table twice as large as their count at least, 0 marking a free slot:
    // every node deleted while the arena is installed is looked up here, so the test costs a probe or two.
    std::vector<std::uintptr_t> chunkNumbers_;
    char* next_ = nullptr;
    char* end_ = nullptr;
    // Freed nodes by size in units of Alignment, each list threaded through the nodes themselves.
    void* freed_[LargestNode / Alignment + 1] = {};
};

} // namespace frontend
