/*
 * Works out what the program properties dialog displays from a language, a unit kind and a file
 * mode flag. One table of units gives captions, name labels and item positions, and it also leads
 * from a chosen item back to its unit kind.
 */
#include "studio/shell/dialogs/ProgramPropertiesView.h"

#include <iterator>

namespace studio {

namespace {

struct UnitTexts {
    int kind;
    const char* caption;
    const char* nameLabel;
};
// A row's index is also its item index in the type box, so the order here must match the first
// four entries of both item lists below.
constexpr UnitTexts Units[] = {
    {2, "Свойства программы", "Имя программы:"},
    {4, "Свойства процедуры", "Имя процедуры:"},
    {8, "Свойства функции", "Имя функции:"},
    {9, "Свойства алгоблока", "Имя алгоблока:"},
};
constexpr const char* FileNameLabel = "Имя файла программы:";

std::optional<int> UnitIndex(int kind) {
    for (int i = 0; i < static_cast<int>(std::size(Units)); ++i) {
        if (Units[i].kind == kind) {
            return i;
        }
    }
    return std::nullopt;
}

} // namespace

ProgramPropertiesView DescribeProgramProperties(int language, int unitKind, bool fileMode) {
    ProgramPropertiesView view;
    const std::optional<int> unit = UnitIndex(unitKind);
    if (language == TextDocument) {
        view.typeItems = {"Программа СТ", "Процедура СТ", "Функция СТ", "Алгоблок СТ", "Файл СТ"};
        // A kind outside the table is a plain text file and takes the fifth item.
        view.selectedItem = unit.value_or(4);
        view.caption = unit ? Units[*unit].caption : "Свойства файла";
        view.typeBoxEnabled = false;
    } else {
        view.typeItems = {"Программа ФБД", "Процедура ФБД", "Функция ФБД", "Алгоблок ФБД"};
        // Here an unknown kind selects no item and leaves the caption unset.
        view.selectedItem = unit;
        if (unit) {
            view.caption = Units[*unit].caption;
        }
    }
    view.nameLabel = FileNameLabel;
    // Outside file mode the type is fixed and the label names the unit. FBD kind 8 gives item 2,
    // "Свойства функции" and "Имя функции:".
    if (!fileMode) {
        view.typeBoxEnabled = false;
        if (unit) {
            view.nameLabel = Units[*unit].nameLabel;
        }
    }
    return view;
}

std::optional<int> FbdUnitKindOfItem(int item) {
    if (item < 0 || item >= static_cast<int>(std::size(Units))) {
        return std::nullopt;
    }
    return Units[item].kind;
}

} // namespace studio
