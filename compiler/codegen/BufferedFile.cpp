#include "compiler/codegen/BufferedFile.h"

#include "common/FileBaseEx.h"

namespace codegen {

std::size_t BufferedFile::Write(const void* buffer, std::size_t size) {
    if (buffer_.size() + size > Capacity) {
        Flush();
    }
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    buffer_.insert(buffer_.end(), bytes, bytes + size);
    return size;
}

std::int64_t BufferedFile::Seek(std::int64_t offset, int origin) {
    Flush();
    return common::FileBase::Seek(offset, origin);
}

void BufferedFile::Flush() {
    if (buffer_.empty()) {
        return;
    }
    const std::size_t written = common::FileBase::Write(buffer_.data(), buffer_.size());
    const bool complete = written == buffer_.size();
    buffer_.clear();
    if (!complete) {
        throw common::FileBaseEx<common::FileBase>::WriteError(GetName());
    }
}

} // namespace codegen
