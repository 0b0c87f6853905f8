/*
 * Holds the editor's command table and wraps it in one registry that every caller of
 * CurveSheetCommands shares. Entries carry an id and a tip, and the program's own commands also
 * give a text and a picture. A new command needs its id in the header and its line in the table.
 */
#include "curvesheet/CurveSheetCommands.h"

#include "platform/ui/StandardCommandIds.h"

namespace curvesheet {

namespace {

using namespace ui::StandardCommandId;

// The tips are those of the main window's buttons; the pen list gives its own.
constexpr ui::Command Lines[] = {
    {.id = CommandId::GlobalSettings,
     .text = "Общие настройки",
     .picture = "customize",
     .tip = "Общие параметры всех трендов"},
    {.id = FileSave, .theme = "", .tip = "Сохранить файл конфигурации трендов"},
    {.id = FileClose, .tip = "Закрыть редактор трендов"},
    {.id = AppAbout, .tip = "Название и версия программы"},
    {.id = CommandId::AddRow, .text = "Добавить", .picture = "row-add", .tip = "Добавить самописец"},
    {.id = CommandId::EditRow,
     .text = "Изменить",
     .picture = "edit",
     .tip = "Изменить параметры выделенных самописцев"},
    {.id = EditDeleteSelection, .tip = "Удалить выделенные самописцы"},
    {.id = CommandId::PlotterPens,
     .text = "Событийные перья самописца",
     .picture = "pen",
     .tip = "Событийные перья выделенного самописца"},
};

} // namespace

const ui::CommandRegistry& CurveSheetCommands() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // The table has static storage and therefore outlives each use of it here.
    static const ui::CommandRegistry registry(Lines);
    return registry;
}

} // namespace curvesheet
