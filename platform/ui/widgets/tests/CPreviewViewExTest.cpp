/*
 * Drives a print preview through its bar's buttons and checks the pages, the button states and the
 * closing. PaintTwoPages supplies the document and a counter stands in for the print command. The
 * steps build on one another, with printing last because it closes the preview.
 */
#include "platform/ui/widgets/CPreviewViewEx.h"

#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace ui {

namespace {

// A preview whose closing the test sees.
class CountingPreview : public CPreviewViewEx {
public:
    using CPreviewViewEx::CPreviewViewEx;
    // Counts the call and still lets the base class close, so the test can check both the count
    // and the hidden window.
    void ClosePreview() override {
        ++closed;
        CPreviewViewEx::ClosePreview();
    }
    int closed = 0;
};

// A document of two pages, each with its number.
void PaintTwoPages(QPrinter& printer) {
    QPainter painter(&printer);
    painter.drawText(100, 100, QStringLiteral("1"));
    printer.newPage();
    painter.drawText(100, 100, QStringLiteral("2"));
}

TEST(CPreviewViewEx, ShowsThePrintedPagesAndRunsTheBarsCommands) {
    const QTemporaryDir folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("preview.pdf")));
    int printed = 0;
    CountingPreview preview(printer, PaintTwoPages, [&] { ++printed; });
    preview.show();
    QPrintPreviewWidget* pages = preview.GetPreview();
    // Two pages let a single click go from the first page to the last, where NextPage must be
    // disabled.
    ASSERT_EQ(pages->pageCount(), 2);
    EXPECT_EQ(pages->currentPage(), 1);
    EXPECT_FALSE(preview.GetButton(CPreviewViewEx::PreviousPage)->isEnabled());
    // A command that has no button on the bar gives null.
    EXPECT_EQ(preview.GetButton(StandardCommandId::RecentFileFirst), nullptr);
    QTest::mouseClick(preview.GetButton(CPreviewViewEx::NextPage), Qt::LeftButton);
    EXPECT_EQ(pages->currentPage(), 2);
    EXPECT_FALSE(preview.GetButton(CPreviewViewEx::NextPage)->isEnabled());
    // The text names the view that a click would bring, so it changes along with viewMode.
    EXPECT_EQ(preview.GetButton(CPreviewViewEx::OnePage)->text(), "Две страницы");
    QTest::mouseClick(preview.GetButton(CPreviewViewEx::OnePage), Qt::LeftButton);
    EXPECT_EQ(pages->viewMode(), QPrintPreviewWidget::FacingPagesView);
    EXPECT_EQ(preview.GetButton(CPreviewViewEx::OnePage)->text(), " Одна страница");
    const qreal zoom = pages->zoomFactor();
    QTest::mouseClick(preview.GetButton(CPreviewViewEx::ZoomIn), Qt::LeftButton);
    EXPECT_GT(pages->zoomFactor(), zoom);

    QTest::mouseClick(preview.GetButton(CPreviewViewEx::Print), Qt::LeftButton);
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(preview.closed, 1);
    EXPECT_FALSE(preview.isVisible());
}

} // namespace

} // namespace ui
