/*
 * Reads and writes the watch tabs as numbered entries of one project file section. Tabs and names
 * are numbered from 1, and names form a single list across the tabs, each with the number of its
 * tab beside it. A reader takes the labels first, since their count is the tabCount that decides
 * which names are kept.
 */
#include "studio/debugging/watch/WatchLayout.h"

#include <algorithm>

namespace studio {

namespace {

constexpr const char* Section = "DEBUG_VARIABLES";
constexpr std::size_t ValueSize = 261;
constexpr int UnnamedTabs = 8;

std::string Numbered(int number, const char* key) {
    return std::to_string(number) + key;
}

// Strips spaces only, not tabs; a text of nothing but spaces gives "".
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

std::vector<std::string> ReadWatchTabLabels(const common::CPrivateProfileFile* file) {
    if (file == nullptr)
        return std::vector<std::string>(UnnamedTabs);
    std::int32_t count = file->ReadInt(Section, "window_count", 1);
    // This must come before the clamp, which would turn 0 into 1 instead of 8. After it, -3 gives
    // 1 and 40 gives 16.
    if (count == 0)
        count = UnnamedTabs;
    count = std::clamp(count, 1, MaxWatchTabs);
    std::vector<std::string> labels(static_cast<std::size_t>(count));
    for (int n = 1; n <= count; ++n)
        file->ReadString(Section, Numbered(n, "_window_name"), labels[n - 1], ValueSize, "");
    return labels;
}

std::vector<std::vector<std::string>> ReadWatchNames(const common::CPrivateProfileFile& file, int tabCount) {
    // A negative tabCount would become a huge size when cast, so it counts as 0.
    std::vector<std::vector<std::string>> names(static_cast<std::size_t>(std::max(tabCount, 0)));
    const std::int32_t count = file.CountEntries(Section, {""}, file.ReadInt(Section, "count", 1));
    for (int k = 1; k <= count; ++k) {
        std::string name;
        file.ReadString(Section, Numbered(k, "_name"), name, ValueSize, "");
        // The default 0 is no tab number, so a name without a window entry is skipped below.
        const std::int32_t tab = file.ReadInt(Section, Numbered(k, "_window"), 0);
        if (tab >= 1 && tab <= tabCount)
            names[tab - 1].push_back(std::move(name));
    }
    return names;
}

bool WriteWatchLayout(common::CPrivateProfileFile& file, const std::vector<WatchTab>& tabs) {
    // Without this, entries numbered beyond the new counts would survive from a longer layout.
    file.ClearSection(Section);
    if (!file.WriteInt(Section, "window_count", static_cast<std::int32_t>(tabs.size())))
        return false;
    std::int32_t total = 0;
    for (std::size_t n = 0; n < tabs.size(); ++n) {
        file.WriteString(Section, Numbered(static_cast<int>(n + 1), "_window_name"), Trimmed(tabs[n].label));
        total += static_cast<std::int32_t>(tabs[n].names.size());
    }
    if (!file.WriteInt(Section, "count", total))
        return false;
    int k = 0;
    for (std::size_t n = 0; n < tabs.size(); ++n) {
        for (const std::string& name : tabs[n].names) {
            // k does not restart with each tab: tabs of 2 and 1 names give 1_name and 2_name with
            // window 1, then 3_name with window 2.
            ++k;
            file.WriteString(Section, Numbered(k, "_name"), name);
            file.WriteInt(Section, Numbered(k, "_window"), static_cast<std::int32_t>(n + 1));
        }
    }
    return true;
}

} // namespace studio
