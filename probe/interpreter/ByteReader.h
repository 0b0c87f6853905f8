#pragma once
// A bounded cursor over the bytes of a section: little-endian numbers and texts; reading past the end
// throws EndError, so a damaged section can never be read beyond its body.

#include "common/FileBaseEx.h"
#include "platform/win/LittleEndian.h"

#include <cstdint>
#include <span>
#include <string>

namespace interpreter {

class ByteReader {
public:
    class EndError {};

    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint16_t Word() { return Number<std::uint16_t>(); }
    std::uint32_t Dword() { return Number<std::uint32_t>(); }
    std::uint64_t Qword() { return Number<std::uint64_t>(); }
    std::uint8_t Byte() { return Number<std::uint8_t>(); }
    // The stored bytes of a text, as they stand.
    std::string RawString() {
        const std::uint32_t length = Dword();
        if (length > bytes_.size() - position_) {
            throw EndError{};
        }
        std::string text(reinterpret_cast<const char*>(bytes_.data() + position_), length);
        position_ += length;
        return text;
    }
    // A text in UTF-8, up to its first zero byte, from the code page of the conversion mode.
    std::string String(common::StringConversion conversion) {
        std::string stored = RawString();
        stored.resize(std::char_traits<char>::length(stored.c_str()));
        return common::FileTextToUtf8(stored, conversion);
    }
    bool AtEnd() const { return position_ >= bytes_.size(); }
    std::size_t Position() const { return position_; }

private:
    template <class T> T Number() {
        if (sizeof(T) > bytes_.size() - position_) {
            throw EndError{};
        }
        const T value = win::LoadLittleEndian<T>(bytes_.data() + position_);
        position_ += sizeof(T);
        return value;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

} // namespace interpreter
