/*
 * Finds the texts by position: the id is the place in the table counted from 1, so a text inserted
 * in the middle would shift every later id.
 */
#include "sheetout/SheetOutStrings.h"

#include <array>

namespace sheetout {

namespace sheetout_strings {

std::string_view Load(int id) {
    static constexpr std::array<std::string_view, 11> kTable = {
        "Успешная печать документа ",
        "Невозможно получить информацию о принтере",
        "Ошибочный описатель изображения",
        "Ошибка при попытке начала печати",
        "Ошибка при попытке начала печати страницы",
        "Ошибочный описатель настроек страницы",
        "Ошибка при попытке завершения печати страницы",
        "Ошибочное имя документа",
        "В системе не установлено ни одного принтера. Установите принтер и повторите печать.",
        "Ошибка",
        "Указан неверный диапазон печати",
    };
    // Id 9 reads index 8, the text about no printers; 0 and 12 give an empty view.
    if (id < 1 || id > static_cast<int>(kTable.size()))
        return {};
    return kTable[static_cast<std::size_t>(id - 1)];
}

} // namespace sheetout_strings

} // namespace sheetout
