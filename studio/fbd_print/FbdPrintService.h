#pragma once
// What printing a diagram needs of the IDE's print service: whether the printing library is there, how many
// sheets across and down a picture takes on a printer, one sheet drawn, and the margins of the file printed.

#include "studio/shell/services/CVLPrint.h"

class QPaintDevice;
class QPainter;
class QPicture;

namespace studio {

class FbdPrintService {
public:
    virtual ~FbdPrintService() = default;

    virtual bool IsAvailable() const = 0;
    // (0, 0) without the library or when the picture cannot be laid out.
    virtual PageCount CalcNumPages(const QPaintDevice& printer, const QPicture& picture) = 0;
    // The sheet (from 0, row by row) on the target, measured against the printer.
    virtual void ViewPrintPage(QPainter& target, const QPaintDevice& printer, const QPicture& picture, int page) = 0;
    // In 0.1 mm.
    virtual void SetMargins(int left, int top, int right, int bottom) = 0;
};

// The main frame's print service; none stands for a printing library that is not there.
class ShellPrintService final : public FbdPrintService {
public:
    explicit ShellPrintService(CVLPrint* print) : print_(print) {}

    bool IsAvailable() const override { return print_ != nullptr; }
    PageCount CalcNumPages(const QPaintDevice& printer, const QPicture& picture) override;
    void ViewPrintPage(QPainter& target, const QPaintDevice& printer, const QPicture& picture, int page) override;
    void SetMargins(int left, int top, int right, int bottom) override;

private:
    CVLPrint* print_;
};

} // namespace studio
