#pragma once
// What the tests read back from a PDF file that Qt wrote.

#include <string>

namespace sheetout {

// The number of page objects ("/Type /Page", not the page tree "/Type /Pages").
int CountPdfPages(const std::string& path);

} // namespace sheetout
