#pragma once
// The print preview of a document: its pages as the printer will get them, with the preview bar's seven
// commands (print, previous and next page, zoom in and out, one or two pages, close). Closing goes through
// ClosePreview, which a view may take over.

#include "platform/ui/StandardCommandIds.h"

#include <QDialog>
#include <array>
#include <functional>

class QPrinter;
class QPrintPreviewWidget;
class QPushButton;

namespace ui {

class CPreviewViewEx : public QDialog {
    Q_OBJECT
public:
    // The preview bar's commands.
    enum Command : std::uint32_t {
        Close = StandardCommandId::PreviewClose,
        OnePage = StandardCommandId::PreviewOnePage,
        NextPage = StandardCommandId::PreviewNextPage,
        PreviousPage = StandardCommandId::PreviewPreviousPage,
        Print = StandardCommandId::PreviewPrint,
        ZoomIn = StandardCommandId::PreviewZoomIn,
        ZoomOut = StandardCommandId::PreviewZoomOut,
    };

    // Draws the document's pages on the printer, as printing does.
    using PagePainter = std::function<void(QPrinter&)>;
    // Prints the document for real; the preview closes afterwards.
    using PrintCommand = std::function<void()>;

    CPreviewViewEx(QPrinter& printer, PagePainter paint, PrintCommand print, QWidget* parent = nullptr);

    virtual void ClosePreview();
    void RunCommand(std::uint32_t command);

    QPrintPreviewWidget* GetPreview() const { return preview_; }
    // Null for an id that is not one of the bar's.
    QPushButton* GetButton(std::uint32_t command) const;

private:
    void UpdateButtons();

    QPrintPreviewWidget* preview_;
    // By command, from Close on.
    std::array<QPushButton*, ZoomOut - Close + 1> buttons_{};
    PrintCommand print_;
    bool twoPages_ = false;
};

} // namespace ui
