/*
 * Holds the editor's menu commands as a fixed table and hands them out as one shared registry.
 * Save, Save as, Copy and Paste carry the rule that a database must be open; the other lines name
 * no rule.
 */
#include "stationbase/StationBaseCommands.h"

#include "platform/ui/StandardCommandIds.h"

namespace stationbase {

namespace {

using namespace ui::StandardCommandId;

constexpr const char* Database = "БД контроллера";
constexpr const char* Edit = "Правка";
constexpr const char* View = "Вид";
constexpr const char* HelpMenu = "Справка";

// Designated initialisers must follow the order of the members of ui::Command, so a new line keeps
// the order id, keys, menu, rule, tip.
constexpr ui::Command Lines[] = {
    {.id = FileNew, .menu = Database, .tip = "Создать БД контроллера"},
    {.id = FileOpen, .menu = Database, .tip = "Открыть БД контроллера"},
    {.id = FileSave, .menu = Database, .rule = DatabaseOpen, .tip = "Сохранить БД контроллера"},
    {.id = FileSaveAs, .menu = Database, .rule = DatabaseOpen, .tip = "Сохранить БД контроллера в другой папке"},
    {.id = AppExit, .keys = "Alt+X", .menu = Database},
    {.id = EditCopy, .menu = Edit, .rule = DatabaseOpen, .tip = "Копировать паспорт переменной"},
    {.id = EditPaste, .menu = Edit, .rule = DatabaseOpen, .tip = "Вставить паспорт переменной"},
    {.id = ViewToolbar, .menu = View},
    {.id = Help, .menu = HelpMenu},
    {.id = AppAbout, .menu = HelpMenu},
};

} // namespace

// The registry is built from Lines on the first call, and later calls return the same object.
const ui::CommandRegistry& StationBaseCommands() {
    static const ui::CommandRegistry registry(Lines);
    return registry;
}

} // namespace stationbase
