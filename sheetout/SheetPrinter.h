#pragma once
// One print job: the pages are drawn one after another into a document on the printer. A failed page still
// ends the document; a document that could not be started is not ended.

#include "platform/com/HResult.h"

#include <functional>
#include <vector>

class QPainter;
class QPrinter;

namespace sheetout {

namespace sheet_printer {

// A result code of the printing exports. Nothing is started when there are no pages.
HRESULT PrintPages(QPrinter& printer, const char* documentName, const std::vector<int>& pages,
                   const std::function<void(QPainter&, int page)>& drawPage);

// Every page of a grid so many pages across and down, row by row.
std::vector<int> AllPages(int pagesAcross, int pagesDown);

} // namespace sheet_printer

} // namespace sheetout
