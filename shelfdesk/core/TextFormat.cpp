/*
 * Puts one value in place of the first mark in a message; a text without the mark comes back
 * unchanged.
 */
#include "shelfdesk/core/TextFormat.h"

namespace shelfdesk {

namespace {

std::string Replace(const std::string& pattern, const char* mark, const std::string& value) {
    const std::size_t at = pattern.find(mark);
    if (at == std::string::npos) {
        return pattern;
    }
    // Both marks, "%s" and "%d", are two characters long, hence the 2.
    return pattern.substr(0, at) + value + pattern.substr(at + 2);
}

} // namespace

std::string FormatText(const std::string& pattern, const std::string& value) {
    return Replace(pattern, "%s", value);
}

std::string FormatNumber(const std::string& pattern, std::uint32_t value) {
    return Replace(pattern, "%d", std::to_string(value));
}

} // namespace shelfdesk
