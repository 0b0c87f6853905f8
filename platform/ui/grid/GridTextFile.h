#pragma once
// The grid's texts as a comma-separated file: one line per row, the headings of row 0 first. A field holding a
// comma, a double quote or a line break is written between double quotes, its quotes doubled, so that every text
// reads back as it was; a file of plain fields, as older grids wrote them, reads as before. On disk the file is
// Windows-1251 with CR LF line ends; a grid holding a character that code page lacks is written as UTF-8 behind a
// byte order mark instead, which reading recognises, so that no character turns into a question mark.

#include <string>
#include <string_view>
#include <vector>

namespace ui {

using GridTextRows = std::vector<std::vector<std::string>>;

// The bytes of the file for rows of UTF-8 texts.
std::string FormatGridText(const GridTextRows& rows);

// The rows of UTF-8 texts in the bytes of a file. A line ends at CR LF or LF; an empty line is one empty field; a
// last line without a line end is read whole.
GridTextRows ParseGridText(std::string_view fileBytes);

class GridModel;

// Writes every row of the grid, the fixed ones as the others; false, after a message, when the file cannot be
// written.
bool SaveToFile(const GridModel& grid, const std::string& path);
// Replaces the whole grid by the file: its first line gives the columns and their headings, every other line a row;
// fields beyond the columns are dropped. False, after a message, when the file cannot be read; the grid is then
// left as it was.
bool LoadFromFile(GridModel& grid, const std::string& path);

} // namespace ui
