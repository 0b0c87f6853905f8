#pragma once
// The mapping of one single-byte code page, taken once from iconv so that the hot conversions
// are table look-ups.

#include <array>
#include <optional>
#include <stdexcept>
#include <vector>

namespace win {

class CodePageTable {
public:
    // The C library has no converter for the code page.
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    static const CodePageTable& Ansi();
    static const CodePageTable& Oem();

    char32_t ToUnicode(unsigned char byte) const { return toUnicode_[byte]; }

    // Whether every ASCII character is the byte of its own number, as in the Windows and OEM pages.
    bool KeepsAscii() const { return keepsAscii_; }

    // No value when the code page lacks the character.
    std::optional<unsigned char> FromUnicode(char32_t codePoint) const {
        if (codePoint >= fromUnicode_.size() || fromUnicode_[codePoint] < 0) {
            return std::nullopt;
        }
        return static_cast<unsigned char>(fromUnicode_[codePoint]);
    }

private:
    explicit CodePageTable(const char* iconvName);

    std::array<char32_t, 256> toUnicode_{};
    // Indexed by code point up to the highest one the page has; -1 where it has none.
    std::vector<short> fromUnicode_;
    bool keepsAscii_ = false;
};

} // namespace win
