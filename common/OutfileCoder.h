#pragma once
// Codes the instruction section (section 0) of a code file in place, and derives from a file's own head the
// key with which its readers decode it. The key parts travel in plain in the head: field B (u32 at 20) and
// field A (u32 at 16); the format version (u32 at 4) tells coded files (4, 6) from plain ones (2).
//
// Failures never throw: every operation answers false and the file stays as the failed step left it.

#include "common/SectionHead.h"
#include "common/coder.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace common {

class OutfileCoder {
public:
    static constexpr std::size_t FormatVersionOffset = 4;
    static constexpr std::size_t FieldAOffset = 16;
    static constexpr std::size_t FieldBOffset = 20;
    static constexpr std::uint32_t CodeSectionId = 0;

    // Reads the head of the file and takes its key from it; a file whose head cannot be read gets the zero
    // key, which leaves every byte as it is.
    explicit OutfileCoder(std::string fileName);

    bool ReadHead();
    // True when a section of the id exists; its head is stored and its body offset remembered.
    bool FindSection(std::uint32_t id, SectionHead& head);
    // The whole body of the first section of the id; false when it is missing or shorter than its head says.
    bool ReadSection(std::uint32_t id, std::vector<std::uint8_t>& buffer);
    // The writer's operation: marks the head as coded and codes section 0 with the key (fieldB + fieldA).
    // A head below format version 2 is left alone. False when any step fails, also when section 0 is
    // missing or empty, in which case the new head has already been written.
    bool CodeSection(std::uint32_t fieldB, std::uint32_t fieldA, std::uint32_t formatVersion);

    void Decode(std::uint8_t* buffer, std::size_t size) const { key_.Apply(buffer, size); }
    std::uint8_t Key() const { return key_.Key(); }

private:
    std::uint32_t HeadField(std::size_t offset) const;
    void SetHeadField(std::size_t offset, std::uint32_t value);
    bool WriteHead() const;

    std::string fileName_;
    std::int64_t bodyOffset_ = 0;
    FileHeadBytes head_{};
    coder key_;
};

} // namespace common
