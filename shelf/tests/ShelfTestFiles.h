#pragma once
// Fixtures of the library tests: files written byte by byte from the layouts, so that
// a field out of place in a reader or writer shows.

#include "platform/win/CodePage.h"
#include "testing/TemporaryFolder.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace shelf::testing {

// Little-endian fields as the library files store them.
class Bytes {
public:
    Bytes& U8(std::uint8_t value) {
        data_.push_back(value);
        return *this;
    }
    Bytes& U16(std::uint16_t value) { return U8(value & 0xFF).U8(value >> 8); }
    Bytes& U32(std::uint32_t value) { return U16(value & 0xFFFF).U16(value >> 16); }
    Bytes& F32(float value) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return U32(bits);
    }
    // A text in Windows-1251, or in OEM 866 when `oem` is set, given in UTF-8.
    Bytes& Str(std::string_view utf8, bool oem = false) {
        const std::string stored = oem ? win::Utf8ToOem(utf8) : win::Utf8ToAnsi(utf8);
        U32(static_cast<std::uint32_t>(stored.size()));
        data_.insert(data_.end(), stored.begin(), stored.end());
        return *this;
    }
    Bytes& Code(std::uint16_t rts, std::uint16_t os, std::uint32_t ver) { return U16(rts).U16(os).U32(ver); }
    Bytes& Append(const Bytes& other) {
        data_.insert(data_.end(), other.data_.begin(), other.data_.end());
        return *this;
    }

    const std::vector<std::uint8_t>& Data() const { return data_; }
    std::size_t Size() const { return data_.size(); }

private:
    std::vector<std::uint8_t> data_;
};

inline void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& data) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace shelf::testing
