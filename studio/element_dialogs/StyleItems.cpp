/*
 * Supplies the fixed item tables of the style pages and typed reads of the built-in defaults. The
 * tables are handed out as spans over static storage, so nothing is copied and the views stay
 * valid. Both readers unpack what GetBasicSetting returns and give none for a missing setting as
 * well as for one of an unexpected type.
 */
#include "studio/element_dialogs/StyleItems.h"

#include <array>

namespace studio {

namespace {

// The item number is not the array index: 23 is skipped, so item 24 sits at index 23. Look entries
// up by item.
constexpr std::array<StyleItemEntry, 26> ColourItems = {{
    {0, "Функция"},    {1, "Контакт"},        {2, "Переменная"},     {3, "Контакт"},
    {4, "Константа"},  {5, "Контакт"},        {6, "Комментарий"},    {7, "Выход"},
    {8, "Контакт"},    {9, "Прервать"},       {10, "Контакт"},       {11, "Сообщение"},
    {12, "Контакт"},   {13, "Процедура"},     {14, "Контакт"},       {15, "Последовательность"},
    {16, "Контакт"},   {17, "Массив данных"}, {18, "Переменная МД"}, {19, "Контакт"},
    {20, "Условие"},   {21, "Контакт"},       {22, "Порядок"},       {24, "Линия связи"},
    {25, "Выражение"}, {26, "Контакт"},
}};

// The same numbers and labels as ColourItems without its "Контакт" rows; keep the two tables in
// step.
constexpr std::array<StyleItemEntry, 15> FontItems = {{
    {0, "Функция"},
    {2, "Переменная"},
    {4, "Константа"},
    {6, "Комментарий"},
    {7, "Выход"},
    {9, "Прервать"},
    {11, "Сообщение"},
    {13, "Процедура"},
    {15, "Последовательность"},
    {17, "Массив данных"},
    {18, "Переменная МД"},
    {20, "Условие"},
    {22, "Порядок"},
    {24, "Линия связи"},
    {25, "Выражение"},
}};

} // namespace

std::span<const StyleItemEntry> ColourStyleItems() {
    return ColourItems;
}
std::span<const StyleItemEntry> FontStyleItems() {
    return FontItems;
}

std::optional<int> BasicSettingInt(const CFBDDefaultData& defaults, CFBDDefaultData::Property property, int item) {
    const auto value = defaults.GetBasicSetting(property, item);
    if (!value)
        return std::nullopt;
    // The cast cuts towards zero, so 2.9 gives 2.
    if (const auto* real = std::get_if<double>(&*value))
        return static_cast<int>(*real);
    if (const auto* whole = std::get_if<int32_t>(&*value))
        return *whole;
    return std::nullopt;
}

std::optional<std::string> BasicSettingText(const CFBDDefaultData& defaults, CFBDDefaultData::Property property,
                                            int item) {
    const auto value = defaults.GetBasicSetting(property, item);
    if (!value)
        return std::nullopt;
    if (const auto* text = std::get_if<std::string>(&*value))
        return *text;
    return std::nullopt;
}

} // namespace studio
