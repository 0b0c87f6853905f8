#pragma once
// The station's program list "ProgDesc.dat": a u32 count, then records of 261 bytes (a u32 the kernel does not
// use, the program name in 256 zero-terminated bytes of the Windows code page, one unused byte).

#include "common/FileBase.h"
#include "common/FileBaseEx.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kernel {

class ProgramListFile {
public:
    static constexpr std::size_t NameBytes = 256;

    // A name that does not fit its record with its terminating zero, or a file that cannot be written.
    class WriteError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Writes the list of the UTF-8 program names (without ".out"), in their order; throws WriteError.
    static void Write(const std::string& path, const std::vector<std::string>& names);

    // Opens the file and reads the count; throws the errors of FileBase, or FileBaseEx ReadError for a file
    // shorter than its count.
    void Open(const std::string& path);
    // The name of the next record in UTF-8 (a name without its terminating zero ends at its record's end), or
    // none after the last record.
    std::optional<std::string> NextName();
    std::uint32_t Count() const { return count_; }

private:
    std::unique_ptr<common::FileBaseEx<common::FileBase>> file_;
    std::uint32_t count_ = 0;
    std::uint32_t read_ = 0;
};

} // namespace kernel
