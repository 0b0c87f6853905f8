/*
 * Holds the shortcuts as a map and turns it to and from one profile text. Save writes the lines in
 * order of command id; Load parses them into a separate map and takes it over only when every line
 * was good.
 */
#include "platform/ui/ShortcutTable.h"

#include <charconv>
#include <string_view>

namespace ui {

// Stored as one text, a line "command<TAB>keys" per shortcut, so that a table is replaced whole or not at all.
namespace {

constexpr char Separator = '\t';

bool ParseLine(std::string_view line, std::uint32_t& command, std::string& keys) {
    const std::size_t tab = line.find(Separator);
    if (tab == std::string_view::npos || tab + 1 == line.size()) {
        return false;
    }
    // The number must reach right up to the tab: "12x" stops at the x and is refused, as are an
    // empty number, one too large for 32 bits and command 0.
    const auto [end, error] = std::from_chars(line.data(), line.data() + tab, command);
    keys = line.substr(tab + 1);
    return error == std::errc() && end == line.data() + tab && command != 0;
}

} // namespace

void ShortcutTable::SetShortcut(std::uint32_t command, const std::string& keys) {
    if (keys.empty()) {
        shortcuts_.erase(command);
    } else {
        shortcuts_[command] = keys;
    }
}

std::string ShortcutTable::GetShortcut(std::uint32_t command) const {
    const auto found = shortcuts_.find(command);
    return found == shortcuts_.end() ? std::string() : found->second;
}

bool ShortcutTable::Load(const ApplicationProfile& profile) {
    // A default that Save does not write tells "nothing stored" from a stored empty table, which
    // loads successfully and clears the shortcuts.
    const std::string marker = "\x01";
    const std::string text = profile.GetProfileString(Section, Entry, marker);
    if (text == marker) {
        return false;
    }
    std::map<std::uint32_t, std::string> loaded;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::uint32_t command = 0;
        std::string keys;
        if (!ParseLine(rest.substr(0, end), command, keys)) {
            return false;
        }
        loaded[command] = keys;
        // The last line may lack its newline; then the whole rest is consumed and the loop ends.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    shortcuts_ = std::move(loaded);
    return true;
}

void ShortcutTable::Save(ApplicationProfile& profile) const {
    std::string text;
    for (const auto& [command, keys] : shortcuts_) {
        text += std::to_string(command) + Separator + keys + '\n';
    }
    profile.WriteProfileString(Section, Entry, text);
}

} // namespace ui
