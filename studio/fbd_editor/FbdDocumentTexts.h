/*
 * Supplies the pieces of the conversion question and of the failure messages; those with %s or %d
 * are printf formats and need a matching path or integer.
 */
#pragma once
// The texts the diagram document shows.

namespace studio::FbdDocumentTexts {

// Ends in a line break because more text is appended: for version 4 come VersionOf, filled with 4,
// and ConvertTo5.
inline constexpr const char* FormatMismatch = "Формат файла\n%s\nне соответствует текущему.\n";
inline constexpr const char* Version3 = "Данный файл версии 3 (ФБД 2.0).\n";
inline constexpr const char* VersionOf = "Данный файл  версии %d (ФБД 2.0).\n";
inline constexpr const char* ConvertTo5 = "Преобразовать в новый формат версии 5 (ИСР VELMOR 2.0) ?";
inline constexpr const char* ConvertTo7 = "Преобразовать в новый формат версии 7 (ИСР VELMOR 2.2) ?";
inline constexpr const char* FormatRefused = "Формат файла\n%s\n не соответствует текущему.\n";
inline constexpr const char* CannotContinue = "Продолжение открытия файла невозможно.";
inline constexpr const char* PlatformUnsupported = "платформа %d не поддерживается";
inline constexpr const char* OpenFailed = "Ошибка при открытии схемы %s.\nВозможно файл схемы повреждён или "
                                          "отсутствует.\nОткрытие проекта не возможно";

} // namespace studio::FbdDocumentTexts
