#pragma once
// The blanks that the private-profile functions strip around names and values: spaces and tabs.

#include <cstddef>
#include <string_view>

namespace win {

inline std::string_view TrimLeftBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

inline std::string_view TrimRightBlanks(std::string_view text) {
    const std::size_t last = text.find_last_not_of(" \t");
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

inline std::string_view TrimBlanks(std::string_view text) {
    return TrimRightBlanks(TrimLeftBlanks(text));
}

} // namespace win
