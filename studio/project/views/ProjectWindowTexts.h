/*
 * Holds the Russian messages and captions of the project window as compile-time constants, one
 * definition for all files that include them. Texts with %s are patterns that take one file name;
 * the rest are shown as they stand.
 */
#pragma once

#include "studio/shell/ShellTexts.h"

namespace studio {

// The texts of the project window and of the file commands.

namespace project_window_texts {

inline constexpr const char* PaneTitle = "Окно проекта";
inline constexpr const char* NoProject = "Проект не загружен";
// Keep exactly one %s when rewording: it is the place of the file name, and a second one would
// have no argument.
inline constexpr const char* AlreadyInProject =
    "Невозможно добавить файл %s. Файл c таким именем  уже существует в проекте.";
inline constexpr const char* OverwriteOnDisk = "Файл с именем %s уже существует на диске. Перезаписать файл?";
inline constexpr const char* DeleteFailed = "Ошибка удаления файла.";
inline constexpr const char* CannotOpen = "Невозможно открыть файл %s. Файл с таким именем не существует.";
// Has no %s, because one question covers all the chosen files together.
inline constexpr const char* OutsideFolder =
    "Выбранные Файлы находятся вне каталога проекта.\n Скопировать всё в каталог проекта?";
inline constexpr const char* Attention = "ВНИМАНИЕ";
inline constexpr const char* Warning = "Внимание!";
inline constexpr const char* ReplaceInProject = "Файл с именем %s уже существует в проекте. Перезаписать файл?";
inline constexpr const char* ReplaceOnDisk = "Файл с именем %s уже существует на диске. Перезаписать?";
inline constexpr const char* BadName = "Имя файла содержит недопустимые символы.\nИмя файла должно содержать символы "
                                       "букв, цифр, знак подчёркивания.\nПервым символом имени не может быть цифра.";
// Refers to the shell's own text, so both places show the same words after a change there.
inline constexpr const char* SaveFailed = ShellTexts::SaveFailed;
inline constexpr const char* RemoveQuestion = "Удаление файла \"%s\" из проекта. Продолжить?";
inline constexpr const char* SaveChanges = "Сохранить изменения в %s?";

} // namespace project_window_texts

} // namespace studio
