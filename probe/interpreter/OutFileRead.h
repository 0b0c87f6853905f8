#pragma once
// The reader of a code file (.out): checks the head (magic words, format version 2 to 6) when it opens the
// file and hands out whole sections, the instruction section decoded. A section cut short by the end of
// the file is a read error.

#include "common/DecodingFileBase.h"
#include "common/FileNameError.h"
#include "common/SectionFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace interpreter {

class OutFileRead {
public:
    class FileFormatError : public common::FileNameError {
    public:
        explicit FileFormatError(std::string fileName)
            : common::FileNameError(std::move(fileName), "not a code file") {}
    };
    class FileVersionError : public common::FileNameError {
    public:
        FileVersionError(std::string fileName, std::uint32_t version_)
            : common::FileNameError(std::move(fileName), "code file format version " + std::to_string(version_)),
              version(version_) {}
        std::uint32_t version;
    };

    static constexpr std::uint32_t CodeSection = 0, DataSection = 1, RangeSection = 2, GlobalSection = 3;

    explicit OutFileRead(const std::string& fileName);

    std::uint32_t GetDataSize() const { return dataSize_; }
    std::uint32_t GetRtsCode() const { return rtsCode_; }
    std::uint32_t GetVersion() const { return version_; }
    // The body of the first section of the id, or none when the file has no such section.
    std::optional<std::vector<std::uint8_t>> ReadSection(std::uint32_t id);

private:
    common::SectionFile<common::DecodingFileBase> file_;
    std::uint32_t version_ = 0;
    std::uint32_t dataSize_ = 0;
    std::uint32_t rtsCode_ = 0;
};

} // namespace interpreter
