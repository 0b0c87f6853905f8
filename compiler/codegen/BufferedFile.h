#pragma once
// A file written through a buffer: the typed writes of our writers are a few bytes each, which would otherwise be
// one system call apiece. Seeking writes the buffer out first; Flush writes what is left and must be called before
// the file is closed, since a destructor cannot report a failed write.

#include "common/FileBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace codegen {

class BufferedFile : public common::FileBase {
public:
    BufferedFile(std::string name, int flags, int mode) : common::FileBase(std::move(name), flags, mode) {}

    // The number of bytes taken, always all of them; a failure shows when the buffer is written out.
    std::size_t Write(const void* buffer, std::size_t size);
    std::int64_t Seek(std::int64_t offset, int origin);
    void Flush();

private:
    static constexpr std::size_t Capacity = 1 << 16;

    std::vector<std::uint8_t> buffer_;
};

} // namespace codegen
