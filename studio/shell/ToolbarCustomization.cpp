/*
 * Keeps an ordered list of command ids for each toolbar in buttons_, filled from the default
 * toolbars and then changed by single edits, a reset or a loaded text. ButtonGroups builds the
 * offer of commands once, and IsOffered checks InsertButton and Load against it. The id 0 is a
 * separator, which no group holds, so both accept it separately. Edits and Load work only on
 * toolbars already in the map, so neither can add one.
 */
#include "studio/shell/ToolbarCustomization.h"

#include "studio/shell/FrameCommandTable.h"
#include "studio/shell/MainFrameToolbars.h"

#include <algorithm>
#include <charconv>

namespace studio {

namespace {

// Separators are copied too. An id without a definition gives an empty list, which ResetToolbar
// takes as nothing to reset.
std::vector<std::uint32_t> DefaultButtons(std::uint32_t toolbar) {
    std::vector<std::uint32_t> commands;
    for (const ToolbarDefinition& definition : DefaultToolbars()) {
        if (definition.id == toolbar) {
            commands.assign(definition.buttons.begin(), definition.buttons.end());
        }
    }
    return commands;
}

// The numbers of a comma-separated list; false for anything else.
bool ParseNumbers(std::string_view text, std::vector<std::uint32_t>& numbers) {
    // An empty text is a valid empty list, so a toolbar saved without buttons can be loaded again.
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        std::uint32_t number = 0;
        const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), number);
        // from_chars stops at the first character that is no digit, so "12x" fails the end check,
        // and a number beyond 32 bits sets the error. Numbers read before the failure stay in the
        // result, which Load then discards.
        if (error != std::errc() || end != item.data() + item.size() || item.empty()) {
            return false;
        }
        numbers.push_back(number);
        text.remove_prefix(comma == std::string_view::npos ? text.size() : comma + 1);
    }
    return true;
}

} // namespace

const std::vector<ToolbarCustomization::ButtonGroup>& ToolbarCustomization::ButtonGroups() {
    static const std::vector<ButtonGroup> groups = [] {
        const std::pair<const char*, std::uint32_t> toolbars[] = {{"Главная", FrameToolbars::Main},
                                                                  {"Отладка", FrameToolbars::Debug},
                                                                  {"Элементы ФБД", FrameToolbars::Elements},
                                                                  {"Трансляция", FrameToolbars::Translation}};
        std::vector<ButtonGroup> list;
        for (const auto& [title, toolbar] : toolbars) {
            ButtonGroup group{title, {}};
            for (const std::uint32_t command : DefaultButtons(toolbar)) {
                if (command != 0) {
                    group.commands.push_back(command);
                }
            }
            list.push_back(std::move(group));
        }
        // This group takes the whole frame command list, so a command can be offered here and in a
        // toolbar's group as well.
        ButtonGroup menu{"Меню", {}};
        for (const FrameCommand& command : FrameCommandList()) {
            menu.commands.push_back(command.id);
        }
        list.push_back(std::move(menu));
        return list;
    }();
    return groups;
}

bool ToolbarCustomization::IsOffered(std::uint32_t command) {
    return std::any_of(ButtonGroups().begin(), ButtonGroups().end(), [&](const ButtonGroup& group) {
        return std::find(group.commands.begin(), group.commands.end(), command) != group.commands.end();
    });
}

std::string ToolbarCustomization::ButtonText(std::uint32_t command) {
    const FrameCommand* declared = FindCommand(command);
    // The namespace must be named: inside the class a plain ButtonText would find this member and
    // not the free function.
    return declared != nullptr ? studio::ButtonText(*declared) : std::to_string(command);
}

ToolbarCustomization::ToolbarCustomization() {
    for (const ToolbarDefinition& definition : DefaultToolbars()) {
        ResetToolbar(definition.id);
    }
}

// The reference leads into buttons_, so later edits show through it and Load replaces what it
// refers to; copy the list to keep a state.
const std::vector<std::uint32_t>& ToolbarCustomization::GetButtons(std::uint32_t toolbar) const {
    static const std::vector<std::uint32_t> none;
    const auto found = buttons_.find(toolbar);
    return found == buttons_.end() ? none : found->second;
}

bool ToolbarCustomization::InsertButton(std::uint32_t toolbar, std::size_t place, std::uint32_t command) {
    const auto found = buttons_.find(toolbar);
    // A place equal to the size appends: with 3 buttons, inserting takes places 0 to 3 while
    // RemoveButton takes 0 to 2.
    if (found == buttons_.end() || place > found->second.size() || (command != 0 && !IsOffered(command))) {
        return false;
    }
    found->second.insert(found->second.begin() + static_cast<std::ptrdiff_t>(place), command);
    return true;
}

bool ToolbarCustomization::RemoveButton(std::uint32_t toolbar, std::size_t place) {
    const auto found = buttons_.find(toolbar);
    if (found == buttons_.end() || place >= found->second.size()) {
        return false;
    }
    found->second.erase(found->second.begin() + static_cast<std::ptrdiff_t>(place));
    return true;
}

void ToolbarCustomization::ResetToolbar(std::uint32_t toolbar) {
    std::vector<std::uint32_t> defaults = DefaultButtons(toolbar);
    // Without this check an unknown id would gain an empty entry and from then on count as a
    // toolbar.
    if (!defaults.empty()) {
        buttons_[toolbar] = std::move(defaults);
    }
}

std::vector<std::uint32_t> ToolbarCustomization::ChangedToolbars(const ToolbarCustomization& other) const {
    std::vector<std::uint32_t> changed;
    // Only this arrangement's toolbars are compared, and one the other lacks counts as empty
    // there.
    for (const auto& [toolbar, commands] : buttons_) {
        if (other.GetButtons(toolbar) != commands) {
            changed.push_back(toolbar);
        }
    }
    return changed;
}

std::string ToolbarCustomization::Save() const {
    std::string text;
    // The map yields toolbars by ascending id, so equal arrangements give equal texts. Toolbar 3
    // with commands 7, 0 and 9 becomes "3=7,0,9", and without buttons "3=".
    for (const auto& [toolbar, commands] : buttons_) {
        text += std::to_string(toolbar) + "=";
        for (std::size_t i = 0; i < commands.size(); ++i) {
            text += (i == 0 ? "" : ",") + std::to_string(commands[i]);
        }
        text += "\n";
    }
    return text;
}

bool ToolbarCustomization::Load(std::string_view text) {
    // Lines are applied to a copy, so a bad line leaves buttons_ untouched even after good ones.
    // Toolbars the text does not name keep their present buttons.
    std::map<std::uint32_t, std::vector<std::uint32_t>> loaded = buttons_;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const std::size_t equals = line.find('=');
        std::vector<std::uint32_t> toolbar;
        std::vector<std::uint32_t> commands;
        // The order matters: the sign must be found before the line is cut at it, and the size
        // checked before front() is read. The size check also refuses "=5" and "1,2=5".
        if (equals == std::string_view::npos || !ParseNumbers(line.substr(0, equals), toolbar) || toolbar.size() != 1 ||
            !loaded.contains(toolbar.front()) || !ParseNumbers(line.substr(equals + 1), commands) ||
            !std::all_of(commands.begin(), commands.end(),
                         [](std::uint32_t command) { return command == 0 || IsOffered(command); })) {
            return false;
        }
        loaded[toolbar.front()] = std::move(commands);
    }
    buttons_ = std::move(loaded);
    return true;
}

} // namespace studio
