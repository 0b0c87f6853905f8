#pragma once
// Counting and cutting UTF-8 text by characters, where a width or a limit is given in characters.

#include <cstddef>
#include <string_view>

namespace win {

inline bool IsUtf8Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

inline std::size_t Utf8CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        count += IsUtf8Continuation(c) ? 0 : 1;
    }
    return count;
}

// The first count characters of the text, never splitting one.
inline std::string_view Utf8Prefix(std::string_view text, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t characters = 0; end < text.size(); ++end) {
        if (!IsUtf8Continuation(text[end]) && characters++ == count) {
            break;
        }
    }
    return text.substr(0, end);
}

} // namespace win
