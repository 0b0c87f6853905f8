/*
 * Converts the program list between UTF-8 names in memory and fixed-size records on disk. Write
 * builds the whole image in memory and opens the file only once every name has fitted, so a name
 * that is too long leaves an existing list untouched. Open takes the count, and NextName then
 * reads one record per call, in file order, until that count is reached.
 */
#include "engine/ProgramListFile.h"

#include "platform/win/LittleEndian.h"
#include "platform/win/CodePage.h"

#include <array>
#include <cstring>
#include <fstream>

namespace kernel {

namespace {

constexpr std::size_t RecordBytes = 4 + ProgramListFile::NameBytes + 1;

} // namespace

void ProgramListFile::Write(const std::string& path, const std::vector<std::string>& names) {
    // The zero fill supplies every terminator and unused field; two names take 4 + 2 * 261 = 526
    // bytes.
    std::string bytes(4 + RecordBytes * names.size(), '\0');
    auto* data = reinterpret_cast<std::uint8_t*>(bytes.data());
    win::StoreLittleEndian(data, static_cast<std::uint32_t>(names.size()));
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string name = win::Utf8ToAnsi(names[i]);
        // Measured after the conversion: 255 bytes pass, 256 would leave no room for the zero.
        if (name.size() >= NameBytes) {
            throw WriteError("the program name " + names[i] + " is longer than " + std::to_string(NameBytes - 1) +
                             " characters");
        }
        bytes.replace(4 + RecordBytes * i + 4, name.size(), name);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file.write(bytes.data(), static_cast<std::streamsize>(bytes.size())).flush()) {
        throw WriteError("cannot write " + path);
    }
}

void ProgramListFile::Open(const std::string& path) {
    file_ = std::make_unique<common::FileBaseEx<common::FileBase>>(path, common::FileBase::ReadFlags, 0);
    count_ = file_->ReadDword();
    read_ = 0;
}

std::optional<std::string> ProgramListFile::NextName() {
    if (!file_ || read_ >= count_) {
        return std::nullopt;
    }
    std::array<char, NameBytes> name{};
    file_->ReadDword();
    file_->ReadBytes(name.data(), name.size());
    file_->ReadByte();
    ++read_;
    return win::AnsiToUtf8(std::string_view(name.data(), strnlen(name.data(), name.size())));
}

} // namespace kernel
