#pragma once
// A file written through a buffer: the typed writes of our writers are a few bytes each, which would otherwise be
// one system call apiece. Seeking writes the buffer out first; Flush writes what is left and must be called before
// the file is closed, since a destructor cannot report a failed write.

#include "common/FileBase.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace codegen {

class BufferedFile : public common::FileBase {
public:
    BufferedFile(std::string name, int flags, int mode)
        : common::FileBase(std::move(name), flags, mode),
          buffer_(std::make_unique_for_overwrite<std::uint8_t[]>(Capacity)) {}

    // The number of bytes taken, always all of them; a failure shows when the buffer is written out. A write that
    // fits is a copy into the buffer, made here so that a write of a number's few bytes is a store.
    std::size_t Write(const void* buffer, std::size_t size) {
        if (size > Capacity - used_) {
            return WriteThrough(buffer, size);
        }
        std::memcpy(buffer_.get() + used_, buffer, size);
        used_ += size;
        return size;
    }
    std::int64_t Seek(std::int64_t offset, int origin);
    void Flush();

private:
    static constexpr std::size_t Capacity = 1 << 16;

    // Writes the buffer out, then buffers the bytes, or writes them at once when they would fill it alone.
    std::size_t WriteThrough(const void* buffer, std::size_t size);
    // Writes bytes to the file, all of them or an error.
    void WriteOut(const void* buffer, std::size_t size);

    std::unique_ptr<std::uint8_t[]> buffer_;
    std::size_t used_ = 0;
};

} // namespace codegen
