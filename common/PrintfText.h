#pragma once
// A printf-style text of whatever length the format and its arguments make.

#include <cstddef>
#include <cstdio>
#include <string>

namespace common {

template <class... Arguments> std::string PrintfText(const char* format, Arguments... arguments) {
    const int length = std::snprintf(nullptr, 0, format, arguments...);
    if (length <= 0) {
        return {};
    }
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, arguments...);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

} // namespace common
