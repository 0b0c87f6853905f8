#pragma once
// The commands of the output window's context menus.

namespace OutputCommands {

inline constexpr int GoToError = 35044;
inline constexpr int GoTo = 35045;
inline constexpr int Copy = 57634;
inline constexpr int SelectAll = 32772;
inline constexpr int Clear = 57632;

inline constexpr const char* GoToErrorText = "Перейти на ошибку";
inline constexpr const char* GoToText = "Перейти";
inline constexpr const char* CopyText = "Копировать";
inline constexpr const char* SelectAllText = "Выделить все";
inline constexpr const char* ClearText = "Очистить";

} // namespace OutputCommands
