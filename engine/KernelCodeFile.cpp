/*
 * Reads the first 256 bytes of a code file and returns normally only when they pass three tests in
 * a fixed order: coder fields, magic words, format version. The first test that fails decides
 * which exception the caller gets.
 */
#include "engine/KernelCodeFile.h"

#include "common/FileBase.h"
#include "common/OutfileCoder.h"
#include "platform/win/LittleEndian.h"
#include "probe/interpreter/OutFileRead.h"

#include <array>

namespace kernel {

void KernelCodeFile::Check(const std::string& fileName) {
    common::FileBase file(fileName, common::FileBase::ReadFlags, 0);
    std::array<std::uint8_t, 256> head{};
    const bool complete = file.Read(head.data(), head.size()) == head.size();
    // For a short file every field reads as 0, and FieldB is 0 too. An UnknownRtsTypeError with
    // equal found and expected values therefore means a truncated head or a mismatch in FieldA.
    const auto field = [&](std::size_t offset) {
        return complete ? win::LoadLittleEndian<std::uint32_t>(head.data() + offset) : 0u;
    };
    // A head too short to hold the coder fields matches no platform.
    if (!complete || field(common::OutfileCoder::FieldBOffset) != FieldB ||
        field(common::OutfileCoder::FieldAOffset) != FieldA) {
        throw UnknownRtsTypeError(fileName, field(common::OutfileCoder::FieldBOffset), FieldB);
    }
    // Both words are little-endian, so the file has to begin with the bytes FE FF FF FF.
    if (win::LoadLittleEndian<std::uint16_t>(head.data()) != 0xFFFE ||
        win::LoadLittleEndian<std::uint16_t>(head.data() + 2) != 0xFFFF) {
        throw interpreter::OutFileRead::FileFormatError(fileName);
    }
    const std::uint32_t version = field(common::OutfileCoder::FormatVersionOffset);
    if (version != Version) {
        throw interpreter::OutFileRead::FileVersionError(fileName, version);
    }
}

} // namespace kernel
