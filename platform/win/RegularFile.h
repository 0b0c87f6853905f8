#pragma once
// A user's file opened for reading. Only a regular file is read: a folder fails late, a FIFO waits for a writer that
// may never come, and a device such as /dev/zero never ends, so a reader would hang or fill memory. Symbolic links
// are followed, so a link to a regular file reads as that file. The check is made on the open descriptor, and the
// open itself cannot block, so nothing that replaces the file in between gets past it.

#include <optional>
#include <string>

namespace win {

class RegularFile {
public:
    // Never blocks; IsOpen() tells whether the path named a regular file that could be opened.
    explicit RegularFile(const std::string& path);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool IsOpen() const { return descriptor_ >= 0; }
    // The path names something that exists but is not a regular file.
    bool IsNotRegular() const { return notRegular_; }
    // The system's error number of the failed open or read; EINVAL for a file refused as not regular, for which no
    // number of its own exists.
    int Error() const { return error_; }
    int Descriptor() const { return descriptor_; }
    // The caller takes the descriptor over and closes it.
    int Release();

    // Appends the file from the current position to its end; false, with Error() set, when a read fails.
    bool ReadToEnd(std::string& content);

private:
    int descriptor_ = -1;
    int error_ = 0;
    bool notRegular_ = false;
};

// The whole content of a regular file (or of the one a link leads to); none when it cannot be opened or read, or is not
// a regular file.
std::optional<std::string> ReadRegularFile(const std::string& path);

} // namespace win
