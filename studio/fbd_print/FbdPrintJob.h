#pragma once
// One print or preview of a diagram, in the order the window framework drives it: prepare, each page of the
// range, end. Preparing paints the picture (the selection only when the user chose it for a real print; a
// preview always shows the whole scheme) and asks the print service how many sheets across and down it takes;
// each page gets its label and its part of the picture; the end moves the batch's page offset on and puts the
// page marking back. Every step draws on whatever device it is given, so a test prints without a printer.

#include "studio/fbd_print/FbdSchemePicture.h"

#include <QPicture>
#include <QRect>
#include <string>

class QPaintDevice;
class QPainter;

namespace studio {

class FbdPrintService;

class FbdPrintJob {
public:
    enum class Kind { Print, Direct, Preview };

    FbdPrintJob(const CFBDEditorDoc& document, std::string fileName, FbdPrintProject& project, FbdPrintService& service,
                FbdPictureOptions options = {});

    // False when the printing library is not there: nothing is printed.
    bool Prepare(Kind kind, const QPaintDevice& printer, bool selectionChosen);
    // Across × down sheets of the picture; 0 when it cannot be printed.
    int GetMaxPage() const { return maxPage_; }
    // Page `page` (from 1) into the painter, in the printer's pixels; `sheet` is the page's drawing rectangle.
    // Nothing without the printing library or for a file outside the project.
    void PrintPage(QPainter& painter, const QPaintDevice& printer, int page, const QRect& sheet);
    void EndPrinting();

    // The sheets the whole scheme takes on the printer, for the count of a batch.
    static int CountPages(const FbdSchemePicture& scheme, FbdPrintService& service, const QPaintDevice& printer);

private:
    // The print service takes the margins the project keeps for the file; false for a file outside the project.
    bool TakeFileMargins();

    FbdSchemePicture scheme_;
    std::string fileName_;
    FbdPrintProject& project_;
    FbdPrintService& service_;
    Kind kind_ = Kind::Print;
    bool savedMarking_ = false;
    QPicture picture_;
    int maxPage_ = 0;
};

} // namespace studio
