/*
 * Parses the kernel's list of mappings into a fixed table and answers address questions from it.
 * Read fills the table line by line through ParseLine, which stores each path in a shared pool
 * through KeepPath; Find, IsWritable and ModuleBase then search the table as the last Read left
 * it. A new Read reuses both stores, so regions and paths obtained earlier are overwritten.
 */
#include "common/ProcessMemoryMap.h"

#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace common {

namespace {

// Leaves `at` on the first character that is not a lower-case hex digit, so the caller can go on
// from there; without digits the value is 0.
std::uint64_t ParseHex(const char*& at, const char* end) {
    std::uint64_t value = 0;
    for (; at < end; ++at) {
        const char c = *at;
        int digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else {
            break;
        }
        value = value * 16 + static_cast<std::uint64_t>(digit);
    }
    return value;
}

void SkipField(const char*& at, const char* end) {
    while (at < end && *at != ' ') {
        ++at;
    }
    while (at < end && *at == ' ') {
        ++at;
    }
}

} // namespace

bool ProcessMemoryMap::Read() {
    count_ = 0;
    pathsUsed_ = 0;
    const int fd = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    char chunk[4096];
    char line[4352];
    std::size_t lineLength = 0;
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got <= 0) {
            break;
        }
        for (ssize_t i = 0; i < got; ++i) {
            if (chunk[i] == '\n') {
                ParseLine(line, lineLength);
                lineLength = 0;
            } else if (lineLength < sizeof line) {
                // A line may span two chunks, so it is gathered here across reads; what exceeds
                // the buffer is dropped, which cuts only the tail of a very long path.
                line[lineLength++] = chunk[i];
            }
        }
    }
    // Takes a last line without a newline; after a complete one the length is 0 and nothing is
    // added.
    ParseLine(line, lineLength);
    ::close(fd);
    return count_ > 0;
}

void ProcessMemoryMap::ParseLine(const char* line, std::size_t length) {
    if (length == 0 || count_ == MaxRegions) {
        return;
    }
    const char* at = line;
    const char* end = line + length;
    Region region;
    region.start = ParseHex(at, end);
    if (at < end && *at == '-') {
        ++at;
    }
    region.end = ParseHex(at, end);
    SkipField(at, end);
    region.readable = end - at >= 2 && at[0] == 'r';
    region.writable = end - at >= 2 && at[1] == 'w';
    SkipField(at, end);
    region.fileOffset = ParseHex(at, end);
    // ParseHex stopped at the blank behind the offset, so this call skips only blanks, while the
    // next two skip a whole field each.
    SkipField(at, end); // the offset's end
    SkipField(at, end); // device
    SkipField(at, end); // inode
    region.path = KeepPath(at, static_cast<std::size_t>(end - at));
    if (region.end > region.start) {
        regions_[count_++] = region;
    }
}

const char* ProcessMemoryMap::KeepPath(const char* path, std::size_t length) {
    // With no path or a full pool the region is still kept under an empty path, and ModuleBase
    // then answers 0 for it.
    if (length == 0 || pathsUsed_ + length + 1 > PathPoolSize) {
        return "";
    }
    char* kept = paths_ + pathsUsed_;
    std::memcpy(kept, path, length);
    kept[length] = '\0';
    pathsUsed_ += length + 1;
    return kept;
}

const ProcessMemoryMap::Region* ProcessMemoryMap::Find(std::uintptr_t address) const {
    for (std::size_t i = 0; i < count_; ++i) {
        if (address >= regions_[i].start && address < regions_[i].end) {
            return &regions_[i];
        }
    }
    return nullptr;
}

bool ProcessMemoryMap::IsWritable(std::uintptr_t address, std::size_t size) const {
    std::uintptr_t at = address;
    const std::uintptr_t end = address + size;
    // The end wrapped past the top of the address space.
    if (end < address) {
        return false;
    }
    while (at < end) {
        const Region* region = Find(at);
        if (region == nullptr || !region->writable || !region->readable) {
            return false;
        }
        // A range may span adjoining regions: 0x20 bytes at 0x1ff0 need 0x1000-0x2000 and then the
        // region holding 0x2000. Find returns a region whose end lies above `at`, so the loop
        // advances.
        at = region->end;
    }
    return true;
}

std::uintptr_t ProcessMemoryMap::ModuleBase(const Region& region) const {
    if (region.path[0] != '/') {
        return 0;
    }
    for (std::size_t i = 0; i < count_; ++i) {
        if (regions_[i].fileOffset == 0 && std::strcmp(regions_[i].path, region.path) == 0) {
            return regions_[i].start;
        }
    }
    return 0;
}

} // namespace common
