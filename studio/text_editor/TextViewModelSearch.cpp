// Finding a text in the view: forwards from a place within a range, or backwards through the whole text,
// optionally wrapping once; case folding and whole words follow code page 1251.
#include "studio/shell/CharacterClasses.h"
#include "studio/shell/dialogs/SearchProfile.h"
#include "studio/text_editor/TextViewModel.h"

#include <algorithm>

namespace studio {

namespace {

// Folds one byte of code page 1251: a to z and 0xE0 to 0xFF move down by 0x20, so 0xE0 becomes
// 0xC0, while 0xB8 does not fit that shift and is mapped by itself. Other bytes pass unchanged.
unsigned char UpperCase1251(unsigned char byte) {
    if ((byte >= 'a' && byte <= 'z') || byte >= 0xE0) {
        return static_cast<unsigned char>(byte - 0x20);
    }
    return byte == 0xB8 ? 0xA8 : byte;
}

// One byte gives one byte, so a column found in the folded copy holds for the original line too.
std::string UpperCase(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char byte) { return static_cast<char>(UpperCase1251(static_cast<unsigned char>(byte))); });
    return upper;
}

// Matches of what in the part of a line; whole words when asked: the bytes beside a match are no identifier
// characters.
std::vector<int> Matches(std::string_view part, std::string_view what, bool wholeWord) {
    std::vector<int> found;
    std::size_t from = 0;
    while (true) {
        const std::size_t match = part.find(what, from);
        if (match == std::string_view::npos) {
            return found;
        }
        const std::size_t after = match + what.size();
        const bool alone =
            !wholeWord || ((match == 0 || !IsIdentChar(static_cast<unsigned char>(part[match - 1]))) &&
                           (after >= part.size() || !IsIdentChar(static_cast<unsigned char>(part[after]))));
        if (alone) {
            found.push_back(static_cast<int>(match));
        }
        // Going on one byte further, not behind the match, lets matches overlap: "aa" in "aaa" is
        // found at 0 and 1.
        from = match + 1;
    }
}

} // namespace

bool TextViewModel::FindText(std::string_view text, TextPosition start, int flags, bool wrap,
                             TextPosition& found) const {
    // A text of one empty line makes the range empty, and the search then finds nothing.
    const int last = GetLineCount() - 1;
    return FindTextInRange(text, start, {0, 0}, {GetLineLength(last), last}, flags, wrap, found);
}

bool TextViewModel::FindAndHighlight(std::string_view text, TextPosition& start, int flags) {
    TextPosition found;
    // A miss sends the caller's start back to the top; after a hit start is left as it was, and
    // the new place is in the cursor.
    if (!FindText(text, start, flags, true, found)) {
        start = {0, 0};
        return false;
    }
    return HighlightText(found, static_cast<int>(text.size()), false);
}

bool TextViewModel::FindTextInRange(std::string_view text, TextPosition start, TextPosition rangeBegin,
                                    TextPosition rangeEnd, int flags, bool wrap, TextPosition& found) const {
    if (rangeBegin == rangeEnd || text.empty()) {
        return false;
    }
    start = std::max(start, rangeBegin);
    const bool matchCase = (flags & FindMatchCase) != 0;
    const bool wholeWord = (flags & FindWholeWord) != 0;
    const std::string what = matchCase ? std::string(text) : UpperCase(text);
    const auto lineText = [&](int line) {
        return matchCase ? std::string(GetLineText(line)) : UpperCase(GetLineText(line));
    };
    if (flags & FindDirectionUp) {
        // Backwards means before the start: on its line only the bytes in front of it count, the nearest first.
        for (int pass = 0; pass < 2; ++pass) {
            for (int line = start.y; line >= 0; --line) {
                std::vector<int> matches = Matches(lineText(line), what, wholeWord);
                if (line == start.y) {
                    // A match may end exactly at the start but not behind it: with "ab" and
                    // start.x 3, a match at 1 stays and one at 2 goes.
                    std::erase_if(matches, [&](int match) { return match + static_cast<int>(what.size()) > start.x; });
                }
                if (!matches.empty()) {
                    found = {matches.back(), line};
                    return true;
                }
            }
            if (!wrap) {
                return false;
            }
            wrap = false;
            const int last = GetLineCount() - 1;
            start = {GetLineLength(last), last};
        }
        return false;
    }
    for (int pass = 0; pass < 2; ++pass) {
        for (int line = start.y; line <= rangeEnd.y; ++line) {
            const int from = line == start.y ? start.x : 0;
            const std::string full = lineText(line);
            // substr throws when it starts behind the end of the string, so a start column beyond
            // the line skips to the next line.
            if (from > static_cast<int>(full.size())) {
                continue;
            }
            const std::vector<int> matches = Matches(std::string_view(full).substr(from), what, wholeWord);
            if (!matches.empty()) {
                // Matches counts from the cut, so the cut is added back: in "x ab ab" from 3 the
                // part is "b ab", its match 2 is column 5.
                const int match = matches.front() + from;
                // On the last line of the range a match must begin before rangeEnd.x. The leftmost
                // match is tested, so when it fails the later ones would too.
                if (line < rangeEnd.y || match < rangeEnd.x) {
                    found = {match, line};
                    return true;
                }
                break;
            }
        }
        if (!wrap) {
            return false;
        }
        wrap = false;
        start = rangeBegin;
    }
    return false;
}

bool TextViewModel::HighlightText(TextPosition start, int length, bool cursorAtStart) {
    TextPosition end = start;
    // A line break counts as one byte.
    while (length > 0) {
        const int room = GetLineLength(end.y) - end.x;
        if (length <= room) {
            end.x += length;
            break;
        }
        length -= room + 1;
        if (end.y + 1 >= GetLineCount()) {
            end.x = GetLineLength(end.y);
            break;
        }
        end = {0, end.y + 1};
    }
    const TextPosition cursor = cursorAtStart ? start : end;
    anchor_ = cursor;
    SetCursorPos(cursor);
    SetSelection(start, end);
    EnsureVisible(cursor);
    return true;
}

bool TextViewModel::FindNext(bool invertDirection) {
    const std::optional<std::string> text = GetLastSearch();
    if (!text) {
        return false;
    }
    // The flip holds for this call; the stored flags keep their direction.
    const int flags = invertDirection ? lastSearchFlags_ ^ FindDirectionUp : lastSearchFlags_;
    // Upwards the search starts in front of the match shown now, downwards behind it.
    TextPosition start = cursor_;
    if (flags & FindDirectionUp) {
        TextPosition end;
        // HighlightText left the cursor behind the match, and an upward search accepts a match
        // ending at its start, so from the cursor it would find the same one again.
        GetSelection(start, end);
    }
    TextPosition found;
    if (!FindText(*text, start, flags, true, found)) {
        return false;
    }
    HighlightText(found, static_cast<int>(text->size()), false);
    return true;
}

} // namespace studio
