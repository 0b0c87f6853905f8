/*
 * Keeps the debugger's Russian messages as named constants, so that each wording is defined in one
 * place. Most are complete sentences; those ending in a space are openings that a file name is
 * meant to follow. The constants are inline, so every source file that includes them shares one
 * definition, and they point to literals that live as long as the program and must not be freed.
 * They are narrow strings: their bytes depend on the encoding the compiler uses, and whoever
 * converts them to wide text must assume the same one.
 */
#pragma once
namespace netprobe {

// The texts the remote debugger hands to its client: the fixed failure texts of the methods (error
// information) and the texts of the session (events).

namespace DebuggerTexts {

// Error information of the failing methods.
inline constexpr const char* ConnectFailed = "Нет связи с контроллером.";
// Concerns the check whether user programs are present in the controller; a failure to load them
// has its own text, LoadProgramListFailed.
inline constexpr const char* ProgramListLoadedFailed =
    "Ошибка при проверке наличия программ пользователя в контроллере.";
inline constexpr const char* LoadProgramListFailed = "Ошибка при загрузке программ пользователя в контроллер.";
inline constexpr const char* LoadSystemDbFailed = "Ошибка при загрузке в контроллер системной базы данных.";
inline constexpr const char* InitControllerRteFailed =
    "Ошибка при инициализации среды выполнения программ пользователя контроллера.";
inline constexpr const char* SetDebugModeFailed = "Ошибка при задании режима отладки.";
inline constexpr const char* InitFailed = "Ошибка при инициализации отладчика.";
inline constexpr const char* RestartFailed = "Ошибка при перезапуске контроллера.";
inline constexpr const char* RunFailed = "Ошибка при запуске на выполнение программы контроллера.";
inline constexpr const char* PauseFailed = "Ошибка при приостановлении выполнения программы в контроллере.";
inline constexpr const char* RunCycleFailed = "Ошибка при выполнении цикла программы контроллера.";
inline constexpr const char* RunStepFailed = "Ошибка при выполнении шага программы контроллера.";
inline constexpr const char* InsertBreakPointFailed = "Невозможно установить точку останова.";
inline constexpr const char* RemoveBreakPointFailed = "Ошибка при удалении точки останова.";
inline constexpr const char* RemoveAllBreakPointsFailed = "Ошибка при удалении всех точек останова.";
// One wording covers both switching on and switching off, so the reader cannot tell from the text
// which was asked for. The same holds for the text about all breakpoints.
inline constexpr const char* EnableBreakPointFailed = "Ошибка при включении/отключении точки останова.";
inline constexpr const char* EnableAllBreakPointsFailed = "Ошибка при включении/отключении всех точек останова.";
// Reading has separate texts for array elements, variables, system variables and internal
// variables, and writing has the same four. A further kind of variable would need one of each.
inline constexpr const char* GetArrayValueFailed = "Ошибка при чтении значения элемента массива.";
inline constexpr const char* GetVariableValueFailed = "Ошибка при чтении значения переменной.";
inline constexpr const char* GetSystemVariableValueFailed = "Ошибка при чтении значения системной переменной.";
inline constexpr const char* GetInternalVariableValueFailed = "Ошибка при чтении значения внутренней переменной.";
inline constexpr const char* SetArrayValueFailed = "Ошибка при записи значения в элемент массива.";
inline constexpr const char* SetVariableValueFailed = "Ошибка при записи значения в переменную.";
inline constexpr const char* SetSystemVariableValueFailed = "Ошибка при записи значения в системную переменную.";
inline constexpr const char* SetInternalVariableValueFailed = "Ошибка при записи значения во внутреннюю переменную.";

// The connection.
inline constexpr const char* NoConnection = "Нет соединения с контроллером.";
// Announces an attempt in progress; Restored and CannotRestore word its two outcomes.
inline constexpr const char* Restoring = "Восстановление соединения с контроллером.";
inline constexpr const char* NoConnectionParameters = "Не заданы параметры соединения.";
inline constexpr const char* Restored = "Соединение восстановлено.";
inline constexpr const char* CannotRestore = "Не удается восстановить соединение.";

// Loading.
inline constexpr const char* CannotOpenFile = "Не удается открыть файл ";
// The trailing space is part of the text: it separates the file name. With "a.bin" and FileTextEnd
// the message ends in "файле a.bin ."
inline constexpr const char* NoFileInfo = "Недоступна информация о файле ";
inline constexpr const char* FileTextEnd = " .";
// Speaks of the files to be loaded into the controller, while NoProgramDirectoryInfo speaks of the
// program files the controller has.
inline constexpr const char* NoLoadListInfo = "Недоступна информация о загружаемых в контроллер файлах программ.";
inline constexpr const char* NoProgramDirectoryInfo = "Недоступна информация о файлах программ контроллера.";
// Concerns the programs of the controller's runtime environment, not the user's.
inline constexpr const char* NoKernelProgramsInfo =
    "Ошибка при получении информации о программах среды исполнения контроллера.";
inline constexpr const char* DeleteFilesFailed = "Ошибка при удаленнии файлов программ пользователя в контроллере.";
inline constexpr const char* UploadFilesFailed = "Ошибка при загрузке файлов программ пользователя в контроллер.";
inline constexpr const char* WriteProgramListFailed = "Ошибка при формировании списка программ контроллера.";
inline constexpr const char* StopProgramsFailed = "Ошибка при останове контроллерных программ.";
inline constexpr const char* ReloadProgramsFailed = "Ошибка при перезагрузке контроллерных программ.";
inline constexpr const char* StartProgramsFailed = "Ошибка при запуске контроллерных программ.";
// Another opening that needs a file name after it; UploadFilesFailed is the complete sentence for
// the files as a whole.
inline constexpr const char* UploadFileFailed = "Ошибка загрузки в контроллер файла ";
// Tells the user that the controller's version does not support archives and that the trend
// configuration was therefore not loaded.
inline constexpr const char* TrendConfigRefused =
    "Текущая версия ТМРС контроллера не поддерживает работу с архивами. Файл конфигурации трендов не был загружен";
// Names tamo_db.dtd literally, so renaming that file means changing this text too.
inline constexpr const char* TrendDtdRefused =
    "Текущая версия ТМРС контроллера не поддерживает работу с архивами. Файл tamo_db.dtd не был загружен";

// Execution.
inline constexpr const char* JournalFailed = "Ошибка при выводе сообщений протокола событий.";
// Differs from CurrentInstructionFailedEnd only in lacking the final full stop; merging the two
// would change a message.
inline constexpr const char* CurrentInstructionFailed = "Ошибка при запросе номера текущей инструкции";
inline constexpr const char* CurrentInstructionFailedEnd = "Ошибка при запросе номера текущей инструкции.";
inline constexpr const char* InitCycleFailed = "Ошибка при инициализации цикла контроллера";
inline constexpr const char* EndCycleFailed = "Ошибка при завершении цикла программы контроллера.";
inline constexpr const char* ProgramFailed = "Ошибка при выполнении программы пользователя.";
inline constexpr const char* FirstStepFailed = "Ошибка при переходе на первый шаг программы.";

} // namespace DebuggerTexts

} // namespace netprobe
