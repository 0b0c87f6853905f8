#pragma once
// One line per command, with every fact the windows show of it: the text of its menu item, its default keys, the
// text of its button and of its context-menu items, the menu it stands in, the rule that enables it, its picture,
// its status-bar prompt and its tool tip. Menus, toolbars, context menus, the keyboard dialog and the help's list
// of commands are built from the lines; the windows register only what each command does (ui::CommandTarget).
//
// A program's line may leave facts to a line of the standard commands that every program shares: the line of
// the same id, or the one it names with `like`. A null fact is taken from there; an empty text says that the
// command has none of its own and takes none.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace ui {

struct Command {
    std::uint32_t id = 0;
    const char* text = nullptr; // the menu item's text with its "&" marks
    // The default keys in Qt's portable text, alternatives separated by "; ".
    const char* keys = nullptr;
    const char* buttonText = nullptr;  // where the button says other than the menu
    const char* contextText = nullptr; // where a context menu says other than the menu
    const char* menu = nullptr;        // null for a command no menu of the frame offers
    // The rule of the command's state, a value of the program's own enumeration of its rules.
    int rule = 0;
    const char* picture = nullptr; // the pictogram; null for a box, which has none
    const char* theme = nullptr;   // the desktop theme's picture of a standard action, taken before the pictogram
    const char* prompt = nullptr;  // the status bar's text while the pointer is on it
    const char* tip = nullptr;     // where the tool tip is not the button's text
    // The keys belong to the program's windows, which run the command when they have the focus: the menu shows
    // them, the frame binds none of them.
    bool windowKeys = false;
    std::uint32_t like = 0; // the standard line to take facts from, where its id is not the command's own
};

// The lines of the file, edit, view and help commands that the programs share.
std::span<const Command> StandardCommands();

class CommandRegistry {
public:
    // The program's lines, completed from the standard lines.
    explicit CommandRegistry(std::span<const Command> lines, std::span<const Command> standard = StandardCommands());

    std::span<const Command> All() const { return lines_; }
    // Null for a command the program does not have.
    const Command* Find(std::uint32_t id) const;

    // The menu item's text without its "&" marks; empty for a command without one.
    std::string MenuText(std::uint32_t id) const;
    // The menu item's text with its "&" marks and, where the keys are the windows', the first of them after a tab.
    std::string MenuLabel(std::uint32_t id) const;
    // The button's text: its own, else the menu's.
    std::string ButtonText(std::uint32_t id) const;
    // A context-menu item's text: its own, else the menu's with its marks.
    std::string ContextText(std::uint32_t id) const;
    // The tool tip: its own, else the button's text.
    std::string Tip(std::uint32_t id) const;
    std::string Prompt(std::uint32_t id) const;
    // The alternatives of the command's default keys in portable text; empty without keys.
    std::vector<std::string> Keys(std::uint32_t id) const;

private:
    std::vector<Command> lines_;
};

// The standard lines by themselves, for the controls that more than one program uses.
const CommandRegistry& StandardCommandRegistry();

} // namespace ui
