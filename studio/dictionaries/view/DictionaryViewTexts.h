#pragma once
// The captions of the undo steps a dictionary view closes, and the texts it shows.

#include <string_view>

namespace studio::DictionaryViewText {

inline constexpr std::string_view AddRowsStep = "Вставка строки в таблицу словаря.";
inline constexpr std::string_view DeleteRowsStep = "Удаление строки из таблицы словаря.";
inline constexpr std::string_view EditCellStep = "Вставка текста в ячейку таблицы словаря.";
inline constexpr std::string_view DeleteDataStep = "Удаление данных из таблицы словаря.";
inline constexpr std::string_view PasteStep = "Вставка данных в таблицу словаря.";

inline constexpr std::string_view PartlySelectedRows = "Удалять можно только полностью выделенные строки";
// %s: the title of the view's frame.
inline constexpr std::string_view FaultyAtClose =
    "Словарь %s содержит некорректные данные.\r\nПри закрытии словаря они будут удалены.";
// A text the record's field cannot hold: the cell shows the stored value again.
inline constexpr std::string_view RefusedValue =
    "Значение не записано в словарь: текст длиннее поля или содержит символы, которых нет в кодировке Windows-1251.";

inline constexpr std::string_view MessageCaption = "ИСР VELMOR";
inline constexpr std::string_view DoNotShowAgain = "Не показывать больше сообщения во время редактирования словарей";

inline constexpr std::string_view MenuTitle = "Словарь";

} // namespace studio::DictionaryViewText
