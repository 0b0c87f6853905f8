#pragma once
// The library's string table: the texts of the result codes (1 to 8) and of the print dialog (9 to 11).

#include <string_view>

namespace sheetout {

namespace sheetout_strings {

inline constexpr int kNoPrinterInstalled = 9;
inline constexpr int kErrorCaption = 10;
inline constexpr int kInvalidPageRange = 11;

// The text of a string id; empty for an id outside the table.
std::string_view Load(int id);

} // namespace sheetout_strings

} // namespace sheetout
