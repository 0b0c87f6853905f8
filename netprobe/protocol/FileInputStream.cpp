#include "netprobe/protocol/FileInputStream.h"

#include "platform/win/RegularFile.h"

#include <stdio.h>

namespace netprotocol {

FileInputStream::FileInputStream(const std::string& fileName) {
    win::RegularFile file(fileName);
    notRegular_ = file.IsNotRegular();
    if (file.IsOpen()) {
        file_ = ::fdopen(file.Descriptor(), "rb");
        if (file_ != nullptr) {
            file.Release();
        }
    }
}

FileInputStream::~FileInputStream() {
    Close();
}

bool FileInputStream::Close() {
    if (file_ == nullptr) {
        return false;
    }
    // The stream is gone after fclose whatever it reports, so the handle is never used again.
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    return closed;
}

std::size_t FileInputStream::Read(void* buffer, std::size_t n) {
    return file_ == nullptr ? 0 : std::fread(buffer, 1, n, file_);
}

std::size_t FileInputStream::Write(const void*, std::size_t) {
    return 0;
}

} // namespace netprotocol
