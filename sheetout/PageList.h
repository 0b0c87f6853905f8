#pragma once
// The print dialog's list of pages to print, typed as numbers and ranges separated by commas ("1, 3, 5 - 12").

#include <optional>
#include <string_view>
#include <vector>

namespace sheetout {

namespace page_list {

// The value of a text of decimal digits (spaces around allowed; an empty text is 0), or -1 for anything else.
int ParseNumber(std::string_view text);

// The pages (0-based, in the order listed, repeats kept) that a list names among the first `total` pages; pages
// beyond the total are skipped. No value for an invalid list: a part that is not a positive number, or a list
// that names no page.
std::optional<std::vector<int>> ParsePageList(std::string_view text, int total);

} // namespace page_list

} // namespace sheetout
