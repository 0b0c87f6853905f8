/*
 * Gathers the project manager's messages, default names and backup folder names as constants, so
 * that wording is changed in one place. Texts with %s or %d are patterns: whoever shows one must
 * supply arguments of the same number, order and type, and a rewording must keep the placeholders
 * as they are.
 */
#pragma once

#include "studio/shell/ShellTexts.h"

namespace studio {

// The texts the project manager shows.

namespace project_texts {

inline constexpr const char* CaptionVersion = "ИСР VELMOR 2.2";
inline constexpr const char* ProjectNotFound = "Файл проекта \"%s\" не найден.";
// Takes the project file, as the neighbouring texts do, but sets it in single quotes.
inline constexpr const char* NotAProject = "Ошибка формата файла проекта '%s'";
// Separates a wrong encoding from a broken format, which NotAProject reports: project files are
// expected in Windows-1251.
inline constexpr const char* StoredInUtf8 =
    "Файл проекта \"%s\" сохранён в кодировке UTF-8, а не в кодировке Windows-1251 файлов проекта.";
inline constexpr const char* NoAccess = "Нет доступа к файлу проекта \"%s\".";
inline constexpr const char* SaveQuestion = "Файл проекта был изменен. Сохранить?";
// The number completes the name, so 3 gives "Проект_VELMOR_3". The pattern keeps to letters,
// digits and underscores, which the rule for project file names accepts.
inline constexpr const char* DefaultName = "Проект_VELMOR_%d";
inline constexpr const char* NoFileName = "Не задано имя файла для файла\"%s\".";
inline constexpr const char* WrongLanguage = "Неверный язык программирования для файла \"%s\".";
inline constexpr const char* WrongType = "Неверный тип файла \"%s\".";
inline constexpr const char* WrongUserData = "Неверная структура секции пользовательских данных";
// Adjacent literals are joined without a separator, so the space ending the first one keeps two
// words apart. The same holds for the other texts split over lines.
inline constexpr const char* Standalone = "ИСР находится в режиме автономной работы.\nРабота с проектами под "
                                          "платформы станции оператора не поддерживается";
// Takes the project alone, because versions 2 and 4 are written out in the text; a change of the
// target version means editing the wording.
inline constexpr const char* FormatV2 = "Формат проекта\n%s\nне соответствует текущему.\nДанный проект версии 2 "
                                        "(ФБД 2.0).\nПреобразовать в новый формат версии 4 (ИСР VELMOR 2.0) ?";
// Takes three values in this order: the project, its present version and the version it is
// converted to. Swapping the two numbers would still format and mislead the engineer.
inline constexpr const char* FormatOld = "Формат проекта\n%s\n не соответствует текущему.\nДанный проект версии %d "
                                         "(ИСР 2.0).\nПреобразовать в новый формат версии %d (ИСР VELMOR 2.2) ?";
inline constexpr const char* TooNew = "Проект создан более поздней версией ИСР VELMOR.\nОткрыть проект невозможно";
inline constexpr const char* LeaveDebugging = "Выйти из режима отладки ?";
// Shares its situation with the caption constant that follows; the other texts here have no
// caption of their own.
inline constexpr const char* TooManyPrograms = "Количество выбранных программ превышает допустимое";
inline constexpr const char* TooManyProgramsCaption = "Внимание";
inline constexpr const char* ProgrammingFailed = "Программирование контроллера не выполнено";
// Each program of a programming, by its name.
inline constexpr const char* ProgramLoaded = "Загружена программа %s";
inline constexpr const char* ProgramAlreadyLoaded = "Программа %s уже загружена в контроллер";
// Asks the same question as NoControllerDb but takes no argument, since there is no path to name;
// NoControllerDb names the folder that was searched.
inline constexpr const char* NoControllerDbPath = "Не задан путь к БД контроллера.\nУстановить связь с БД контроллера?";
inline constexpr const char* NoControllerDb =
    "В каталоге '%s'\n отсутствует БД контроллера.\nУстановить связь с БД контроллера?";
inline constexpr const char* ProgramsRunning = "На контроллере обнаружены работающие программы.\n"
                                               "Прекратить выполнение программ в реальном времени?";
inline constexpr const char* ProgramsDiffer = "Программы контроллера отличаются от программ проекта\n"
                                              "Обновить программы контроллера?";
inline constexpr const char* NoProgramsToDebug = "Нет выбранных программ для отладки";
// Breaks its line with \r\n, where the other texts of several lines use \n alone.
inline constexpr const char* FileMissing = "Файл %s не существует на диске.\r\nБудет создан новый файл проекта.";
inline constexpr const char* CannotSave = "Файл проекта %s не может быть сохранен.";
inline constexpr const char* ProfileNotSaved = "Невозможно сохранить файл профиля проекта.";
inline constexpr const char* ProfileNotOpened = "Невозможно открыть файл профиля проекта.";
inline constexpr const char* BadBreakpoints =
    "Невозможно открыть все точки останова.\nНекорректные данные в файле проекта.";
// States that the project was not converted, so it fits only a failure that comes before any
// project file is changed.
inline constexpr const char* BackupFailed =
    "Не удалось сохранить копию файлов проекта в папке \"%s\".\nПроект не преобразован.";
// Sends the engineer to the backup folder to restore by hand, so that folder must still exist when
// this is shown.
inline constexpr const char* RestoreFailed =
    "Не удалось восстановить файлы проекта из папки \"%s\".\nВосстановите их из этой папки вручную.";
// The order is value, key, section: the offending value comes first, and the brackets around the
// section are already in the text.
inline constexpr const char* NotConvertible = "Проект не может быть преобразован: неверное значение \"%s\" "
                                              "ключа \"%s\" секции [%s].";
inline constexpr const char* NoSchemeConverter = "Проект не может быть преобразован: нет преобразователя схем ФБД.";
// These two are folder names and not messages, so they must stay free of characters a file system
// refuses, such as a slash or a colon.
inline constexpr const char* BackupFolderV2 = "Версия для ФБД 2.0";
inline constexpr const char* BackupFolderV4 = "Версия для ИСР 2.0";

} // namespace project_texts

} // namespace studio
