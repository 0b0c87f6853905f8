#pragma once

namespace studio {

// The texts of the output window's context menu commands.

namespace OutputCommands {

inline constexpr const char* GoToErrorText = "Перейти на ошибку";
inline constexpr const char* GoToText = "Перейти";
inline constexpr const char* CopyText = "Копировать";
inline constexpr const char* SelectAllText = "Выделить все";
inline constexpr const char* ClearText = "Очистить";

} // namespace OutputCommands

} // namespace studio
