#pragma once
// The byte order of names in the Windows Cyrillic code page, in which project file names and unit header
// tables are kept: Ё and ё sort where their code-page bytes put them, not where Unicode does.

#include "platform/win/CodePage.h"

#include <algorithm>
#include <string_view>

namespace frontend {

struct AnsiByteLess {
    bool operator()(std::string_view left, std::string_view right) const {
        // ASCII is the same bytes in the code page and most names are ASCII: only what follows the common ASCII
        // beginning, which starts a character in both, needs converting, and a name set compares its names often.
        const std::size_t length = std::min(left.size(), right.size());
        std::size_t common = 0;
        while (common < length && left[common] == right[common] && static_cast<unsigned char>(left[common]) < 0x80) {
            ++common;
        }
        if (common == length ||
            (static_cast<unsigned char>(left[common]) < 0x80 && static_cast<unsigned char>(right[common]) < 0x80)) {
            return left.substr(common) < right.substr(common);
        }
        return win::Utf8ToAnsi(left.substr(common)) < win::Utf8ToAnsi(right.substr(common));
    }
};

} // namespace frontend
