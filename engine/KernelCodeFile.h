#pragma once
// The kernel's check of a code file's head before the interpreter reads it: the two coder fields must be the
// ones the translator writes for the kernel's platform, the magic words 0xFFFE 0xFFFF, and format version 4.

#include "common/FileNameError.h"

#include <cstdint>
#include <string>

namespace kernel {

class KernelCodeFile {
public:
    class UnknownRtsTypeError : public common::FileNameError {
    public:
        UnknownRtsTypeError(std::string fileName, std::uint32_t found_, std::uint32_t expected_)
            : common::FileNameError(std::move(fileName), "coded for another platform"), found(found_),
              expected(expected_) {}
        std::uint32_t found, expected;
    };

    // The coder fields of a program translated for the workstation (head offsets 20 and 16).
    static constexpr std::uint32_t FieldB = 0;
    static constexpr std::uint32_t FieldA = 1;
    static constexpr std::uint32_t Version = 4;

    // Throws UnknownRtsTypeError, OutFileRead FileFormatError or FileVersionError, or the errors of FileBase.
    static void Check(const std::string& fileName);
};

} // namespace kernel
