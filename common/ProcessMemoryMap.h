#pragma once
// The mappings of this process as /proc/self/maps lists them, read without allocation so that a signal
// handler can ask which module holds an address and whether a range of memory may be touched.

#include <cstddef>
#include <cstdint>

namespace common {

class ProcessMemoryMap {
public:
    struct Region {
        std::uintptr_t start = 0;
        std::uintptr_t end = 0;
        std::uint64_t fileOffset = 0;
        bool readable = false;
        bool writable = false;
        const char* path = "";
    };

    // Reads the current mappings into the object's fixed storage; false when the list cannot be read.
    bool Read();
    const Region* Find(std::uintptr_t address) const;
    // True when every byte of [address, address + size) lies in writable memory.
    bool IsWritable(std::uintptr_t address, std::size_t size) const;
    // The address at which the file mapped at the region starts (its mapping of file offset 0), or 0.
    std::uintptr_t ModuleBase(const Region& region) const;

private:
    static constexpr std::size_t MaxRegions = 4096;
    static constexpr std::size_t PathPoolSize = 256 * 1024;

    void ParseLine(const char* line, std::size_t length);
    const char* KeepPath(const char* path, std::size_t length);

    Region regions_[MaxRegions];
    std::size_t count_ = 0;
    char paths_[PathPoolSize];
    std::size_t pathsUsed_ = 0;
};

} // namespace common
