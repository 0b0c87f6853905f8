#pragma once
// The grid of printer pages over a scheme: how large one printed page is in scheme units, from the printer's
// resolution and paper, the margins of the printed file and the resolution of the device drawn on. The view draws
// the page borders with it, the print painters learn on which page a contact lies, and the printing of diagrams
// and texts writes the page label of each page. One grid serves the whole program.

#include "studio/fbd_paint/FbdPageSource.h"
#include "studio/fbd_paint/FbdPainter.h"
#include "studio/shell/services/PageSetupValues.h"

#include <span>
#include <string>
#include <vector>

namespace studio {

class CFBDElement;

class CFbdPageMarginMarker {
public:
    struct Segment {
        FbdPoint from;
        FbdPoint to;

        bool operator==(const Segment&) const = default;
    };

    static constexpr int32_t DefaultExtentWidth = 6000;
    static constexpr int32_t DefaultExtentHeight = 12000;

    // The one grid, made at the first call; every call takes the first page number from the source.
    static CFbdPageMarginMarker& GetInstance(const FbdPageSource& source);
    virtual ~CFbdPageMarginMarker() = default;

    // The file the view being drawn or printed shows.
    void SetViewFile(std::string fileName) { viewFile_ = std::move(fileName); }
    // Applies the file's margins, orientation and paper to the printer; a file outside the project changes
    // nothing. With recreate the printer is asked again for its resolution.
    void LoadPrintSettings(bool recreate);
    // The device drawn on, with its resolution in dots per inch.
    void SetDC(FbdPainter& painter, FbdSize dpi);
    void SetBorderColor(int32_t color) { borderColor_ = color; }
    void SetPageNumber(int32_t number) { pageNumber_ = number; }
    void SetPageCount(int32_t count) { pageCount_ = count; }

    void SetDefaultExtent();
    // The area the scheme's elements cover, from the scheme's origin; none for a view of no scheme.
    void SetExtentFromElements(std::span<const CFBDElement* const> elements);
    FbdSize GetExtent() const { return {extentWidth_, extentHeight_}; }

    // Margins in tenths of a millimetre to printer dots, rounded to tens of dots.
    static int32_t MarginToPixels(int32_t dpi, int32_t margin);
    // One page in scheme units; nothing without a printer.
    FbdSize GetPageSize();
    void BuildGrid();
    const std::vector<Segment>& GetBorderLines() const { return borderLines_; }
    // Row by row, page 1 first.
    const std::vector<FbdRect>& GetPageRects();

    // The dashed borders, while page marking is on.
    void DrawPageBorders();
    // The label of the current page into the page's rectangle, in the numbering the print settings ask for.
    void DrawPageNumbers(const FbdRect& page);
    std::string GetLabelText() const;
    FbdRect GetLabelRect(const FbdRect& page, const std::string& keptText) const;

    double GetRatioX() const { return ratioX_; }
    double GetRatioY() const { return ratioY_; }

private:
    CFbdPageMarginMarker() = default;

    bool IsLandscape() const { return printer_.orientation == 2; }
    const PrintSettings& Settings() const { return source_->GetPrintSettings(); }

    bool constructed_ = false;
    const FbdPageSource* source_ = nullptr;
    std::string viewFile_;
    double ratioX_ = 1;
    double ratioY_ = 1;
    FbdPainter* painter_ = nullptr;
    FbdSize dpi_;
    int32_t margins_[4] = {100, 100, 100, 100};
    int32_t extentWidth_ = DefaultExtentWidth;
    int32_t extentHeight_ = DefaultExtentHeight;
    int32_t pageNumber_ = 0;
    int32_t pageCount_ = 0;
    std::vector<Segment> borderLines_;
    int32_t borderColor_ = 0;
    std::vector<FbdRect> pageRects_;
    int32_t pageWidth_ = 0;
    int32_t pageHeight_ = 0;
    // The printer: its resolution (none without a printer), orientation and paper.
    FbdSize printerDpi_;
    bool hasPrinter_ = false;
    PrinterSetup printer_;
    int32_t firstPageNumber_ = 1;
};

} // namespace studio
