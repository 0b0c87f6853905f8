/*
 * Keeps the captions as fixed Russian strings, each with the element's name in quotes and a
 * closing full stop, so they can be used without formatting or freeing.
 */
#pragma once
// The undo captions of the element property edits, one per element kind.

namespace studio::FbdPropertyTexts {

// Being inline, each constant is one object however many sources include it. The Cyrillic text
// depends on the file keeping its encoding.
inline constexpr const char* Function = "Редактирование свойств элемента \"Функция\".";
inline constexpr const char* Variable = "Редактирование свойств элемента \"Переменная\".";
inline constexpr const char* VariableDA = "Редактирование свойств элемента \"Переменная массива данных\".";
inline constexpr const char* Constant = "Редактирование свойств элемента \"Константа\".";
inline constexpr const char* Expression = "Редактирование свойств элемента \"Выражение\".";
inline constexpr const char* Comment = "Редактирование свойств элемента \"Комментарий\".";
inline constexpr const char* ProcedureCall = "Редактирование свойств элемента \"Вызов процедуры\".";
inline constexpr const char* DataArray = "Редактирование свойств элемента \"Массив данных\".";
inline constexpr const char* Message = "Редактирование свойств элемента \"Сообщение\".";

} // namespace studio::FbdPropertyTexts
