#pragma once
// How a view prints its document: drawn into a metafile, cut into pages by the printing object, and every
// page of the range printed row by row into one print job.

#include <QString>

class CVLPrint;
class QPicture;
class QPrinter;

struct PrintRange {
    int first = 1; // 1-based, inclusive; 0 for the last page of the document
    int last = 0;
};

// The number of pages printed; 0 when the metafile does not fit the printer's sheet or the job failed.
int PrintMetafile(CVLPrint& print, QPrinter& printer, const QPicture& metafile, const QString& documentName,
                  PrintRange range = {});
