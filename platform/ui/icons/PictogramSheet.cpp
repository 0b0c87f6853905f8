// Writes a contact sheet of every pictogram: one row each, at 16 and 24 px on a light and on a dark panel.
// Usage: pictogramsheet OUT.png

#include "platform/ui/Pictograms.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pictogramsheet OUT.png\n");
        return 2;
    }
    // Must exist before the first icon or text is painted, since Qt's pixmaps and fonts depend on
    // it.
    QGuiApplication application(argc, argv);
    const QStringList names = ui::PictogramNames();
    constexpr int Columns = 4;
    constexpr int CellWidth = 300;
    constexpr int RowHeight = 30;
    // Rounds up, so 101 names take 26 rows rather than 25 and the last one keeps its place.
    const int rows = static_cast<int>((names.size() + Columns - 1) / Columns);
    QImage sheet(Columns * CellWidth, rows * RowHeight, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int i = 0; i < names.size(); ++i) {
        const QIcon icon = ui::Pictogram(names[i]);
        // Names run down a column before the next begins: with 26 rows, index 30 lands in column
        // 1, row 4. With no names the loop is skipped, so rows is never a zero divisor.
        const int x = (i / rows) * CellWidth;
        const int y = (i % rows) * RowHeight;
        // Only the right-hand pair needs a ground; the white sheet is the light one.
        painter.fillRect(x + 64, y, 64, RowHeight, QColor(43, 43, 43));
        icon.paint(&painter, QRect(x + 4, y + 7, 16, 16));
        icon.paint(&painter, QRect(x + 28, y + 3, 24, 24));
        icon.paint(&painter, QRect(x + 68, y + 7, 16, 16));
        icon.paint(&painter, QRect(x + 92, y + 3, 24, 24));
        painter.setPen(Qt::black);
        painter.drawText(QRect(x + 134, y, CellWidth - 134, RowHeight), Qt::AlignVCenter, names[i]);
    }
    painter.end();
    if (!sheet.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
