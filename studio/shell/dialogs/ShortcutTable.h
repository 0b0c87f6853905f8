#pragma once
// The keyboard shortcuts of the frame's commands and the command list the shortcut dialog offers, apart from
// any window. A combination is a key with Shift, Ctrl and Alt as HotKeyState counts them; a combination
// belongs to one command at most, a command may have several.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace studio {

struct Shortcut {
    int modifiers = 0; // ui::HotKeyState::Shift | Ctrl | Alt
    int key = 0;
    std::uint32_t command = 0;
};

class ShortcutTable {
public:
    ShortcutTable() = default;
    explicit ShortcutTable(std::vector<Shortcut> entries) : entries_(std::move(entries)) {}

    const std::vector<Shortcut>& Entries() const { return entries_; }
    // The indexes of the command's entries, in table order.
    std::vector<int> IndexesOf(std::uint32_t command) const;
    std::optional<int> Find(int modifiers, int key) const;
    // The combination goes to the command; an entry that held it before is reused, so it leaves its old command.
    void Assign(int modifiers, int key, std::uint32_t command);
    void Remove(int index);

private:
    std::vector<Shortcut> entries_;
};

// A command as the dialog lists it: "Category:Name" and what it does.
struct CommandListEntry {
    std::uint32_t id;
    std::string name;
    std::string description;
};

// The categories in the order first met. A name without a colon, or blank, has none; a category is left out
// when one already listed begins with it, ignoring case.
std::vector<std::string> CommandCategories(const std::vector<CommandListEntry>& commands);
// The names after the colon of the commands of exactly that category, sorted, with their ids.
std::vector<std::pair<std::string, std::uint32_t>> CommandsInCategory(const std::vector<CommandListEntry>& commands,
                                                                      const std::string& category);

} // namespace studio
