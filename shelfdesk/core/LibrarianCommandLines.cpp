/*
 * Holds the fixed table of the librarian's commands and hands it out as one shared registry. Each
 * line ties an id to its menu, its texts and the rule that enables it, but it carries no code to
 * run. LibrarianCommands looks up the line of a command by its id and evaluates the rule against
 * the current selection and libraries. A command in TableCommands therefore needs a line here as
 * well as a route there.
 */
#include "shelfdesk/core/LibrarianCommandLines.h"

namespace shelfdesk {

namespace {

using namespace ui::StandardCommandId;

constexpr const char* File = "Файл";
constexpr const char* Edit = "Правка";
constexpr const char* Password = "Пароль";
constexpr const char* View = "Вид";
constexpr const char* HelpMenu = "Помощь";

// The shared commands take plain ids, while the librarian's own go through Id() because CommandId
// is a scoped enum. Copy and Properties name no rule, as they change nothing by themselves: both
// also work on a locked library, where Cut and Delete are disabled by CanEditCurrent.
constexpr ui::Command Lines[] = {
    {.id = FileNew, .menu = File, .rule = HasLibrarian, .tip = "Создать библиотеку"},
    {.id = FileOpen, .menu = File, .rule = HasLibrarian, .tip = "Открыть библиотеку"},
    {.id = FileSave, .menu = File, .rule = CanEditCurrent, .tip = "Сохранить библиотеку"},
    {.id = FileSaveAs, .menu = File, .rule = CanEditCurrent, .tip = "Сохранить библиотеку под другим именем"},
    {.id = FileSaveAll, .menu = File, .rule = CanSaveAll, .tip = "Сохранить все библиотеки"},
    {.id = FileClose, .menu = File, .rule = CanCloseCurrent, .tip = "Закрыть библиотеку"},
    {.id = AppExit, .menu = File, .tip = "Завершить работу"},
    {.id = EditCut, .menu = Edit, .rule = CanEditCurrent, .tip = "Вырезать в буфер обмена"},
    {.id = EditCopy, .menu = Edit, .tip = "Копировать в буфер обмена"},
    {.id = EditPaste, .menu = Edit, .rule = CanPaste, .tip = "Вставить из буфера обмена"},
    {.id = EditDeleteSelection, .menu = Edit, .rule = CanEditCurrent, .tip = "Удалить выделенное"},
    {.id = Id(CommandId::NewFunction),
     .text = "Новая функция",
     .menu = Edit,
     .rule = CanEditCurrent,
     .picture = "function",
     .tip = "Добавить функцию в библиотеку"},
    {.id = Id(CommandId::NewArgument),
     .text = "Новый аргумент",
     .menu = Edit,
     .rule = CanEditCurrent,
     .picture = "argument",
     .tip = "Добавить аргумент функции"},
    {.id = Id(CommandId::NewResult),
     .text = "Новое возвращаемое значение",
     .menu = Edit,
     .rule = CanEditCurrent,
     .picture = "result",
     .tip = "Добавить возвращаемое значение функции"},
    {.id = Id(CommandId::Properties),
     .text = "Свойства",
     .menu = Edit,
     .picture = "project-properties",
     .tip = "Свойства выделенного"},
    {.id = Id(CommandId::EnterPassword),
     .text = "Ввести",
     .menu = Password,
     .rule = CanEnterPassword,
     .picture = "unlock",
     .tip = "Ввести пароль библиотеки"},
    {.id = Id(CommandId::LockLibrary),
     .text = "Блокировать",
     .menu = Password,
     .rule = CanLockCurrent,
     .picture = "lock",
     .tip = "Снова закрыть библиотеку для изменений"},
    {.id = ViewToolbar, .menu = View, .tip = "Показать или скрыть панель инструментов"},
    {.id = ViewStatusBar, .menu = View, .tip = "Показать или скрыть строку состояния"},
    {.id = Help, .menu = HelpMenu},
    {.id = AppAbout, .menu = HelpMenu},
};

} // namespace

const ui::CommandRegistry& LibrarianCommandRegistry() {
    // Built on the first call and kept until the program ends, so the returned reference and the
    // lines found through it can be used at any time.
    static const ui::CommandRegistry registry(Lines);
    return registry;
}

} // namespace shelfdesk
