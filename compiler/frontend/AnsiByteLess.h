#pragma once
// The byte order of names in the Windows Cyrillic code page, in which project file names and unit header
// tables are kept: Ё and ё sort where their code-page bytes put them, not where Unicode does.

#include "platform/win/CodePage.h"

#include <string_view>

namespace frontend {

struct AnsiByteLess {
    bool operator()(std::string_view left, std::string_view right) const {
        return win::Utf8ToAnsi(left) < win::Utf8ToAnsi(right);
    }
};

} // namespace frontend
