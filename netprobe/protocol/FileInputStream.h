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
    // Opens the file for binary reading; IsOpen tells whether that worked. Only a regular file (or a link to one) is
    // opened: a folder, a device or a FIFO is refused at once, without waiting on it.
    explicit FileInputStream(const std::string& fileName);
    ~FileInputStream() override;
    FileInputStream(const FileInputStream&) = delete;
    FileInputStream& operator=(const FileInputStream&) = delete;

    bool IsOpen() const { return file_ != nullptr; }
    // The file exists but was refused as not a regular file.
    bool IsNotRegular() const { return notRegular_; }
    // False when no file was open or closing failed.
    bool Close();

    // Up to n bytes, fewer only at the end of the file or after a read error; 0 when no file is open.
    std::size_t Read(void* buffer, std::size_t n) override;
    // A read of the open file met an error.
    bool HasFailed() const { return file_ != nullptr && std::ferror(file_) != 0; }
    // A file opened for reading takes nothing.
    std::size_t Write(const void* buffer, std::size_t n) override;

private:
    std::FILE* file_ = nullptr;
    bool notRegular_ = false;
};

} // namespace netprotocol
