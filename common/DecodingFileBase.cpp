/*
 * Decodes file data in place, in the caller's buffer, as it is read.
 */
#include "common/DecodingFileBase.h"

namespace common {

// The base is built first, so GetName() is usable after name was moved.
DecodingFileBase::DecodingFileBase(std::string name, int flags, int mode)
    : FileBase(std::move(name), flags, mode), decoder_(GetName()) {}

std::size_t DecodingFileBase::Read(void* buffer, std::size_t size) {
    const std::size_t count = FileBase::Read(buffer, size);
    if (decoding_) {
        decoder_.Decode(static_cast<std::uint8_t*>(buffer), count);
    }
    return count;
}

} // namespace common
