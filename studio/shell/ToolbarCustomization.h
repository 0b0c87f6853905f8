#pragma once
// The buttons of the frame's toolbars as the user arranged them in the customisation sheet: any command of
// the sheet's button groups may stand on any toolbar, a box command too (each place is a box of its own).
// The arrangement is kept with the toolbar layout of each mode.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace studio {

class ToolbarCustomization {
public:
    // A group of the sheet's command page: the commands it offers, in order.
    struct ButtonGroup {
        std::string title;
        std::vector<std::uint32_t> commands;
    };
    // The toolbars' groups ("Главная", "Отладка", "Элементы ФБД", "Трансляция") and the menu's ("Меню").
    static const std::vector<ButtonGroup>& ButtonGroups();
    static bool IsOffered(std::uint32_t command);
    // The text of a command's button: its default button's, else its menu entry's without the shortcut and
    // the mnemonic mark; the number for a command that has neither.
    static std::string ButtonText(std::uint32_t command);

    // Every toolbar with its default buttons.
    ToolbarCustomization();

    // The toolbar's commands in order, 0 for a separator; empty for an unknown toolbar.
    const std::vector<std::uint32_t>& GetButtons(std::uint32_t toolbar) const;
    // False, changing nothing, for an unknown toolbar, a place past the end or a command no group offers.
    bool InsertButton(std::uint32_t toolbar, std::size_t place, std::uint32_t command);
    bool RemoveButton(std::uint32_t toolbar, std::size_t place);
    void ResetToolbar(std::uint32_t toolbar);
    // The toolbars whose buttons differ from the given arrangement's.
    std::vector<std::uint32_t> ChangedToolbars(const ToolbarCustomization& other) const;

    // One line "toolbar=command,command,..." per toolbar.
    std::string Save() const;
    // False, keeping the arrangement, for a text that names an unknown toolbar or a command no group offers.
    bool Load(std::string_view text);

private:
    std::map<std::uint32_t, std::vector<std::uint32_t>> buttons_;
};

} // namespace studio
