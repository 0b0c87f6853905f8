#pragma once
// The texts the local debugger shows its client: error information of the COM methods, configuration warnings
// and the lines of the debugger log. Texts with placeholders are printf formats, for PrintfText.

namespace DebuggerMessages {

inline constexpr const char* InitError = "Ошибка при инициализации отладчика";
inline constexpr const char* UnknownError = "Неизвестная ошибка в отладчике.";
inline constexpr const char* FileNotFound = "Не найден файл \"%s\".";
inline constexpr const char* FileFormat = "Нарушена структура файла \"%s\".";
inline constexpr const char* ReadError = "Ошибка чтения из файла \"%s\".";
inline constexpr const char* NoDatabasePath = "Не задан путь к БД.";
inline constexpr const char* NoIpAddress = "Не задан IP-адрес. Связь с сервером БД будет невозможна.";
inline constexpr const char* NoIpPort = "Не задан IP-порт. Связь с сервером БД будет невозможна.";
inline constexpr const char* ServerNotRunning = "Сервер не запущен.";
inline constexpr const char* NoEventDictionary = "В БД по каналу не найден файл словаря";
inline constexpr const char* SystemFunctionNotFound =
    "В программе \"%s\" вызывается несуществующая системная функция %d.";
inline constexpr const char* VariableNotFound = "В программе \"%s\" используется несуществующая переменная %s%d.";
inline constexpr const char* UserFunctionNotFound =
    "В программе \"%s\" вызывается несуществующая пользовательская функция \"%s\".";
inline constexpr const char* UnknownRtsType =
    "Программа \"%s\" создана для платформы \"%d\". Ожидается программа для платформы \"%d\".";
// Function libraries the debugger goes on without.
inline constexpr const char* NoImplementationModule = "У библиотеки функций \"%s\" не задан модуль реализации.";
inline constexpr const char* ModuleEntryFailed = "Ошибка при вызове модуля \"%s\": ";

inline constexpr const char* InsertBreakPointError = "Невозможно установить точку останова";
inline constexpr const char* RemoveBreakPointError = "Невозможно удалить точку останова";
inline constexpr const char* EnableBreakPointError = "Невозможно включить/отключить точку останова";

// Calls that come before the object is ready for them, and execution that cannot go on.
inline constexpr const char* NotInitialised = "Отладчик не инициализирован.";
inline constexpr const char* NoDatabase = "Не открыта база данных.";
inline constexpr const char* NoPrograms = "Нет загруженных программ.";
inline constexpr const char* NotRestarted = "Программы не подготовлены к выполнению.";
inline constexpr const char* ExecutionStuck =
    "Программа \"%s\" не может продолжить выполнение. Выполнение приостановлено.";
// A run-time fault: the file and position of the code that met it, then the fault's text.
inline constexpr const char* RuntimeFault = "%s(%u,%u): %s";

} // namespace DebuggerMessages
