/*
 * Holds Russian messages, questions and captions as constants, so that their wording can change
 * without touching the code that shows them. Some are printf-style formats: their %s or %d must
 * keep matching the argument the caller passes, in kind and number. The limits quoted in the
 * messages are plain text and follow no check by themselves, so a changed range needs its message
 * changed too.
 */
#pragma once

namespace studio {

// The texts of the project's translate, find and properties commands.

namespace project_texts {

inline constexpr const char* NoProgramName = "Не задано имя файла для трансляции.";
inline constexpr const char* NoTranslator = "Не установлен транслятор VELMORа.";
inline constexpr const char* CheckingDictionaries = "Проверка словарей...";
inline constexpr const char* NoOpenDictionaries = "Нет открытых словарей для проверки.";
// Starts with the closing bracket of a place that the text before it must have opened: "main(12"
// followed by this gives "main(12) : Ошибка ", ready for what comes next.
inline constexpr const char* ErrorWord = ") : Ошибка ";
inline constexpr const char* WarningWord = ") : Предупреждение ";

inline constexpr const char* NotFound = "Не удалось найти '%s'.";
inline constexpr const char* CrossReferencesTitle = "Перекрёстные ссылки";

inline constexpr const char* NoProjectFileName = "Не задано имя файла проекта.";
inline constexpr const char* NoProjectFolder = "Не задан путь к файлу проекта.";
inline constexpr const char* PathTooLong = "Длина пути и имени файла не может превышать 255 символов";
inline constexpr const char* BadProjectPath = "Некорректно задан путь к файлу проекта.";
inline constexpr const char* FolderIsFile =
    "Указана папка, совпадающая с именем существующего файла. Выберите другую папку.";
inline constexpr const char* CreateFolderQuestion = "Указанная папка не существует. Создать папку с заданным именем?";
inline constexpr const char* FolderNotCreated = "Ошибка создания папки.";
inline constexpr const char* ProjectExists = "Указано имя существующего проекта. Выберите другое имя.";
inline constexpr const char* NoPlatform = "Не выбрана целевая платформа.";
inline constexpr const char* NotAnAddress = "Строка \"%s\" не является IP-адресом";
// Takes a number, unlike the address text above, which takes a string; both 1024 and 65535 belong
// to the allowed range.
inline constexpr const char* NotAPort =
    "Число %d не является номером IP-порта\nЗначение номера порта должно задаваться от 1024 до 65535";
inline constexpr const char* NoChannelData = "Нет данных для канала в \"%s\"";
inline constexpr const char* TranslatorCaption = "Транслятор VELMORа";
inline constexpr const char* NoChannelPath = "Не указан путь к БД канала";
inline constexpr const char* StepTimeRange = "Время между шагами должно быть в интервале от 10 до 30000.";
inline constexpr const char* CycleTimeRange = "Время между циклами должно быть в интервале от 50 до 30000.";
inline constexpr const char* CycleCountRange = "Количество циклов должно быть в интервале от 0 до 30000.";
inline constexpr const char* NoRemoteDebugMode = "Не задан режим удаленной отладки.";

inline constexpr const char* NewDataTypes =
    "Добавлены новые типы данных.\n Для их использования необходимо переоткрыть словари";
inline constexpr const char* EmptyTypeQuestion = "Для переменных типа Цел8,Цел32,Вещ64 в словарях будет заменён тип "
                                                 "данных на 'пустой'\n Продолжить?";
inline constexpr const char* ConvertSchemesQuestion =
    "Для выбранной платформы необходимо конвертировать схемы ФБД в проекте";
// A folder name among sentences, not a text to reword with the rest.
inline constexpr const char* BackUpFolder = "Back_Up";
// The %s is the folder. The text says that the platform was left unchanged, so it fits only where
// the change has not been made.
inline constexpr const char* PlatformBackupFailed =
    "Не удалось сохранить копию файлов проекта в папке \"%s\".\nЦелевая платформа проекта не изменена.";

} // namespace project_texts

} // namespace studio
