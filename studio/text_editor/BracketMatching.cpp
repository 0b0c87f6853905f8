/*
 * Finds the bracket a caret jumps to, scanning forward or backward with a separate nesting count
 * for each bracket kind. From a closing bracket the partner is sought backward; elsewhere the
 * enclosing opening bracket is found first, then its partner forward. The forward scan steps over
 * strings and comments as it meets them, while the backward scan first reads each line from its
 * start to learn where they lie.
 */
#include "studio/text_editor/BracketMatching.h"

#include <algorithm>
#include <array>
#include <vector>

namespace studio {

namespace {

// The index in this string is the bracket kind: it must pair with the same index in Closing and
// fit the three depth counters.
constexpr std::string_view Opening = "([{";
constexpr std::string_view Closing = ")]}";
constexpr int AnyBracket = -1;

int OpeningKind(char byte) {
    const std::size_t kind = Opening.find(byte);
    return kind == std::string_view::npos ? -1 : static_cast<int>(kind);
}

int ClosingKind(char byte) {
    const std::size_t kind = Closing.find(byte);
    return kind == std::string_view::npos ? -1 : static_cast<int>(kind);
}

// A newline belongs to the line it ends, hence the search from offset - 1: in "ab\ncd" offset 2
// gives 0 and offset 4 gives 3.
int LineStart(std::string_view text, int offset) {
    const std::size_t newline = offset <= 0 ? std::string_view::npos : text.rfind('\n', offset - 1);
    return newline == std::string_view::npos ? 0 : static_cast<int>(newline) + 1;
}

int LineEnd(std::string_view text, int offset) {
    const std::size_t newline = text.find('\n', offset);
    return newline == std::string_view::npos ? static_cast<int>(text.size()) : static_cast<int>(newline);
}

// The closing bracket of the given kind (any kind for AnyBracket) that ends the level of from.
int SearchForward(std::string_view text, int from, int kind) {
    // Nested openings push their kind below zero and their closings bring it back, so a closing
    // met at zero ends the level. In "(a[1])" from offset 1, '[' makes depth[1] -1, ']' restores
    // 0, and ')' at 5 is returned.
    std::array<int, 3> depth{};
    const int size = static_cast<int>(text.size());
    for (int index = from; index < size; ++index) {
        const char byte = text[index];
        if (byte == '"') {
            const int end = LineEnd(text, index + 1);
            const std::size_t partner = text.substr(0, end).find('"', index + 1);
            if (partner != std::string_view::npos) {
                index = static_cast<int>(partner);
            }
        } else if (byte == ':') {
            index = LineEnd(text, index);
        } else if (const int opening = OpeningKind(byte); opening >= 0) {
            --depth[opening];
        } else if (const int closing = ClosingKind(byte); closing >= 0) {
            if (depth[closing] < 0) {
                ++depth[closing];
            } else if (kind == AnyBracket || kind == closing) {
                return index;
            }
        }
    }
    return -1;
}

// The strings and the comment of one line, read from its start.
struct LineShape {
    int start = 0;
    int commentStart = -1;
    std::vector<std::pair<int, int>> strings; // opening and closing quote; the line end for an open string
};

// The line is read left to right because a ':' inside a string starts no comment: a"b:c":d gives
// the string 1 to 5 and the comment at 6.
LineShape ShapeOf(std::string_view text, int lineStart) {
    LineShape shape;
    shape.start = lineStart;
    const int end = LineEnd(text, lineStart);
    for (int index = lineStart; index < end; ++index) {
        if (text[index] == ':') {
            shape.commentStart = index;
            break;
        }
        if (text[index] == '"') {
            const std::size_t close = text.substr(0, end).find('"', index + 1);
            const int closing = close == std::string_view::npos ? end : static_cast<int>(close);
            shape.strings.emplace_back(index, closing);
            index = closing;
        }
    }
    return shape;
}

// Where a backward read of the line goes on from: out of its comment and out of its strings.
int EnterLine(const LineShape& shape, int position) {
    // The comment goes first, since the place before it may be a string's closing quote. If a
    // string or comment opens the line, the result lies before shape.start, which makes
    // SearchBackward load the previous line or stop at -1.
    if (shape.commentStart >= 0 && position >= shape.commentStart) {
        position = shape.commentStart - 1;
    }
    for (const auto& [open, close] : shape.strings) {
        if (position > open && position <= close) {
            return open - 1;
        }
    }
    return position;
}

// The opening bracket of the given kind (any kind for AnyBracket) that starts the level of from.
int SearchBackward(std::string_view text, int from, int kind) {
    std::array<int, 3> depth{};
    int index = from;
    LineShape shape = ShapeOf(text, LineStart(text, std::max(index, 0)));
    index = EnterLine(shape, index);
    while (index >= 0) {
        if (index < shape.start) {
            // The index now stands on the newline of the line before; the loop condition is tested
            // again because EnterLine may leave this line as well.
            shape = ShapeOf(text, LineStart(text, index));
            index = EnterLine(shape, index);
            continue;
        }
        const char byte = text[index];
        if (byte == '"') {
            const auto string = std::find_if(shape.strings.begin(), shape.strings.end(),
                                             [index](const auto& span) { return span.second == index; });
            if (string != shape.strings.end()) {
                index = string->first - 1;
                continue;
            }
        } else if (const int closing = ClosingKind(byte); closing >= 0) {
            --depth[closing];
        } else if (const int opening = OpeningKind(byte); opening >= 0) {
            if (depth[opening] < 0) {
                ++depth[opening];
            } else if (kind == AnyBracket || kind == opening) {
                return index;
            }
        }
        --index;
    }
    return -1;
}

} // namespace

int FindMatchingBracket(std::string_view text, int offset) {
    if (text.empty()) {
        return -1;
    }
    // Puts a caret behind the last character on that character; offset itself must not be
    // negative.
    const int position = std::min(offset, static_cast<int>(text.size()) - 1);
    if (const int closing = ClosingKind(text[position]); closing >= 0) {
        const int partner = SearchBackward(text, position - 1, closing);
        return partner >= 0 ? partner : position;
    }
    const int enclosing = OpeningKind(text[position]) >= 0 ? position : SearchBackward(text, position, AnyBracket);
    if (enclosing < 0) {
        return SearchForward(text, position, AnyBracket);
    }
    const int partner = SearchForward(text, position + 1, OpeningKind(text[enclosing]));
    // Without a partner the caret still moves, to the opening bracket of its level.
    return partner >= 0 ? partner : enclosing;
}

} // namespace studio
