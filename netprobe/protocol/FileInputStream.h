#pragma once
// A local file read as a protocol stream: the source of uploads and of file check sums.

#include "netprobe/protocol/DataStream.h"

#include <cstdio>
#include <string>

namespace netprotocol {

class FileInputStream : public DataStream {
public:
    // Opens nothing.
    FileInputStream() = default;
    // Opens the file for binary reading; IsOpen tells whether that worked.
    explicit FileInputStream(const std::string& fileName);
    ~FileInputStream() override;
    FileInputStream(const FileInputStream&) = delete;
    FileInputStream& operator=(const FileInputStream&) = delete;

    bool IsOpen() const { return file_ != nullptr; }
    // False when no file was open or closing failed.
    bool Close();

    // Up to n bytes; 0 at the end of the file or when no file is open.
    std::size_t Read(void* buffer, std::size_t n) override;
    // A file opened for reading takes nothing.
    std::size_t Write(const void* buffer, std::size_t n) override;

private:
    std::FILE* file_ = nullptr;
};

} // namespace netprotocol
