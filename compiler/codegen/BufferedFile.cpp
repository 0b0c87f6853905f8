#include "compiler/codegen/BufferedFile.h"

#include "common/FileBaseEx.h"

#include <cerrno>

namespace codegen {

std::size_t BufferedFile::WriteThrough(const void* buffer, std::size_t size) {
    Flush();
    if (size >= Capacity) {
        WriteOut(buffer, size);
        return size;
    }
    std::memcpy(buffer_.get(), buffer, size);
    used_ = size;
    return size;
}

std::int64_t BufferedFile::Seek(std::int64_t offset, int origin) {
    Flush();
    return common::FileBase::Seek(offset, origin);
}

void BufferedFile::Flush() {
    if (used_ == 0) {
        return;
    }
    const std::size_t size = used_;
    used_ = 0;
    WriteOut(buffer_.get(), size);
}

void BufferedFile::WriteOut(const void* buffer, std::size_t size) {
    errno = 0;
    if (common::FileBase::Write(buffer, size) != size) {
        throw common::FileBaseEx<common::FileBase>::WriteError(GetName(), errno);
    }
}

} // namespace codegen
