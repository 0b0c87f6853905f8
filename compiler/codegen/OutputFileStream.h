#pragma once
// A file the translator writes in pieces, replacing the old one whole. Small pieces are gathered so that a report of
// many sections costs few system calls, and a part that another output file already holds is copied from it by the
// system rather than read into memory and written back.

#include <cstdint>
#include <string>
#include <string_view>

namespace codegen {

class OutputFileStream {
public:
    // Creates the file or writes over the old one, whose bytes past what this stream wrote are cut off on Close or
    // destruction; a file that could not be created takes every write and fails on Close.
    explicit OutputFileStream(const std::string& path);
    ~OutputFileStream();
    OutputFileStream(const OutputFileStream&) = delete;
    OutputFileStream& operator=(const OutputFileStream&) = delete;

    void Write(std::string_view bytes);
    // Appends the bytes of the file at path from offset to its end; false, with nothing appended, when that file
    // cannot be read or is shorter than offset, or when the copy failed part-way (the stream then fails on Close).
    bool CopyFrom(const std::string& path, std::uint64_t offset);
    // The number of bytes written so far.
    std::uint64_t Size() const { return size_; }
    // Writes out what is gathered and closes; true when the file was created and written whole.
    bool Close();

private:
    // Cuts the file at the current position, dropping what is left of the old file beyond it.
    bool CutOldTail();
    void Flush();
    void WriteOut(std::string_view bytes);

    int file_;
    bool failed_;
    std::uint64_t size_ = 0;
    std::string gathered_;
};

} // namespace codegen
