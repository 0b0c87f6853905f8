/*
 * Validates a code file's head on construction, then serves section bodies by id from the file it
 * keeps open.
 */
#include "probe/interpreter/OutFileRead.h"

#include "platform/win/LittleEndian.h"

namespace interpreter {

OutFileRead::OutFileRead(const std::string& fileName) : file_(fileName, common::FileBase::ReadFlags, 0) {
    common::FileHeadBytes head{};
    file_.ReadHead(head);
    // Read little-endian, these two words mean the file begins with the bytes FE FF FF FF.
    if (win::LoadLittleEndian<std::uint16_t>(head.data()) != 0xFFFE ||
        win::LoadLittleEndian<std::uint16_t>(head.data() + 2) != 0xFFFF) {
        throw FileFormatError(fileName);
    }
    version_ = win::LoadLittleEndian<std::uint32_t>(head.data() + 4);
    if (version_ < 2 || version_ > 6) {
        throw FileVersionError(fileName, version_);
    }
    dataSize_ = win::LoadLittleEndian<std::uint32_t>(head.data() + 8);
    rtsCode_ = win::LoadLittleEndian<std::uint32_t>(head.data() + 12);
}

std::optional<std::vector<std::uint8_t>> OutFileRead::ReadSection(std::uint32_t id) {
    if (!file_.FindSection(id)) {
        // An absent section gives nullopt, one of length zero an empty vector.
        return std::nullopt;
    }
    std::vector<std::uint8_t> body(file_.GetSectionLengthInFile());
    file_.SetDecoding(id == CodeSection);
    file_.ReadBytes(body.data(), body.size());
    // Switched off again so that the next section search reads undecoded.
    file_.SetDecoding(false);
    return body;
}

} // namespace interpreter
