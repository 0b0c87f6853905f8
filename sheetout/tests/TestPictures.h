#pragma once
// Images for the printing tests: a black picture of a given size, and a PDF printer on A4 at 600 dpi whose whole
// sheet is printable (4960 x 7016 pixels in portrait).

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <memory>

namespace sheetout {

inline QPicture BlackPicture(int width, int height) {
    QPicture picture;
    QPainter painter(&picture);
    painter.fillRect(QRect(0, 0, width, height), Qt::black);
    painter.end();
    picture.setBoundingRect(QRect(0, 0, width, height));
    return picture;
}

inline std::unique_ptr<QPrinter> PdfPrinter(const QString& path) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setResolution(600);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    return printer;
}

} // namespace sheetout
