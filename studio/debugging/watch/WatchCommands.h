#pragma once
// The commands of the watch panes' menu "Окно переменных" and the texts the panes show.

#include <cstdint>

namespace studio::WatchCommands {

inline constexpr std::uint32_t AddTab = 35047;
inline constexpr std::uint32_t RenameTab = 35048;
inline constexpr std::uint32_t RemoveTab = 35049;

inline constexpr const char* MenuTitle = "Окно переменных";
inline constexpr const char* AddTabText = "Добавить закладку";
inline constexpr const char* RemoveTabText = "Удалить закладку";
inline constexpr const char* RenameTabText = "Переименовать закладку";
inline constexpr const char* ConfirmRemoval = "Вы подтверждаете удаление?";
inline constexpr const char* ConfirmCaption = "ВНИМАНИЕ";
inline constexpr const char* ErrorText = "Ошибка";

} // namespace studio::WatchCommands
