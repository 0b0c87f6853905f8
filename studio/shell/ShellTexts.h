#pragma once

namespace studio {

// The texts of the shell that more than one window shows.

namespace ShellTexts {

inline constexpr const char* ApplicationTitle = "ИСР VELMOR";
inline constexpr const char* AlreadyRunning = "Внимание!\n Приложение уже запущено.";
inline constexpr const char* ProjectWindow = "Окно проекта";
inline constexpr const char* OutputWindow = "Окно вывода";
inline constexpr const char* VariablesWindow = "Окно переменных";
inline constexpr const char* AutoVariablesWindow = "Автоматическое окно переменных";
inline constexpr const char* Milliseconds = "мс";
inline constexpr const char* SaveFailed = "Ошибка сохранения файла ";
inline constexpr const char* FileNotInProject =
    "Не возможно перейти к выбранному файлу. Возможно файл был удалён из проекта.";

} // namespace ShellTexts

} // namespace studio
