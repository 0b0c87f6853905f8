/*
 * Keeps the list of key combinations with their commands, and sorts command names into categories
 * for display. Entries are addressed by position, which IndexesOf and Find give and Remove takes.
 * The category functions stand apart from the table and read names of the form "category:name",
 * passing over those that do not split.
 */
#include "studio/shell/dialogs/ShortcutTable.h"

#include "studio/shell/NameFunctions.h"

#include <algorithm>

namespace studio {

namespace {

// The category and the name of a command; nothing for a name without a colon or a blank one.
std::optional<std::pair<std::string, std::string>> SplitName(const std::string& name) {
    const auto start = name.find_first_not_of(' ');
    if (start == std::string::npos) {
        return std::nullopt;
    }
    const std::string trimmed = name.substr(start);
    // The first colon divides the name, so "  File:Open:All" gives "File" and "Open:All". Only
    // leading blanks are removed; those around the colon stay.
    const auto colon = trimmed.find(':');
    if (colon == std::string::npos) {
        return std::nullopt;
    }
    return std::pair(trimmed.substr(0, colon), trimmed.substr(colon + 1));
}

// A text equal to the prefix counts too: "Files" and "FILE" both begin with "file". The length
// test turns down a text shorter than the prefix.
bool BeginsWithNoCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && CompareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

} // namespace

// Positions come in ascending order and hold only until an entry is removed, since later ones then
// move down by one.
std::vector<int> ShortcutTable::IndexesOf(std::uint32_t command) const {
    std::vector<int> indexes;
    for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
        if (entries_[i].command == command) {
            indexes.push_back(i);
        }
    }
    return indexes;
}

std::optional<int> ShortcutTable::Find(int modifiers, int key) const {
    for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
        if (entries_[i].modifiers == modifiers && entries_[i].key == key) {
            return i;
        }
    }
    return std::nullopt;
}

void ShortcutTable::Assign(int modifiers, int key, std::uint32_t command) {
    // A combination already in the table passes to the new command in place, so no second entry is
    // added for it. A command can still hold several combinations.
    if (const std::optional<int> held = Find(modifiers, key)) {
        entries_[*held].command = command;
    } else {
        entries_.push_back(Shortcut{modifiers, key, command});
    }
}

void ShortcutTable::Remove(int index) {
    // An index outside the table is ignored.
    if (index >= 0 && index < static_cast<int>(entries_.size())) {
        entries_.erase(entries_.begin() + index);
    }
}

std::vector<std::string> CommandCategories(const std::vector<CommandListEntry>& commands) {
    std::vector<std::string> categories;
    for (const CommandListEntry& command : commands) {
        const auto split = SplitName(command.name);
        if (!split) {
            continue;
        }
        const bool listed = std::any_of(categories.begin(), categories.end(),
                                        [&](const std::string& c) { return BeginsWithNoCase(c, split->first); });
        if (!listed) {
            // Categories are listed in the order they first appear, with the spelling met first.
            categories.push_back(split->first);
        }
    }
    return categories;
}

std::vector<std::pair<std::string, std::uint32_t>> CommandsInCategory(const std::vector<CommandListEntry>& commands,
                                                                      const std::string& category) {
    std::vector<std::pair<std::string, std::uint32_t>> names;
    for (const CommandListEntry& command : commands) {
        const auto split = SplitName(command.name);
        // This comparison is exact, including letter case, so the category should be passed as
        // CommandCategories returned it.
        if (split && split->first == category) {
            names.emplace_back(split->second, command.id);
        }
    }
    // Pairs compare by name first and then by id, so equal names still come in a fixed order. The
    // names compare byte by byte, which puts "Z" before "a".
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace studio
