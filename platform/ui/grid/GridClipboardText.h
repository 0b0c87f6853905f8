#pragma once
// The grid's cells as clipboard text and back: cells of a row joined by tabs, rows by CR LF, no line end after the
// last row. A paste checks every token against the rule of the column it lands in, and against the cell being
// editable, before it changes a single cell.

#include "platform/ui/grid/CellRange.h"
#include "platform/ui/grid/ReservedNames.h"

#include <optional>
#include <string>
#include <string_view>

namespace ui {

class GridModel;

inline constexpr std::string_view NotSymmetricCopyMessage =
    "Копировать в буфер можно только симметричный диапазон ячеек";
inline constexpr std::string_view NotSelectedPasteMessage =
    "Вставлять из буфера можно только в выделенный симметричный диапазон ячеек";
inline constexpr std::string_view NotMultiplePasteMessage =
    "Вставляемый из буфера диапазон данных должен быть кратным выделенному.";
inline constexpr std::string_view RefusedPasteMessage =
    "Невозможно произвести операцию вставки из буфера.\r\nБуфер содержит некорректные данные.";

// The selected cells' texts; none without a selection or, with a message when report is set, for a selection that
// is not the crossing of whole chosen rows and columns. Hidden rows and columns are left out.
std::optional<std::string> CopySelectedText(const GridModel& grid, bool report);

// Pastes the text into the selection; `cell` is where the paste was asked for and must be editable. A block laid
// on one selected cell may reach beyond it; into more cells it is laid as often as it fits, which it must exactly.
bool PasteText(GridModel& grid, CCellID cell, std::string_view text, const ReservedNames& reserved);

// Empties every selected editable cell through SetItemText, hidden ones included.
void DeleteSelection(GridModel& grid);

} // namespace ui
