/*
 * Works out how a scheme is divided into printed pages, and draws the page borders and page
 * numbers. One shared instance holds the file's page setup, the painter with its resolution, and
 * the scheme's extent; these stay as last set, so a caller must set what it needs before asking
 * for a grid. GetPageSize turns paper, margins and resolutions into a page size in scheme units
 * and stores the scale ratios. The grid, the page rectangles and the number labels all build on
 * those results.
 */
#include "studio/fbd_paint/CFbdPageMarginMarker.h"

#include "platform/win/AnsiCompare.h"
#include "studio/fbd_model/CFBDElement.h"
#include "studio/shell/services/PaperFormats.h"

#include <algorithm>

namespace studio {

namespace {

// Indexes margins_. GetInstance copies the print settings' margins across as a whole, so both
// arrays must keep this order.
enum Margin { LeftMargin, TopMargin, RightMargin, BottomMargin };

// Printer dots across a length of paper in millimetres.
int32_t PaperDots(int32_t millimetres, int32_t dpi) {
    return static_cast<int32_t>(static_cast<int64_t>(millimetres) * dpi * 10 / 254);
}

// Counts UTF-8 characters by skipping continuation bytes, whose top bits are 10. The word "из" has
// four bytes and counts as 2.
size_t CharacterCount(const std::string& text) {
    return static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xc0) != 0x80; }));
}

} // namespace

CFbdPageMarginMarker& CFbdPageMarginMarker::GetInstance(const FbdPageSource& source) {
    static CFbdPageMarginMarker instance;
    // The source is replaced on every call and only its address is kept, so it must outlive the
    // use of the instance. Margins and printer resolution are read on the first call only.
    instance.source_ = &source;
    if (!instance.constructed_) {
        // Until a file's settings are loaded, the margins of the last page setup.
        std::copy(std::begin(source.GetPrintSettings().margins), std::end(source.GetPrintSettings().margins),
                  instance.margins_);
        instance.hasPrinter_ = source.GetPrinterResolution(instance.printerDpi_);
        instance.constructed_ = true;
    }
    instance.firstPageNumber_ = source.GetPrintSettings().FirstPageNumber();
    return instance;
}

void CFbdPageMarginMarker::LoadPrintSettings(bool recreate) {
    // When the file has no page settings, the margins, orientation and paper already held stay in
    // force.
    FilePageSettings page;
    if (!source_->FindFilePage(viewFile_, page))
        return;
    margins_[LeftMargin] = page.left;
    margins_[TopMargin] = page.top;
    margins_[RightMargin] = page.right;
    margins_[BottomMargin] = page.bottom;
    printer_.orientation = static_cast<uint16_t>(page.orientation);
    printer_.paper = static_cast<uint16_t>(page.format);
    if (recreate)
        hasPrinter_ = source_->GetPrinterResolution(printerDpi_);
}

void CFbdPageMarginMarker::SetDC(FbdPainter& painter, FbdSize dpi) {
    painter_ = &painter;
    dpi_ = dpi;
}

void CFbdPageMarginMarker::SetDefaultExtent() {
    extentWidth_ = DefaultExtentWidth;
    extentHeight_ = DefaultExtentHeight;
}

// The extent is measured from the origin to the farthest right and bottom edges. An element at
// (100, 50) of 80 by 40 gives 180 by 90; an empty list gives 0 by 0 and so no pages. The pointers
// must not be null.
void CFbdPageMarginMarker::SetExtentFromElements(std::span<const CFBDElement* const> elements) {
    extentWidth_ = 0;
    extentHeight_ = 0;
    for (const CFBDElement* element : elements) {
        extentWidth_ = std::max(extentWidth_, element->GetX() + element->GetWidth());
        extentHeight_ = std::max(extentHeight_, element->GetY() + element->GetHeight());
    }
}

// Adding 1270, half the divisor, rounds to the nearest whole before the multiplication, so results
// are multiples of 10. For 600 dpi and margin 100: 61270 / 2540 = 24, giving 240. The product is
// formed in 64 bits to avoid overflow.
int32_t CFbdPageMarginMarker::MarginToPixels(int32_t dpi, int32_t margin) {
    return static_cast<int32_t>((static_cast<int64_t>(dpi) * margin + 1270) / 2540 * 10);
}

FbdSize CFbdPageMarginMarker::GetPageSize() {
    if (!hasPrinter_ || dpi_.width <= 0 || dpi_.height <= 0)
        return {0, 0};
    const FbdSize screen = source_->GetScreenResolution();
    ratioX_ = static_cast<double>(printerDpi_.width) / dpi_.width;
    ratioY_ = static_cast<double>(printerDpi_.height) / dpi_.height;
    // Drawing on the printer itself: its dots stand to the screen's as the page to the scheme.
    if (ratioX_ == 1 && screen.width > 0)
        ratioX_ = dpi_.width / screen.width;
    if (ratioY_ == 1 && screen.height > 0)
        ratioY_ = dpi_.height / screen.height;
    // The whole-number divisions above give 0 when the device has fewer dots per inch than the
    // screen, and the sizes below are divided by these ratios.
    if (ratioX_ <= 0 || ratioY_ <= 0)
        return {0, 0};

    const PaperFormat& paper = FindPaperFormat(printer_.paper);
    const int32_t paperWidth = IsLandscape() ? paper.heightMm : paper.widthMm;
    const int32_t paperHeight = IsLandscape() ? paper.widthMm : paper.heightMm;
    const int32_t printableWidth = PaperDots(paperWidth, printerDpi_.width) -
                                   MarginToPixels(printerDpi_.width, margins_[LeftMargin]) -
                                   MarginToPixels(printerDpi_.width, margins_[RightMargin]);
    const int32_t printableHeight = PaperDots(paperHeight, printerDpi_.height) -
                                    MarginToPixels(printerDpi_.height, margins_[TopMargin]) -
                                    MarginToPixels(printerDpi_.height, margins_[BottomMargin]);
    // Margins wider than the paper give 0, not a negative size. For paper 210 mm wide at 600 dpi,
    // margins of 100 on both sides and a painter at 96 dpi: 4960 - 240 - 240 = 4480 dots, divided
    // by 6.25 gives 716.
    pageWidth_ = std::max(0, static_cast<int32_t>(printableWidth / ratioX_));
    pageHeight_ = std::max(0, static_cast<int32_t>(printableHeight / ratioY_));
    return {pageWidth_, pageHeight_};
}

void CFbdPageMarginMarker::BuildGrid() {
    borderLines_.clear();
    const FbdSize page = GetPageSize();
    // A zero step would keep the loops below from ever ending.
    if (page.width == 0 || page.height == 0)
        return;
    // Lines start at 0 and stop before the extent: a page width of 716 and an extent of 1500 give
    // lines at 0, 716 and 1432.
    for (int32_t x = 0; x < extentWidth_; x += page.width)
        borderLines_.push_back({{x, 0}, {x, extentHeight_}});
    for (int32_t y = 0; y < extentHeight_; y += page.height)
        borderLines_.push_back({{0, y}, {extentWidth_, y}});
}

const std::vector<FbdRect>& CFbdPageMarginMarker::GetPageRects() {
    pageRects_.clear();
    const FbdSize page = GetPageSize();
    if (page.width == 0 || page.height == 0)
        return pageRects_;
    // Rows go from top to bottom and pages within a row from left to right.
    // CFbdCrossPageConnVisitor takes a page's number from its place in this list, so the order
    // decides the numbers printed on jump markers. The last pages may reach past the extent.
    for (int32_t y = 0; y < extentHeight_; y += page.height) {
        for (int32_t x = 0; x < extentWidth_; x += page.width)
            pageRects_.push_back({x, y, x + page.width, y + page.height});
    }
    // The list is a member that the next call clears and refills, so a caller that needs it longer
    // must copy it.
    return pageRects_;
}

void CFbdPageMarginMarker::DrawPageBorders() {
    if (!source_->IsPageMarking() || painter_ == nullptr)
        return;
    BuildGrid();
    painter_->Save();
    painter_->SetPen({FbdPenStyle::Dash, 0, borderColor_});
    for (const Segment& line : borderLines_) {
        const FbdPoint points[] = {line.from, line.to};
        painter_->Polyline(points);
    }
    painter_->Restore();
}

std::string CFbdPageMarginMarker::GetLabelText() const {
    const PrintSettings& settings = Settings();
    const int32_t n = pageNumber_;
    // The page's place within its file, from 1: page 7 in a file that starts at 5 is 3.
    const int32_t inFile = n - firstPageNumber_ + 1;
    const int mode = settings.numberingMode;
    if (mode != PrintSettings::Through && mode != PrintSettings::PerFile)
        return {};
    // An empty result makes DrawPageNumbers draw nothing. The first two formats give text only in
    // Through mode, such as "-7-" or "7 из 12".
    switch (settings.numberFormat) {
    case PrintSettings::PageOnly:
        return mode == PrintSettings::Through ? "-" + std::to_string(n) + "-" : std::string();
    case PrintSettings::PageOfTotal:
        return mode == PrintSettings::Through ? std::to_string(n) + " из " + std::to_string(pageCount_) : std::string();
    case PrintSettings::SectionAndPage: {
        const std::string active = source_->GetActiveFileName();
        const auto& list = settings.printList;
        const auto found = std::find_if(list.begin(), list.end(),
                                        [&](const std::string& file) { return win::EqualNoCase(file, active); });
        // A file that is not in the print list counts as the first. With first page number 5, the
        // third file in the list and page 7, the label is "7-3".
        const int32_t position = found == list.end() ? 0 : static_cast<int32_t>(found - list.begin());
        return std::to_string(firstPageNumber_ + position) + "-" + std::to_string(inFile);
    }
    case PrintSettings::FileAndPage:
        return source_->GetActiveFileName() + "(" + std::to_string(inFile) + " из " + std::to_string(pageCount_) + ")";
    default:
        return {};
    }
}

FbdRect CFbdPageMarginMarker::GetLabelRect(const FbdRect& page, const std::string& keptText) const {
    const double l = page.left;
    const double t = page.top;
    const double r = page.right;
    const double b = page.bottom;
    // Bands are 30 scheme units deep, scaled by the ratios that GetPageSize stored, so that has to
    // run before this method.
    const double band = 30 * ratioX_;
    const double bandHeight = 30 * ratioY_;
    const auto rect = [](double left, double top, double right, double bottom) {
        return FbdRect{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
                       static_cast<int32_t>(bottom)};
    };
    const FbdRect bottomBand = rect(l, b - bandHeight, r, b);
    switch (Settings().numberPosition) {
    case 0:
        return rect(l, t, l + band, b);
    case 1:
        return rect(r - band, t, r, b);
    case 2:
        return rect(l, t, r, t + bandHeight);
    case 3:
        return bottomBand;
    case 4: {
        if (!IsLandscape())
            return bottomBand;
        // A kept text widens the strip with its length: 12 characters at a ratio of 6 reach 20 +
        // (36 + 30) * 6 = 416, against 200 without one.
        const double right =
            keptText.empty() ? 20 + band : 20 + (3.0 * static_cast<double>(CharacterCount(keptText)) + 30) * ratioX_;
        return rect(20, t + (b - t) / 2, right, b);
    }
    case 5:
        return IsLandscape() ? bottomBand : rect(20, 0, r + band, b);
    default:
        return {};
    }
}

void CFbdPageMarginMarker::DrawPageNumbers(const FbdRect& page) {
    // Called for the ratios it refreshes through GetPageSize; the label rectangle and the font
    // height below depend on them.
    BuildGrid();
    FilePageSettings file;
    if (painter_ == nullptr || !source_->FindFilePage(viewFile_, file))
        return;
    // The position indexes formats, which has six entries, so other values must be turned away
    // here.
    const int position = Settings().numberPosition;
    if (position < 0 || position > 5)
        return;
    const bool landscape = IsLandscape();
    // Labels in upright strips are turned by 900, a quarter turn in the tenths of a degree that
    // Windows fonts use. Positions 4 and 5 depend on the orientation, and GetLabelRect and formats
    // make the same distinction, so the three must change together.
    const bool turned = position == 0 || position == 1 || (position == 4 && landscape) || (position == 5 && !landscape);
    using namespace FbdTextFormat;
    const uint32_t formats[] = {SingleLine | VCenter,
                                SingleLine | VCenter,
                                Center,
                                Center,
                                landscape ? Center | SingleLine | NoClip : Center,
                                landscape ? Center : SingleLine | VCenter};

    const std::string text = GetLabelText();
    if (text.empty())
        return;
    // Only the format with the file name passes its text on, as its length varies with the name.
    const std::string keptText = Settings().numberFormat == PrintSettings::FileAndPage ? text : "";
    FbdDrawFont font;
    font.face = "Arial Cyr";
    font.height = static_cast<int32_t>(ratioY_ * 10);
    font.weight = 400;
    font.escapement = turned ? 900 : 0;
    painter_->Save();
    painter_->SetFont(font);
    painter_->SetTextColor(0);
    painter_->DrawText(text, GetLabelRect(page, keptText), formats[position]);
    painter_->Restore();
}

} // namespace studio
