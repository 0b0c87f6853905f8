#pragma once
// A file the translator writes in pieces, replacing the old one whole on Close through a temporary file (see
// OutputFile.h); a stream dropped before, or failed, leaves the old file as it was. Small pieces are gathered so that
// a report of many sections costs few system calls, and a part that another output file already holds is copied from
// it by the system rather than read into memory and written back.

#include "platform/win/SafeFileWrite.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace codegen {

class OutputFileStream {
public:
    // A file that could not be created takes every write and fails on Close.
    explicit OutputFileStream(const std::string& path);
    OutputFileStream(const OutputFileStream&) = delete;
    OutputFileStream& operator=(const OutputFileStream&) = delete;

    void Write(std::string_view bytes);
    // Appends the bytes of the file at path from offset to its end; false, with nothing appended, when that file
    // cannot be read or is shorter than offset, or when the copy failed part-way (the stream then fails on Close).
    bool CopyFrom(const std::string& path, std::uint64_t offset);
    // The number of bytes written so far.
    std::uint64_t Size() const { return size_; }
    // Writes out what is gathered and puts the file in place of the old one; true when it was written whole and
    // replaced the old one. Otherwise Error() tells why.
    bool Close();
    // The system's error number of the first failure, 0 while there is none.
    int Error() const { return error_; }

private:
    void Flush();
    void WriteOut(std::string_view bytes);
    void Failed();

    win::SafeFileReplacement file_;
    int error_ = 0;
    std::uint64_t size_ = 0;
    std::string gathered_;
};

} // namespace codegen
