#pragma once
// How the printed pages of a diagram are numbered: through a whole batch of files, or each file by itself, and
// how far a finished print moves the batch on.

#include "studio/shell/services/PrintSettings.h"

#include <string>

namespace studio {

// The number the label of page `page` (from 1) of the file shows. A file outside the print list is numbered by
// itself even when the batch is numbered through.
int PageLabelNumber(const PrintSettings& settings, const std::string& fileName, int page);

// After a print of `pages` pages: a real print within a batch of two or more files moves the batch on by them;
// anything else starts the next print afresh.
int PageOffsetAfterPrint(const PrintSettings& settings, bool preview, int pages);

// The file is one of the print list's, ignoring case.
bool IsInPrintList(const PrintSettings& settings, const std::string& fileName);

} // namespace studio
