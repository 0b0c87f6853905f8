#pragma once

namespace studio {

// A place in a text: y the line (from 0), x the byte within the line (0 to the line's length). Places are
// ordered by line, then by byte.

struct TextPosition {
    int x = 0;
    int y = 0;

    bool operator==(const TextPosition&) const = default;
    bool operator<(const TextPosition& other) const { return y != other.y ? y < other.y : x < other.x; }
    bool operator<=(const TextPosition& other) const { return !(other < *this); }
    bool operator>(const TextPosition& other) const { return other < *this; }
    bool operator>=(const TextPosition& other) const { return !(*this < other); }
};

} // namespace studio
