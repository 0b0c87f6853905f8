/*
 * Keeps one constant row per described command and answers lookups by command id. The prompt comes
 * from the row alone, while the tip comes from the row if it has one and otherwise from the
 * frame's command table. A command without a row is an ordinary case: the lookup gives null and
 * the prompt is an empty text. The table is fixed at compile time, so no call has to come first to
 * fill it and lookups share no state that changes.
 */
#include "studio/shell/CommandLooks.h"

#include "studio/shell/CommandIds.h"
#include "studio/shell/FrameCommandTable.h"

#include <algorithm>
#include <iterator>

namespace studio {

namespace {

// The prompts and tips of the diagram and dictionary views are theirs; the others are short texts of the IDE.
constexpr CommandLook Looks[] = {
    {CommandId::FileNew, "file-new", "document-new", "Создать новую программу проекта", nullptr},
    {CommandId::FileOpen, "file-open", "document-open", "Открыть программу и добавить её в проект", nullptr},
    {CommandId::FileClose, "file-close", nullptr, "Закрыть окно активной программы", nullptr},
    {CommandId::FileSave, "file-save", "document-save", "Сохранить активную программу", nullptr},
    {CommandId::FileSaveAs, "file-save-as", nullptr, "Сохранить активную программу под другим именем", nullptr},
    {CommandId::SaveAll, "file-save-all", nullptr, "Сохранить все изменённые программы и проект", nullptr},
    {CommandId::NewProject, "project-new", nullptr, "Создать новый проект", nullptr},
    {CommandId::OpenProject, "project-open", nullptr, "Открыть существующий проект", nullptr},
    {CommandId::SaveProject, "project-save", nullptr, "Сохранить файл проекта", nullptr},
    {CommandId::ProjectProperties, "project-properties", nullptr, "Изменить свойства проекта", nullptr},
    {CommandId::CloseProject, "project-close", nullptr, "Закрыть проект и все его программы", nullptr},
    {CommandId::PageSetup, "page-setup", nullptr, "Задать бумагу, поля и ориентацию страницы", nullptr},
    {CommandId::FilePrintPreview, "print-preview", nullptr, "Предварительный просмотр программы", nullptr},
    {CommandId::FilePrint, "print", "document-print", "Распечатать программу на принтере", "Печать программы"},
    {CommandId::SelectAllText, "select-all", nullptr, "Выделить все содержимое программы", nullptr},
    {CommandId::CopyAsPicture, "copy-picture", nullptr,
     "Поместить весь рисунок или выделенный фрагмент в буфер в формате метафайла", nullptr},
    {CommandId::EditFind, "find", "edit-find", "Найти текст в программах проекта", nullptr},
    {CommandId::EditFindNext, "find-next", nullptr, "Найти следующее вхождение текста", nullptr},
    {CommandId::OutputWindow, "window-output", nullptr, "Показать или скрыть окно вывода", nullptr},
    {CommandId::ProjectWindow, "window-project", nullptr, "Показать или скрыть окно проекта", nullptr},
    {CommandId::VariablesWindow, "window-variables", nullptr, "Показать или скрыть окно переменных", nullptr},
    {CommandId::AutoVariablesWindow, "window-auto-variables", nullptr,
     "Показать или скрыть автоматическое окно переменных", nullptr},
    {CommandId::CrossReferences, "cross-references", nullptr, "Найти ссылки на объекты проекта", nullptr},
    {CommandId::ShowGrid, "grid-show", nullptr, "Показать или скрыть сетку схемы", nullptr},
    {CommandId::AttachToGrid, "grid-attach", nullptr, "Привязывать элементы схемы к узлам сетки", nullptr},
    {CommandId::PageMarking, "page-marking", nullptr, "Показать границы печатных страниц схемы", nullptr},
    {CommandId::GridSettings, "grid-settings", nullptr, "Изменить шаг и вид сетки", nullptr},
    {CommandId::SchemeStyle, "scheme-style", nullptr, "Изменить графические свойства элементов", nullptr},
    {CommandId::TranslateFile, "translate-file", nullptr, "Транслировать активную программу", nullptr},
    {CommandId::TranslateProject, "translate-project", nullptr, "Транслировать все программы проекта", nullptr},
    {CommandId::CheckDictionaries, "check-dictionaries", nullptr, "Проверить словари проекта", nullptr},
    {CommandId::RunProject, "run-project", nullptr, "Начать отладку программ проекта", nullptr},
    {CommandId::Run, "run", nullptr, "Продолжить выполнение программы", nullptr},
    {CommandId::Pause, "pause", nullptr, "Приостановить выполнение программы", nullptr},
    {CommandId::StopDebugging, "debug-stop", nullptr, "Завершить отладку", nullptr},
    {CommandId::ManualMode, "mode-manual", nullptr, "Ручной режим отладки", nullptr},
    {CommandId::AutomaticMode, "mode-automatic", nullptr, "Автоматический режим отладки", nullptr},
    {CommandId::RealTimeMode, "mode-real-time", nullptr, "Отладка в реальном времени", nullptr},
    {CommandId::StepMode, "mode-step", nullptr, "Выполнять программу по шагам", nullptr},
    {CommandId::CyclicMode, "mode-cyclic", nullptr, "Выполнять программу по циклам", nullptr},
    {CommandId::StopAtCursor, "stop-at-cursor", nullptr, "Остановить выполнение на строке курсора", nullptr},
    {CommandId::RollingOutputMode, "rolling-output", nullptr, "Выводить протокол событий контроллера", nullptr},
    {CommandId::StepOver, "step-over", nullptr, "Выполнить шаг, не заходя в процедуры", nullptr},
    {CommandId::StepInto, "step-into", nullptr, "Выполнить шаг с заходом в процедуру", nullptr},
    {CommandId::StepOut, "step-out", nullptr, "Выполнить до выхода из процедуры", nullptr},
    {CommandId::NextCycle, "next-cycle", nullptr, "Выполнить следующий цикл программы", nullptr},
    {CommandId::ToggleBreakpoint, "breakpoint-toggle", nullptr, "Установить или снять точку останова", nullptr},
    {CommandId::RemoveAllBreakpoints, "breakpoint-remove-all", nullptr, "Снять все точки останова проекта", nullptr},
    {CommandId::DisableBreakpoint, "breakpoint-disable", nullptr, "Отключить или включить точку останова", nullptr},
    {CommandId::DisableAllBreakpoints, "breakpoint-disable-all", nullptr, "Отключить все точки останова проекта",
     nullptr},
    {CommandId::WriteToDb, "db-write", nullptr, "Записывать значения переменных в БД", nullptr},
    {CommandId::WriteAfterEachStep, "db-write-step", nullptr, "Записывать в БД после каждого шага программы", nullptr},
    {CommandId::WriteAfterEachCycle, "db-write-cycle", nullptr, "Записывать в БД после каждого цикла программы",
     nullptr},
    {CommandId::Programming, "controller-programming", nullptr, "Загрузить программы проекта в контроллер", nullptr},
    {CommandId::EditControllerDb, "controller-db", nullptr, "Запустить редактор БД контроллера", nullptr},
    {CommandId::ConfigureTrends, "trends", nullptr, "Запустить конфигуратор трендов", nullptr},
    {CommandId::EditLibraries, "library", nullptr, "Запустить библиотекаря", nullptr},
    {CommandId::Customize, "customize", nullptr, "Настроить панели инструментов", nullptr},
    {CommandId::Keyboard, "keyboard", nullptr, "Назначить командам сочетания клавиш", nullptr},
    {CommandId::HelpIde, "help-ide", nullptr, "Открыть справку по среде разработки", nullptr},
    {CommandId::HelpFunctions, "help-functions", nullptr, "Открыть справку по функциям", nullptr},
    {CommandId::About, "about", nullptr, "Сведения о программе и её версии", nullptr},
    {CommandId::EditCut, "cut", "edit-cut", "Вырезать выделение и поместить его в буфер", nullptr},
    {CommandId::EditCopy, "copy", "edit-copy", "Копировать выделение в буфер", nullptr},
    {CommandId::EditPaste, "paste", "edit-paste", "Вставить содержимое буфера", nullptr},
    {CommandId::EditUndo, "undo", "edit-undo", "Отменить последнее действие", nullptr},
    {CommandId::EditRedo, "redo", "edit-redo", "Вернуть отменённое действие", nullptr},
    {CommandId::ZoomBox, nullptr, nullptr, "Масштаб схемы", nullptr},
    {CommandId::Zoom100, "zoom-100", nullptr, "Показать схему в натуральную величину", nullptr},
    {CommandId::ZoomIn, "zoom-in", nullptr, "Увеличить масштаб схемы", nullptr},
    {CommandId::ZoomOut, "zoom-out", nullptr, "Уменьшить масштаб схемы", nullptr},
    {CommandId::CycleCounterBox, nullptr, nullptr, "Номер цикла и шага программы", nullptr},
    {CommandId::StepTimeBox, nullptr, nullptr, "Время шага программы", nullptr},
    {CommandId::CycleTimeBox, nullptr, nullptr, "Время цикла программы", nullptr},
    {CommandId::EditMode, "edit-mode", nullptr, "Переход в режим редактирования элементов схемы", nullptr},
    {CommandId::FunctionList, "element-function", nullptr, "Вставить элемент \"Функция\"", "Список функций..."},
    {CommandId::VariableList, "element-variable", nullptr, "Вставить элемент \"Переменная\"", "Список переменных..."},
    {CommandId::Constant, "element-constant", nullptr, "Вставить элемент \"Константа\"", "Список констант..."},
    {CommandId::StExpression, "element-expression", nullptr, "Вставить элемент \"Выражение СТ\"",
     " Элемент \"Выражение СТ\""},
    {CommandId::Comment, "element-comment", nullptr, "Вставить элемент \"Комментарий\"", "Элемент \"комментарий\"..."},
    {CommandId::MessageElement, "element-message", nullptr, "Вставить элемент \"Сообщение\"",
     "Элемент \"сообщение\"..."},
    {CommandId::Output, "element-exit", nullptr, "Вставить элемент \"Выход из программы\"", "Элемент \"выход\""},
    {CommandId::Link, "link", nullptr, "Нарисовать линию связи", nullptr},
    {CommandId::InvertedLink, "link-inverted", nullptr, "Нарисовать линию связи с инверсией", nullptr},
    {CommandId::ForBlock, "element-for", nullptr, "Вставить элемент \"Для\"", "Элемент \"для\""},
    {CommandId::DataArray, "element-data-array", nullptr, "Вставить элемент \"Массив данных\"",
     "Элемент \"массив данных\"..."},
    {CommandId::DataArrayVariables, "element-data-array-variable", nullptr,
     "Вставить элемент \"Переменная массива данных\"", "Элемент \"Переменная МД\"..."},
    {CommandId::Break, "element-break", nullptr, "Вставить элемент \"Прервать\"", "Элемент \"прервать\""},
    {CommandId::IfBlock, "element-if", nullptr, "Вставить элемент \"Если\"", "Элемент \"если\""},
    {CommandId::ProcedureList, "element-procedure", nullptr, "Вставить элемент \"Процедура\"", "Список процедур..."},
    {CommandId::OrderBlock, "element-order", nullptr, "Вставить элемент \"Блок порядка выполнения\"", nullptr},
    {CommandId::EditDelete, "delete", nullptr, "Удалить выделение", nullptr},
    {CommandId::EditReplace, "replace", nullptr, "Заменить выделение", nullptr},
    {CommandId::PinTypes, "pin-types", nullptr, "Показать\\скрыть типы контактов элементов", nullptr},
    {CommandId::FunctionPinNames, "pin-names", nullptr, "Показать\\скрыть названия контактов функций", nullptr},
    {CommandId::ExecutionOrder, "execution-order", nullptr,
     "Показать\\скрыть автоматический порядок выполнения элементов", nullptr},
    {CommandId::AutoExecutionOrder, "auto-execution-order", nullptr, "Установить автоматический порядок выполнения",
     nullptr},
    {CommandId::Position, "variable-position", nullptr, "Отображение позиции переменной", "Позиция переменной"},
    {CommandId::CommentOut, "comment-out", nullptr, "Комментировать выделенные элементы схемы ФБД", nullptr},
    {CommandId::Uncomment, "uncomment", nullptr, "Снять комментирование с выделенных элементов схемы ФБД",
     "Снять комментирование"},
    {CommandId::AddLine, "row-add", nullptr, "Создать новый элемент словаря", "Добавить строку в словарь"},
    {CommandId::DeleteLine, "row-delete", nullptr, "Удалить выделенный элемент словаря", "Удалить строку из словаря"},
    {CommandId::PlatformBox, nullptr, nullptr, "Целевая платформа проекта", nullptr},
};

} // namespace

// Gives the whole table in the order it is written, for callers that need every row and not a
// single command. The span owns nothing, but the array has static storage, so the span and the
// texts its rows point to stay valid as long as the program runs. The size is taken from the
// array, so a new row is included without a count to update. Rows may hold null pointers: ZoomBox
// and PlatformBox, for example, have null in their second and third columns and no tip, so a
// caller must test these before using them as text.
std::span<const CommandLook> AllCommandLooks() {
    return Looks;
}

// Returns a pointer into the constant table, or null for an id that has no row, such as GoToError
// or ItemOpen. The caller must test for null, must not free the pointer and may keep it, since the
// rows neither move nor change. The other two lookups go through here, so a row added to the table
// reaches them both.
const CommandLook* FindCommandLook(std::uint32_t id) {
    // The rows are not sorted by id, so the search goes through them from the start and costs more
    // the further down a row stands. The first match wins: if two rows had the same number,
    // perhaps through two names for one id, the later one would never be found.
    const auto found =
        std::find_if(std::begin(Looks), std::end(Looks), [id](const CommandLook& l) { return l.id == id; });
    // The end position is one past the last row and must not be read, so it is turned into null
    // here. Otherwise the iterator of a plain array is already the pointer to return.
    return found == std::end(Looks) ? nullptr : found;
}

// Finds the short text for a command in two steps. For FilePrint the row's own tip "Печать
// программы" is returned and the frame's table is not asked. For FileOpen the row exists but its
// tip is null, so the text is made from the frame's command. For GoToError there is no row at all,
// and the same second step is taken. The result is a string of its own, which the caller may keep
// or change without touching the tables.
std::string CommandTip(std::uint32_t id) {
    const CommandLook* look = FindCommandLook(id);
    // Both tests are needed, in this order: the row may be missing, and a row may be there without
    // a tip. Only a null tip leads to the fallback; an empty but non-null text would be returned
    // as it is.
    if (look != nullptr && look->tip != nullptr) {
        return look->tip;
    }
    // Reached with or without a row, so a command can have a tip even if the looks table does not
    // know it. In return, a null tip is right only where the text from the frame's command will
    // do.
    const FrameCommand* command = FindCommand(id);
    // An id that neither table has gives an empty string, not an error, so callers can ask about
    // any number.
    return command != nullptr ? ButtonText(*command) : std::string();
}

// Gives the longer description from the command's row. Unlike the tip, it has no second source: a
// command known only to the frame's table, or to neither, gets an empty string. FileOpen, for
// example, gives "Открыть программу и добавить её в проект", although its tip has to be made
// elsewhere. To give a command a prompt, add a row for it.
std::string CommandPrompt(std::uint32_t id) {
    const CommandLook* look = FindCommandLook(id);
    // Only the row is tested for null, not its prompt, because each row of the table has one. A
    // new row must keep to this, since building a std::string from a null pointer is undefined
    // behaviour. The two branches have different types, and the prompt is converted to a
    // std::string, so the caller gets a copy.
    return look != nullptr ? look->prompt : std::string();
}

} // namespace studio
