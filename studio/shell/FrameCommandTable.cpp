/*
 * Holds the table of the frame's commands and answers from it what a command is called, which kind
 * of mark it carries and whether it is enabled and checked. The constant table feeds a registry
 * built on first use, and the text functions hand that registry an id. Table order matters,
 * because the menu's commands are cut from its front by a count taken at compile time. CommandMark
 * and DecideFrameCommand combine a command's rule with the short id lists after the table, so a
 * new command may need an entry there as well as a line.
 */
#include "studio/shell/FrameCommandTable.h"

#include "studio/shell/CommandIds.h"

#include <algorithm>

namespace studio {

namespace {

using E = FrameRule;

// These names do two jobs in the table. They say which menu a command belongs to, and by being
// non-null they make the line a menu command for MenuCommandCount and FindFrameCommand. A line
// that leaves menu out counts as a toolbar or context menu command, so removing a name from a line
// also means moving that line behind the last menu command.
constexpr const char* File = "Файл";
constexpr const char* Edit = "Правка";
constexpr const char* View = "Вид";
constexpr const char* Build = "Трансляция";
constexpr const char* Debug = "Отладка";
constexpr const char* Tools = "Сервис";
constexpr const char* Help = "Справка";

// The menu's commands in menu order, then those that only a toolbar or a context menu offers. A line leaves to the
// standard line of its command what that line says (the shared file and edit commands). The prompts and tips of
// the diagram and dictionary views are theirs; the others are short texts of the IDE.
constexpr FrameCommand Commands[] = {
    {.id = CommandId::FileNew,
     .text = "&Новый...",
     .buttonText = "Новый",
     .menu = File,
     .rule = E::ProjectManager,
     .prompt = "Создать новую программу проекта"},
    {.id = CommandId::FileOpen,
     .text = "&Открыть...",
     .buttonText = "Открыть",
     .menu = File,
     .rule = E::ProjectManager,
     .prompt = "Открыть программу и добавить её в проект"},
    {.id = CommandId::FileClose,
     .keys = "Alt+F3",
     .menu = File,
     .rule = E::ProjectManager,
     .prompt = "Закрыть окно активной программы"},
    {.id = CommandId::FileSave,
     .text = "&Сохранить",
     .menu = File,
     .rule = E::ProjectManager,
     .prompt = "Сохранить активную программу"},
    {.id = CommandId::FileSaveAs,
     .menu = File,
     .rule = E::ProjectManager,
     .theme = "",
     .prompt = "Сохранить активную программу под другим именем"},
    {.id = CommandId::SaveAll,
     .menu = File,
     .rule = E::ProjectManager,
     .prompt = "Сохранить все изменённые программы и проект"},
    {.id = CommandId::NewProject,
     .text = "Новый проект ...",
     .menu = File,
     .rule = E::Always,
     .picture = "project-new",
     .prompt = "Создать новый проект"},
    {.id = CommandId::OpenProject,
     .text = "Открыть проект ...",
     .menu = File,
     .rule = E::Always,
     .picture = "project-open",
     .prompt = "Открыть существующий проект"},
    {.id = CommandId::SaveProject,
     .text = "Сохранить проект",
     .contextText = "Сохранить",
     .menu = File,
     .rule = E::ProjectOpen,
     .picture = "project-save",
     .prompt = "Сохранить файл проекта"},
    {.id = CommandId::ProjectProperties,
     .text = "Свойства проекта...",
     .buttonText = "Свойства проекта",
     .contextText = "Свойства...",
     .menu = File,
     .rule = E::ProjectOpen,
     .picture = "project-properties",
     .prompt = "Изменить свойства проекта"},
    {.id = CommandId::CloseProject,
     .text = "Закрыть проект",
     .contextText = "Закрыть",
     .menu = File,
     .rule = E::ProjectOpen,
     .picture = "project-close",
     .prompt = "Закрыть проект и все его программы"},
    {.id = CommandId::PageSetup,
     .text = "Параметры страницы...",
     .menu = File,
     .rule = E::PageSetup,
     .picture = "page-setup",
     .prompt = "Задать бумагу, поля и ориентацию страницы"},
    {.id = CommandId::FilePrintPreview,
     .text = "Предварительный просмотр",
     .menu = File,
     .rule = E::ActiveView,
     .picture = "print-preview",
     .prompt = "Предварительный просмотр программы"},
    {.id = CommandId::FilePrint,
     .text = "&Печать...",
     .keys = "Ctrl+P",
     .buttonText = "Печать",
     .menu = File,
     .rule = E::ActiveView,
     .picture = "print",
     .theme = "document-print",
     .prompt = "Распечатать программу на принтере",
     .tip = "Печать программы"},
    {.id = CommandId::SelectAllText,
     .text = "Выделить все",
     .keys = "Ctrl+A",
     .menu = Edit,
     .rule = E::ActiveView,
     .picture = "select-all",
     .prompt = "Выделить все содержимое программы",
     .windowKeys = true},
    {.id = CommandId::CopyAsPicture,
     .text = "Копировать как метафайл",
     .menu = Edit,
     .rule = E::ActiveView,
     .picture = "copy-picture",
     .prompt = "Поместить весь рисунок или выделенный фрагмент в буфер в формате метафайла"},
    {.id = CommandId::EditFind,
     .text = "Найти...",
     .keys = "Ctrl+F",
     .buttonText = "Найти",
     .menu = View,
     .rule = E::ProjectOpen,
     .picture = "find",
     .theme = "edit-find",
     .prompt = "Найти текст в программах проекта"},
    {.id = CommandId::EditFindNext,
     .text = "Найти далее",
     .keys = "F3",
     .menu = View,
     .rule = E::ProjectOpenAndChild,
     .picture = "find-next",
     .prompt = "Найти следующее вхождение текста"},
    {.id = CommandId::OutputWindow,
     .text = "Окно вывода",
     .menu = View,
     .rule = E::Pane,
     .picture = "window-output",
     .prompt = "Показать или скрыть окно вывода"},
    {.id = CommandId::ProjectWindow,
     .text = "Окно проекта",
     .menu = View,
     .rule = E::Pane,
     .picture = "window-project",
     .prompt = "Показать или скрыть окно проекта"},
    {.id = CommandId::VariablesWindow,
     .text = "Окно переменных",
     .menu = View,
     .rule = E::DebuggingPane,
     .picture = "window-variables",
     .prompt = "Показать или скрыть окно переменных"},
    {.id = CommandId::AutoVariablesWindow,
     .text = "Автоматическое окно переменных",
     .menu = View,
     .rule = E::DebuggingPane,
     .picture = "window-auto-variables",
     .prompt = "Показать или скрыть автоматическое окно переменных"},
    {.id = CommandId::CrossReferences,
     .text = "Перекрёстные ссылки",
     .menu = View,
     .rule = E::CrossReferences,
     .picture = "cross-references",
     .prompt = "Найти ссылки на объекты проекта"},
    {.id = CommandId::ShowGrid,
     .text = "Отображение сетки",
     .menu = View,
     .rule = E::ViewOption,
     .picture = "grid-show",
     .prompt = "Показать или скрыть сетку схемы"},
    {.id = CommandId::AttachToGrid,
     .text = "Привязка к сетке",
     .menu = View,
     .rule = E::ViewOption,
     .picture = "grid-attach",
     .prompt = "Привязывать элементы схемы к узлам сетки"},
    {.id = CommandId::PageMarking,
     .text = "Разметка страницы",
     .menu = View,
     .rule = E::ViewOption,
     .picture = "page-marking",
     .prompt = "Показать границы печатных страниц схемы"},
    {.id = CommandId::GridSettings,
     .text = "Параметры сетки...",
     .menu = View,
     .rule = E::ViewOption,
     .picture = "grid-settings",
     .prompt = "Изменить шаг и вид сетки"},
    {.id = CommandId::SchemeStyle,
     .text = "Стиль схемы...",
     .buttonText = "Стиль схемы",
     .contextText = "Свойства",
     .menu = View,
     .rule = E::ActiveView,
     .picture = "scheme-style",
     .prompt = "Изменить графические свойства элементов"},
    {.id = CommandId::TranslateFile,
     .text = "Транслировать программу",
     .keys = "F7",
     .contextText = "Транслировать",
     .menu = Build,
     .rule = E::ProjectManager,
     .picture = "translate-file",
     .prompt = "Транслировать активную программу"},
    {.id = CommandId::TranslateProject,
     .text = "Транслировать проект",
     .keys = "Ctrl+F7",
     .menu = Build,
     .rule = E::ProjectManager,
     .picture = "translate-project",
     .prompt = "Транслировать все программы проекта"},
    {.id = CommandId::CheckDictionaries,
     .text = "Проверить словари",
     .menu = Build,
     .rule = E::ProjectOpen,
     .picture = "check-dictionaries",
     .prompt = "Проверить словари проекта"},
    {.id = CommandId::RunProject,
     .text = "Выполнить проект",
     .keys = "Ctrl+F5",
     .menu = Debug,
     .rule = E::ProjectManager,
     .picture = "run-project",
     .prompt = "Начать отладку программ проекта"},
    {.id = CommandId::Run,
     .text = "Выполнить",
     .keys = "F5",
     .menu = Debug,
     .rule = E::ProjectManager,
     .picture = "run",
     .prompt = "Продолжить выполнение программы"},
    {.id = CommandId::Pause,
     .text = "Пауза",
     .keys = "Shift+F5",
     .menu = Debug,
     .rule = E::ProjectManager,
     .picture = "pause",
     .prompt = "Приостановить выполнение программы"},
    {.id = CommandId::StopDebugging,
     .text = "Выход из отладки",
     .keys = "Ctrl+Shift+F5",
     .menu = Debug,
     .rule = E::ProjectManager,
     .picture = "debug-stop",
     .prompt = "Завершить отладку"},
    {.id = CommandId::ManualMode,
     .text = "Ручной",
     .menu = Debug,
     .rule = E::ProjectManager,
     .picture = "mode-manual",
     .prompt = "Ручной режим отладки"},
    {.id = CommandId::AutomaticMode,
     .text = "Автоматический",
     .menu = Debug,
     .rule = E::ProjectManager,
     .picture = "mode-automatic",
     .prompt = "Автоматический режим отладки"},
    {.id = CommandId::RealTimeMode,
     .text = "В реальном времени",
     .menu = Debug,
     .rule = E::ProjectManager,
     .picture = "mode-real-time",
     .prompt = "Отладка в реальном времени"},
    {.id = CommandId::StepMode,
     .text = "Пошаговый",
     .menu = Debug,
     .rule = E::ProjectManager,
     .picture = "mode-step",
     .prompt = "Выполнять программу по шагам"},
    {.id = CommandId::CyclicMode,
     .text = "Циклический",
     .menu = Debug,
     .rule = E::ProjectManager,
     .picture = "mode-cyclic",
     .prompt = "Выполнять программу по циклам"},
    {.id = CommandId::StopAtCursor,
     .text = "С остановкой курсора",
     .menu = Debug,
     .rule = E::ProjectManager,
     .picture = "stop-at-cursor",
     .prompt = "Остановить выполнение на строке курсора"},
    {.id = CommandId::RollingOutputMode,
     .text = "Режим вывода протокола событий",
     .menu = Debug,
     .rule = E::RollingOutput,
     .picture = "rolling-output",
     .prompt = "Выводить протокол событий контроллера"},
    {.id = CommandId::StepOver,
     .text = "Следующий шаг",
     .keys = "F10",
     .menu = Debug,
     .rule = E::ProjectManager,
     .picture = "step-over",
     .prompt = "Выполнить шаг, не заходя в процедуры"},
    {.id = CommandId::StepInto,
     .text = "Следующий шаг с заходом",
     .keys = "Ctrl+F10",
     .menu = Debug,
     .rule = E::ProjectManager,
     .picture = "step-into",
     .prompt = "Выполнить шаг с заходом в процедуру"},
    {.id = CommandId::StepOut,
     .text = "Следующий шаг с выходом",
     .keys = "Shift+F10",
     .menu = Debug,
     .rule = E::ProjectManager,
     .picture = "step-out",
     .prompt = "Выполнить до выхода из процедуры"},
    {.id = CommandId::NextCycle,
     .text = "Следующий цикл",
     .keys = "F11",
     .menu = Debug,
     .rule = E::ProjectManager,
     .picture = "next-cycle",
     .prompt = "Выполнить следующий цикл программы"},
    {.id = CommandId::ToggleBreakpoint,
     .text = "Установить точку останова",
     .keys = "F9",
     .menu = Debug,
     .rule = E::ProjectManager,
     .picture = "breakpoint-toggle",
     .prompt = "Установить или снять точку останова"},
    {.id = CommandId::RemoveAllBreakpoints,
     .text = "Снять все точки останова",
     .menu = Debug,
     .rule = E::ProjectManager,
     .picture = "breakpoint-remove-all",
     .prompt = "Снять все точки останова проекта"},
    {.id = CommandId::DisableBreakpoint,
     .text = "Отключить точки останова",
     .keys = "Ctrl+F9",
     .menu = Debug,
     .rule = E::ProjectManager,
     .picture = "breakpoint-disable",
     .prompt = "Отключить или включить точку останова"},
    {.id = CommandId::DisableAllBreakpoints,
     .text = "Отключить все точки останова",
     .menu = Debug,
     .rule = E::ProjectManager,
     .picture = "breakpoint-disable-all",
     .prompt = "Отключить все точки останова проекта"},
    {.id = CommandId::WriteToDb,
     .text = "Записывать в БД",
     .menu = Debug,
     .rule = E::ScadaWrite,
     .picture = "db-write",
     .prompt = "Записывать значения переменных в БД"},
    {.id = CommandId::WriteAfterEachStep,
     .text = "После каждого шага",
     .menu = Debug,
     .rule = E::ScadaWrite,
     .picture = "db-write-step",
     .prompt = "Записывать в БД после каждого шага программы"},
    {.id = CommandId::WriteAfterEachCycle,
     .text = "После каждого цикла",
     .menu = Debug,
     .rule = E::ScadaWrite,
     .picture = "db-write-cycle",
     .prompt = "Записывать в БД после каждого цикла программы"},
    {.id = CommandId::Programming,
     .text = "Программирование...",
     .menu = Tools,
     .rule = E::ProjectManager,
     .picture = "controller-programming",
     .prompt = "Загрузить программы проекта в контроллер"},
    {.id = CommandId::EditControllerDb,
     .text = "Редактирование БД контроллера...",
     .buttonText = "Редактирование БД контроллера",
     .menu = Tools,
     .rule = E::StationBase,
     .picture = "controller-db",
     .prompt = "Запустить редактор БД контроллера"},
    {.id = CommandId::ConfigureTrends,
     .text = "Конфигурирование трендов...",
     .buttonText = "Конфигурирование трендов",
     .menu = Tools,
     .rule = E::CurveSheet,
     .picture = "trends",
     .prompt = "Запустить конфигуратор трендов"},
    {.id = CommandId::EditLibraries,
     .text = "Библиотекарь...",
     .menu = Tools,
     .rule = E::ShelfDesk,
     .picture = "library",
     .prompt = "Запустить библиотекаря"},
    {.id = CommandId::Customize,
     .text = "Настройка...",
     .menu = Tools,
     .rule = E::Always,
     .picture = "customize",
     .prompt = "Настроить панели инструментов"},
    {.id = CommandId::Keyboard,
     .text = "Клавиатура...",
     .menu = Tools,
     .rule = E::Always,
     .picture = "keyboard",
     .prompt = "Назначить командам сочетания клавиш"},
    {.id = CommandId::HelpIde,
     .text = "Вызов помощи по среде разработки",
     .menu = Help,
     .rule = E::Always,
     .prompt = "Открыть справку по среде разработки",
     .tip = "",
     .like = ui::StandardCommandId::Help},
    {.id = CommandId::HelpFunctions,
     .text = "Вызов помощи по функциям",
     .menu = Help,
     .rule = E::Always,
     .picture = "help-functions",
     .prompt = "Открыть справку по функциям"},
    {.id = CommandId::About, .menu = Help, .rule = E::Always, .prompt = "Сведения о программе и её версии", .tip = ""},
    // The commands that only a toolbar offers.
    {.id = CommandId::EditCut, .prompt = "Вырезать выделение и поместить его в буфер", .windowKeys = true},
    {.id = CommandId::EditCopy, .prompt = "Копировать выделение в буфер", .windowKeys = true},
    {.id = CommandId::EditPaste, .prompt = "Вставить содержимое буфера", .windowKeys = true},
    {.id = CommandId::EditUndo,
     .text = "Отменить",
     .keys = "Ctrl+Z; Alt+Backspace",
     .picture = "undo",
     .theme = "edit-undo",
     .prompt = "Отменить последнее действие",
     .windowKeys = true},
    {.id = CommandId::EditRedo,
     .text = "Вернуть",
     .keys = "Ctrl+Y",
     .picture = "redo",
     .theme = "edit-redo",
     .prompt = "Вернуть отменённое действие",
     .windowKeys = true},
    {.id = CommandId::ZoomBox, .text = "Масштаб", .prompt = "Масштаб схемы"},
    {.id = CommandId::Zoom100,
     .text = "Масштаб 100%",
     .picture = "zoom-100",
     .prompt = "Показать схему в натуральную величину"},
    {.id = CommandId::ZoomIn, .text = "Увеличить", .picture = "zoom-in", .prompt = "Увеличить масштаб схемы"},
    {.id = CommandId::ZoomOut, .text = "Уменьшить", .picture = "zoom-out", .prompt = "Уменьшить масштаб схемы"},
    {.id = CommandId::CycleCounterBox, .text = "Счётчик циклов", .prompt = "Номер цикла и шага программы"},
    {.id = CommandId::StepTimeBox, .text = "Время шага", .prompt = "Время шага программы"},
    {.id = CommandId::CycleTimeBox, .text = "Время цикла", .prompt = "Время цикла программы"},
    {.id = CommandId::EditMode,
     .text = "Режим правки",
     .picture = "edit-mode",
     .prompt = "Переход в режим редактирования элементов схемы"},
    {.id = CommandId::FunctionList,
     .text = "Список функций",
     .picture = "element-function",
     .prompt = "Вставить элемент \"Функция\"",
     .tip = "Список функций..."},
    {.id = CommandId::VariableList,
     .text = "Список переменных",
     .picture = "element-variable",
     .prompt = "Вставить элемент \"Переменная\"",
     .tip = "Список переменных..."},
    {.id = CommandId::Constant,
     .text = "Константа",
     .picture = "element-constant",
     .prompt = "Вставить элемент \"Константа\"",
     .tip = "Список констант..."},
    {.id = CommandId::StExpression,
     .text = "Выражение СТ",
     .picture = "element-expression",
     .prompt = "Вставить элемент \"Выражение СТ\"",
     .tip = " Элемент \"Выражение СТ\""},
    {.id = CommandId::Comment,
     .text = "Комментарий",
     .picture = "element-comment",
     .prompt = "Вставить элемент \"Комментарий\"",
     .tip = "Элемент \"комментарий\"..."},
    {.id = CommandId::MessageElement,
     .text = "Элемент сообщение",
     .picture = "element-message",
     .prompt = "Вставить элемент \"Сообщение\"",
     .tip = "Элемент \"сообщение\"..."},
    {.id = CommandId::Output,
     .text = "Выход",
     .picture = "element-exit",
     .prompt = "Вставить элемент \"Выход из программы\"",
     .tip = "Элемент \"выход\""},
    {.id = CommandId::Link, .text = "Линия связи", .picture = "link", .prompt = "Нарисовать линию связи"},
    {.id = CommandId::InvertedLink,
     .text = "Линия связи с инверсией",
     .picture = "link-inverted",
     .prompt = "Нарисовать линию связи с инверсией"},
    {.id = CommandId::ForBlock,
     .text = "Блок 'ДЛЯ'",
     .picture = "element-for",
     .prompt = "Вставить элемент \"Для\"",
     .tip = "Элемент \"для\""},
    {.id = CommandId::DataArray,
     .text = "Массив данных",
     .picture = "element-data-array",
     .prompt = "Вставить элемент \"Массив данных\"",
     .tip = "Элемент \"массив данных\"..."},
    {.id = CommandId::DataArrayVariables,
     .text = "Переменные МД",
     .picture = "element-data-array-variable",
     .prompt = "Вставить элемент \"Переменная массива данных\"",
     .tip = "Элемент \"Переменная МД\"..."},
    {.id = CommandId::Break,
     .text = "Прервать",
     .picture = "element-break",
     .prompt = "Вставить элемент \"Прервать\"",
     .tip = "Элемент \"прервать\""},
    {.id = CommandId::IfBlock,
     .text = "Блок 'ЕСЛИ'",
     .picture = "element-if",
     .prompt = "Вставить элемент \"Если\"",
     .tip = "Элемент \"если\""},
    {.id = CommandId::ProcedureList,
     .text = "Список процедур",
     .picture = "element-procedure",
     .prompt = "Вставить элемент \"Процедура\"",
     .tip = "Список процедур..."},
    {.id = CommandId::OrderBlock,
     .text = "Блок порядка выполнения",
     .picture = "element-order",
     .prompt = "Вставить элемент \"Блок порядка выполнения\""},
    {.id = CommandId::EditDelete, .prompt = "Удалить выделение", .windowKeys = true},
    {.id = CommandId::EditReplace,
     .text = "Заменить",
     .keys = "Ctrl+H",
     .picture = "replace",
     .prompt = "Заменить выделение",
     .windowKeys = true},
    {.id = CommandId::PinTypes,
     .text = "Типы контактов",
     .keys = "Ctrl+T",
     .picture = "pin-types",
     .prompt = "Показать\\скрыть типы контактов элементов",
     .windowKeys = true},
    {.id = CommandId::FunctionPinNames,
     .text = "Названия контактов функций",
     .picture = "pin-names",
     .prompt = "Показать\\скрыть названия контактов функций"},
    {.id = CommandId::ExecutionOrder,
     .text = "Порядок выполнения",
     .keys = "F4",
     .picture = "execution-order",
     .prompt = "Показать\\скрыть автоматический порядок выполнения элементов",
     .windowKeys = true},
    {.id = CommandId::AutoExecutionOrder,
     .text = "Автоматический порядок выполнения",
     .picture = "auto-execution-order",
     .prompt = "Установить автоматический порядок выполнения"},
    {.id = CommandId::Position,
     .text = "Позиция",
     .picture = "variable-position",
     .prompt = "Отображение позиции переменной",
     .tip = "Позиция переменной"},
    {.id = CommandId::CommentOut,
     .text = "Комментировать",
     .picture = "comment-out",
     .prompt = "Комментировать выделенные элементы схемы ФБД"},
    {.id = CommandId::Uncomment,
     .text = "Снять комментарий",
     .picture = "uncomment",
     .prompt = "Снять комментирование с выделенных элементов схемы ФБД",
     .tip = "Снять комментирование"},
    {.id = CommandId::AddLine,
     .text = "Добавить строку",
     .contextText = "Добавить строки",
     .picture = "row-add",
     .prompt = "Создать новый элемент словаря",
     .tip = "Добавить строку в словарь"},
    {.id = CommandId::DeleteLine,
     .text = "Удалить строку",
     .contextText = "Удалить строки",
     .picture = "row-delete",
     .prompt = "Удалить выделенный элемент словаря",
     .tip = "Удалить строку из словаря"},
    {.id = CommandId::PlatformBox, .text = "Платформа", .prompt = "Целевая платформа проекта"},
    // The commands only context menus offer.
    {.id = CommandId::ChangeElement, .contextText = "Изменить..."},
    {.id = CommandId::InvertLine, .contextText = "Инверсия"},
    {.id = CommandId::ItemOpen, .contextText = "&Открыть"},
    {.id = CommandId::ItemRemove, .contextText = "&Удалить"},
    {.id = CommandId::ItemProperties, .contextText = "&Свойства"},
    {.id = CommandId::ItemDebug, .contextText = "Отладка"},
    {.id = CommandId::GoToError, .contextText = "Перейти на ошибку"},
    {.id = CommandId::GoTo, .contextText = "Перейти"},
    {.id = CommandId::EditClear, .contextText = "Очистить"},
};

// The index of the first line without a menu equals the number of lines before it, so the count
// follows the table when lines are added. At present the search stops at EditCut, right after
// About. Were there no such line, the search would end at the table's end and the count would
// cover the whole table. It runs at compile time, so FrameCommand has to stay a type that constant
// expressions can use.
constexpr std::size_t MenuCommandCount = static_cast<std::size_t>(
    std::find_if(std::begin(Commands), std::end(Commands), [](const FrameCommand& c) { return c.menu == nullptr; }) -
    std::begin(Commands));
// The search above stops at the first gap, so a menu command placed after EditCut would be missing
// from FrameCommandList while FindFrameCommand still returned it. This check turns such a
// misplaced line into a build error.
static_assert(std::none_of(std::begin(Commands) + MenuCommandCount, std::end(Commands),
                           [](const FrameCommand& c) { return c.menu != nullptr; }),
              "the menu's commands stand before the others");

// The choices of the menu "Отладка": the debug mode, the debug type and when the data are written.
constexpr std::uint32_t DebugModes[] = {CommandId::ManualMode, CommandId::AutomaticMode, CommandId::RealTimeMode};
// The debug type is a group apart from the debug mode, so a choice such as StepMode stands beside
// ManualMode and does not replace it.
constexpr std::uint32_t DebugTypes[] = {CommandId::StepMode, CommandId::CyclicMode};
// WriteToDb is left out although it shares the rule ScadaWrite with these two: it is listed in
// CheckItems and carries a check mark of its own, while the two moments exclude each other.
constexpr std::uint32_t WriteMoments[] = {CommandId::WriteAfterEachStep, CommandId::WriteAfterEachCycle};
// The spans point into the arrays above and copy no ids, which works because those arrays are
// constants at namespace scope. No id stands in two groups, so the first group found for an id is
// its only one and the order of the groups has no effect. A new group has to be listed here before
// RadioGroup or CommandMark can see it.
constexpr std::span<const std::uint32_t> RadioGroups[] = {DebugModes, DebugTypes, WriteMoments};

// The items whose rule answers a checked state besides those of the panes and the view options.
constexpr std::uint32_t CheckItems[] = {CommandId::RunProject,   CommandId::Run,       CommandId::Pause,
                                        CommandId::StopAtCursor, CommandId::WriteToDb, CommandId::RollingOutputMode};

// DecideFrameCommand calls this for commands with the rule ViewOption, which in the table are
// ShowGrid, AttachToGrid, PageMarking and GridSettings. The default branch serves two of them, so
// GridSettings reports the same checked state as ShowGrid. Another command given this rule would
// silently follow showGrid too until it gets a case of its own.
bool ViewOptionChecked(std::uint32_t id, const FrameConditions& state) {
    switch (id) {
    case CommandId::AttachToGrid:
        return state.attachToGrid;
    case CommandId::PageMarking:
        return state.pageMarking;
    default: // the grid itself and its settings
        return state.showGrid;
    }
}

} // namespace

// The registry is a function-local static, so it is built at the first call and not during the
// start-up of the program's globals. Code that runs early, even the initialiser of a global in
// another source file, can therefore ask for it without depending on initialisation order. The
// language also makes that first construction happen once when several threads arrive together.
// The reference stays valid until the statics are destroyed at exit.
const ui::CommandRegistry& IdeCommands() {
    static const ui::CommandRegistry registry(Commands);
    return registry;
}

// FrameCommandList cuts its part from the front of this span, so the registry's lines have to come
// in the order of the table, with none dropped among the menu's commands.
std::span<const FrameCommand> AllCommands() {
    return IdeCommands().All();
}

// Returns a view of the registry's lines and not a copy, in menu order. The call to first requires
// at least MenuCommandCount lines; a shorter span would be undefined behaviour, not a shorter
// result.
std::span<const FrameCommand> FrameCommandList() {
    return AllCommands().first(MenuCommandCount);
}

// Finds a command of any kind, with or without a menu. The result is null for an id the registry
// does not know, and both FindFrameCommand and CommandMark test for that before they read the
// line.
const FrameCommand* FindCommand(std::uint32_t id) {
    return IdeCommands().Find(id);
}

// Narrows FindCommand to the commands of the menu. FileSave names a menu and is returned; EditCut
// is in the table but names none, so it gives null just as an unknown id does. A caller that has
// to tell these two cases apart needs FindCommand.
const FrameCommand* FindFrameCommand(std::uint32_t id) {
    const FrameCommand* command = FindCommand(id);
    return command != nullptr && command->menu != nullptr ? command : nullptr;
}

// Passes on the id alone and does not read command.text, because a line may leave its text out:
// FileClose gives keys and a prompt but no text, and the registry completes it from the standard
// command. It follows that changing the text in a copy of a FrameCommand has no effect on the
// result.
std::string MenuText(const FrameCommand& command) {
    return IdeCommands().MenuText(command.id);
}

// Goes through the registry for the same reason as MenuText. Some lines carry a button text of
// their own, as FileNew has "Новый" beside the menu's "&Новый...", while others such as FileSave
// leave it out.
std::string ButtonText(const FrameCommand& command) {
    return IdeCommands().ButtonText(command.id);
}

// Despite the similar name this is not MenuText by id: it asks for the text in a context menu,
// which may be shorter. SaveProject has "Сохранить" there against "Сохранить проект" in the main
// menu, and a command such as GoTo has a context text and nothing else.
std::string CommandMenuText(std::uint32_t id) {
    return IdeCommands().ContextText(id);
}

// Defines the function that CommandLooks.h declares with the same signature, so tips have a single
// source, the registry. A change of the signature has to be made in that header too.
std::string CommandTip(std::uint32_t id) {
    return IdeCommands().Tip(id);
}

// Like CommandTip, this is also declared in CommandLooks.h. Lines for commands that only context
// menus offer, such as ItemOpen, give no prompt in the table.
std::string CommandPrompt(std::uint32_t id) {
    return IdeCommands().Prompt(id);
}

// Tells which kind of mark a command can carry, not whether the mark is set; the latter is part of
// the state from DecideFrameCommand. The id lists are asked before the rule because a rule may be
// shared by different kinds: under ScadaWrite, WriteAfterEachStep is a radio item and WriteToDb a
// check item.
FrameMark CommandMark(std::uint32_t id) {
    if (!RadioGroup(id).empty())
        return FrameMark::Radio;
    // These commands need a list since their rule does not give them away. RunProject and StepOver
    // both have the rule ProjectManager, yet the first carries a check mark and the second none.
    if (std::ranges::find(CheckItems, id) != std::end(CheckItems))
        return FrameMark::Check;
    // The table is consulted last, for the commands whose mark follows from their rule. An id that
    // is not in it has no rule to read and gets no mark.
    const FrameCommand* command = FindCommand(id);
    if (command == nullptr)
        return FrameMark::None;
    // Under these three rules all commands can be checked, so a new pane or view option gets its
    // mark without an entry in CheckItems. A new rule that answers a checked state has to be added
    // to these cases, or its commands fall to the default and show no mark.
    switch (command->rule) {
    case E::Pane:
    case E::DebuggingPane:
    case E::ViewOption:
        return FrameMark::Check;
    default:
        return FrameMark::None;
    }
}

// Gives the whole group that the command belongs to, the command itself included: for
// AutomaticMode the result is ManualMode, AutomaticMode and RealTimeMode, in that order. The span
// refers to constant arrays, so a caller may keep it.
std::span<const std::uint32_t> RadioGroup(std::uint32_t id) {
    // The loop variable is a copy of the span, a pointer and a length, so returning it is fine
    // after the loop's scope ends: the ids it points to are not local.
    for (const std::span<const std::uint32_t> group : RadioGroups) {
        if (std::ranges::find(group, id) != group.end())
            return group;
    }
    // An empty span means that the command is in no group. None of the groups is empty, so
    // CommandMark can rely on empty() to tell the cases apart.
    return {};
}

// Works out a command's state from its rule and the given conditions, without side effects. An
// empty result means that these conditions do not settle the matter and the caller has to find the
// state elsewhere; it must not be read as disabled. In a CommandState the first value is enabled
// and the second checked. The conditions hold a single paneShown although several pane commands
// share a rule, so the caller has to fill it in for the pane of the command it is asking about.
std::optional<ui::CommandState> DecideFrameCommand(const FrameCommand& command, const FrameConditions& state) {
    switch (command.rule) {
    case E::ProjectManager:
    case E::Target:
        return std::nullopt;
    case E::Always:
        return ui::CommandState{true, false};
    case E::ProjectOpen:
        return ui::CommandState{state.projectOpen, false};
    case E::ProjectOpenAndChild:
        // Finding the next match needs an active child window as well as a project, whereas
        // EditFind, under ProjectOpen, needs just the project.
        return ui::CommandState{state.projectOpen && state.childActive, false};
    case E::Pane:
        return ui::CommandState{true, state.paneShown};
    case E::DebuggingPane:
        // The two values are independent. With debugging false and paneShown true the result is
        // disabled but still checked, so the item goes on reporting a visible pane.
        return ui::CommandState{state.debugging, state.paneShown};
    case E::CrossReferences:
        // A closed project settles the answer as disabled; an open one leaves it to the caller.
        // The explicit std::optional is needed because std::nullopt and a bare CommandState have
        // no common type for the conditional operator.
        return state.projectOpen ? std::nullopt : std::optional(ui::CommandState{false, false});
    case E::ViewOption:
        // The option is looked up even when no project is open. With projectOpen false and
        // showGrid true, ShowGrid comes out disabled and checked, so the setting stays visible.
        return ui::CommandState{state.projectOpen, ViewOptionChecked(command.id, state)};
    case E::RollingOutput: {
        // Remote debugging alone is not enough: the IDE also has to be in its debug mode.
        const bool remote = state.remoteDebugging && state.ideMode == IdeModeDebug;
        // Unlike the pane rules, the mark is tied to the same condition as the enabling. With
        // rollingOutputMode 2 the item is enabled and checked while remote holds, and neither once
        // it does not; with another mode it is enabled but unchecked.
        return ui::CommandState{remote, remote && state.rollingOutputMode == 2};
    }
    case E::ScadaWrite:
        // The test runs the other way round from CrossReferences: here a true condition settles
        // the answer. Standalone disables and unchecks WriteToDb and both write moments together;
        // otherwise the caller decides.
        return state.standalone ? std::optional(ui::CommandState{false, false}) : std::nullopt;
    case E::PageSetup:
        // All three conditions have to hold, so an open project with an installed printer still
        // leaves the command disabled until a document is open.
        return ui::CommandState{state.printerInstalled && state.projectOpen && state.documentOpen, false};
    case E::ActiveView:
        // None of the conditions is read for this rule, so FilePrint, SchemeStyle and the others
        // under it come out disabled and unchecked whatever the state.
        return ui::CommandState{false, false};
    case E::StationBase:
        // This rule and the next two each depend on one presence flag and on nothing else, so
        // these tools are available without an open project.
        return ui::CommandState{state.stationBasePresent, false};
    case E::CurveSheet:
        return ui::CommandState{state.curveSheetPresent, false};
    case E::ShelfDesk:
        return ui::CommandState{state.shelfDeskPresent, false};
    }
    // The switch has no default label, so a compiler that warns about unhandled enumerators can
    // point out a rule added without a case. Such a value would end here and be left to the
    // caller.
    return std::nullopt;
}

} // namespace studio
