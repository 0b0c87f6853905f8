#include "netprobe/protocol/FileInputStream.h"

namespace netprotocol {

FileInputStream::FileInputStream(const std::string& fileName) : file_(std::fopen(fileName.c_str(), "rb")) {}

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
