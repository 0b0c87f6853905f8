/*
 * Turns the selected cells into tab-separated text, writes such text back into the selection, and
 * empties the selection. A paste runs in stages: the target is checked, the text is cut into a
 * block of tokens and the tiling is worked out, then ForEachToken walks the same tiles twice,
 * first to test the tokens and then to write them. Paste and delete both wrap the change of a cell
 * in begin-edit and end-edit messages to the parent.
 */
#include "platform/ui/grid/GridClipboardText.h"

#include "platform/ui/MessageService.h"
#include "platform/ui/grid/GridModel.h"
#include "platform/ui/grid/PasteRules.h"
#include "platform/win/CodePage.h"

#include <vector>

namespace ui {

namespace {

void Report(std::string_view message) {
    GetMessageService().Show(std::string(message), {}, MessageIcon::Exclamation);
}

// The first column tells which rows are chosen and the first row which columns, and a cell must be
// selected exactly where both are. Cells (0,0), (0,2), (2,0) and (2,2) pass; without (2,2) its row
// and column still count as chosen, so the range fails.
bool IsSymmetric(const GridModel& grid, const CCellRange& range) {
    for (int row = range.minRow; row <= range.maxRow; ++row) {
        const bool rowChosen = grid.IsCellSelected(row, range.minCol);
        for (int col = range.minCol; col <= range.maxCol; ++col) {
            const bool columnChosen = grid.IsCellSelected(range.minRow, col);
            if (grid.IsCellSelected(row, col) != (rowChosen && columnChosen)) {
                return false;
            }
        }
    }
    return true;
}

// The clipboard block cut into lines of tokens. Every tab and line end ends a token, an empty one too; what follows
// the last of them is a token only when it is not empty.
struct PasteBlock {
    std::vector<std::vector<std::string>> lines;
    int rowCount = 0;
    // Counted from the first line alone, as its tabs plus one; later lines may hold more or fewer
    // tokens.
    int columnCount = 0;
};

// For "a\tb\r\nc\td\r\n" the first tab makes columnCount 1 and the final step 2; the two line ends
// close two lines of two tokens, and the empty third line is dropped, so rowCount is 2.
PasteBlock CutIntoTokens(std::string_view text) {
    PasteBlock block;
    block.lines.emplace_back();
    std::string token;
    bool firstLine = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\t') {
            block.lines.back().push_back(std::move(token));
            token.clear();
            if (firstLine) {
                ++block.columnCount;
            }
        } else if (c == '\r' || c == '\n') {
            // CR LF is one line end, while a lone CR or a lone LF ends a line too; without the
            // skip each CR LF would add an empty line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            block.lines.back().push_back(std::move(token));
            token.clear();
            block.lines.emplace_back();
            firstLine = false;
        } else {
            token += c;
        }
    }
    if (!token.empty()) {
        block.lines.back().push_back(std::move(token));
    }
    // The line opened after a closing line end holds no token, and counting it would upset the
    // division of the range into tiles. For an empty text this leaves no lines at all, which
    // PasteText refuses.
    if (block.lines.back().empty()) {
        block.lines.pop_back();
    }
    block.rowCount = static_cast<int>(block.lines.size());
    block.columnCount += text.empty() ? 0 : 1;
    return block;
}

// Only the check of a token works on code points; the cell receives the token's own bytes.
std::u32string Utf32(std::string_view utf8) {
    std::u32string text;
    while (!utf8.empty()) {
        const win::Utf8Char c = win::DecodeUtf8(utf8);
        text += c.codePoint;
        utf8.remove_prefix(c.length);
    }
    return text;
}

// Calls visit(row, column, token) for every token of every tile that lands inside the grid; stops at the first
// visit that answers false and answers false then.
template <class Visit>
bool ForEachToken(const GridModel& grid, const PasteBlock& block, const CCellRange& range, int rowTiles,
                  int columnTiles, Visit visit) {
    for (int i = 0; i < rowTiles; ++i) {
        for (int j = 0; j < columnTiles; ++j) {
            // Each tile starts a whole number of blocks from the range's corner: with a block of 2
            // rows by 3 columns and a range starting at (1,1), tile (1,1) starts at row 3, column
            // 4.
            const int tileRow = range.minRow + i * block.rowCount;
            const int tileColumn = range.minCol + j * block.columnCount;
            for (std::size_t k = 0; k < block.lines.size(); ++k) {
                for (std::size_t l = 0; l < block.lines[k].size(); ++l) {
                    const int row = tileRow + static_cast<int>(k);
                    const int col = tileColumn + static_cast<int>(l);
                    // A token outside the grid is passed over without counting as a refusal, so a
                    // block that reaches past the edge is cut off there.
                    if (grid.IsValid(row, col) && !visit(row, col, block.lines[k][l])) {
                        return false;
                    }
                }
            }
        }
    }
    return true;
}

} // namespace

std::optional<std::string> CopySelectedText(const GridModel& grid, bool report) {
    const CCellRange range = grid.GetSelectedCellRange();
    if (!grid.IsValid(range)) {
        return std::nullopt;
    }
    if (!IsSymmetric(grid, range)) {
        if (report) {
            Report(NotSymmetricCopyMessage);
        }
        return std::nullopt;
    }
    // Separators go between the cells and lines written, so a hidden last row or column leaves none behind.
    std::string text;
    // A flag is needed because the text cannot tell: a first line of one empty cell leaves it
    // empty, yet the next line must still be preceded by CR LF. cellWritten does the same for
    // tabs.
    bool lineWritten = false;
    for (int row = range.minRow; row <= range.maxRow; ++row) {
        if (grid.GetRowHeight(row) == 0) {
            continue;
        }
        std::string line;
        bool cellWritten = false;
        for (int col = range.minCol; col <= range.maxCol; ++col) {
            // Cells between the chosen rows and columns are left out like hidden ones, so selected
            // columns 0 and 2 end up side by side in the text.
            if (grid.GetColumnWidth(col) == 0 || !grid.IsCellSelected(row, col)) {
                continue;
            }
            if (cellWritten) {
                line += '\t';
            }
            line += grid.GetItemText(row, col);
            cellWritten = true;
        }
        if (!cellWritten) {
            continue;
        }
        if (lineWritten) {
            text += "\r\n";
        }
        text += line;
        lineWritten = true;
    }
    return text;
}

bool PasteText(GridModel& grid, CCellID cell, std::string_view text, const ReservedNames& reserved) {
    if (!grid.IsCellEditable(cell)) {
        return false;
    }
    const CCellRange range = grid.GetSelectedCellRange();
    if (!grid.IsValid(range)) {
        return false;
    }
    // Stricter than copying: the range must be selected without gaps, since the tiles cover all of
    // it. A place without a cell ends the paste without a message.
    for (int row = range.minRow; row <= range.maxRow; ++row) {
        for (int col = range.minCol; col <= range.maxCol; ++col) {
            if (!grid.GetCell(row, col)) {
                return false;
            }
            if (!grid.IsCellSelected(row, col)) {
                Report(NotSelectedPasteMessage);
                return false;
            }
        }
    }
    const PasteBlock block = CutIntoTokens(text);
    if (block.rowCount == 0 || block.columnCount == 0) {
        return false;
    }
    const int rangeRows = range.maxRow - range.minRow + 1;
    const int rangeColumns = range.maxCol - range.minCol + 1;
    int rowTiles = 1;
    int columnTiles = 1;
    // A single selected cell takes one tile of whatever size. A larger range must divide evenly: 4
    // rows by 6 columns take a block of 2 by 3 twice down and twice across, while a block of 3
    // rows is refused because 4 % 3 is 1.
    if (range.Count() > 1) {
        if (rangeRows % block.rowCount != 0 || rangeColumns % block.columnCount != 0) {
            Report(NotMultiplePasteMessage);
            grid.NotifyChanged();
            return false;
        }
        rowTiles = rangeRows / block.rowCount;
        columnTiles = rangeColumns / block.columnCount;
    }
    // A read-only cell refuses the paste like a token that breaks its column's rule: nothing is written then.
    const int kind = grid.GetDictionaryKind();
    const bool accepted =
        ForEachToken(grid, block, range, rowTiles, columnTiles, [&](int row, int col, const std::string& token) {
            return grid.IsCellEditable(row, col) && IsPastableToken(kind, col, Utf32(token), reserved);
        });
    if (!accepted) {
        Report(RefusedPasteMessage);
        return false;
    }
    // This walk repeats the tested one over the same cells, and its visit answers true each time
    // so that it runs to the end.
    ForEachToken(grid, block, range, rowTiles, columnTiles, [&grid](int row, int col, const std::string& token) {
        grid.SendMessageToParent(row, col, NotifyBeginEdit);
        grid.SetItemText(row, col, token, true, false);
        grid.SetModified(true, row, col);
        grid.SendMessageToParent(row, col, NotifyEndEdit);
        // Clears the selected bit and keeps the other state bits. The walk goes by the range taken
        // at the start, so deselecting cells on the way does not move the tiles.
        grid.SetItemState(row, col, grid.GetItemState(row, col) & ~std::uint32_t{CellSelected});
        return true;
    });
    grid.NotifyChanged();
    return true;
}

void DeleteSelection(GridModel& grid) {
    for (const CCellID cell : grid.GetSelectedCells()) {
        // Read-only cells are passed over and the rest are still emptied, whereas a paste is
        // refused as a whole.
        if (!grid.IsCellEditable(cell)) {
            continue;
        }
        grid.SendMessageToParent(cell.row, cell.col, NotifyBeginEdit);
        grid.SetItemText(cell.row, cell.col, "", true, false);
        grid.SetModified(true, cell.row, cell.col);
        grid.SendMessageToParent(cell.row, cell.col, NotifyEndEdit);
        grid.NotifyCellChanged(cell.row, cell.col);
    }
}

} // namespace ui
