#include "engine/ProgramListFile.h"

#include "platform/win/CodePage.h"

#include <array>
#include <cstring>

void ProgramListFile::Open(const std::string& path) {
    file_ = std::make_unique<FileBaseEx<FileBase>>(path, FileBase::ReadFlags, 0);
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
