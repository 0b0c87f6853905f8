/*
 * Gives the dialogs two fixed message texts and a name length as inline constants, so the
 * including files share one definition of each.
 */
#pragma once
// The messages the data-array dialogs share.

namespace studio {

inline constexpr const char* DataArrayNumberRangeText =
    "В качестве значений переменных ДЛЯ должны выступать целые цисла в диапазоне от 1 до 65535";
inline constexpr const char* DataArrayNameRuleText =
    "Имя массива данных должно начинаться с буквы.\nДалее могут следовать буквы, цифры или символы подчеркивания.";
inline constexpr int DataArrayNameLength = 35;

} // namespace studio
