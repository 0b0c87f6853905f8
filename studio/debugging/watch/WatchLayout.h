#pragma once
// The watch tabs and their names as the project file keeps them, in the section "DEBUG_VARIABLES".

#include "common/CPrivateProfileFile.h"

#include <string>
#include <vector>

namespace studio {

inline constexpr int MaxWatchTabs = 16;

struct WatchTab {
    std::string label;
    std::vector<std::string> names;
};

// The labels of the tabs to build: 8 unnamed ones without a project file or when the file says 0, one when it
// says nothing or something negative, never more than the pane holds.
std::vector<std::string> ReadWatchTabLabels(const common::CPrivateProfileFile* file);

// The names of each of tabCount tabs; a name whose tab does not exist is skipped.
std::vector<std::vector<std::string>> ReadWatchNames(const common::CPrivateProfileFile& file, int tabCount);

// Replaces the section by the tabs, labels trimmed of blanks, names tab by tab; false when the file cannot be
// written.
bool WriteWatchLayout(common::CPrivateProfileFile& file, const std::vector<WatchTab>& tabs);

} // namespace studio
