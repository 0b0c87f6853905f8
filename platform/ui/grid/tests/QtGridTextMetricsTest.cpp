/*
 * Compares the grid's text measurements with those Qt gives for the same converted font, and
 * checks that a font turned into a QFont and back comes out equal.
 */
#include "platform/ui/grid/QtGridTextMetrics.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

namespace ui {

namespace {

TEST(QtGridTextMetrics, MeasuresCyrillicTextsInTheGivenFont) {
    const QtGridTextMetrics metrics;
    GridFont font;
    font.face = "DejaVu Sans";
    font.height = -12;
    // The expected sizes are asked of Qt at run time, so they hold even where another face is
    // substituted.
    const QFontMetrics qt(QtGridTextMetrics::ToQFont(font));
    const GridSize size = metrics.TextExtent(font, "Вещ32");
    EXPECT_EQ(size.cx, qt.horizontalAdvance(QString::fromUtf8("Вещ32")));
    EXPECT_EQ(size.cy, qt.height());
    EXPECT_GT(metrics.TextExtent(font, "ВВВВ").cx, metrics.TextExtent(font, "ВВ").cx);
    EXPECT_EQ(metrics.TextExtent(font, "").cx, 0);
}

TEST(QtGridTextMetrics, KeepsTheFontThroughTheRoundTrip) {
    GridFont font;
    font.face = "DejaVu Sans";
    font.height = -15;
    font.weight = 700;
    font.italic = true;
    const GridFont back = QtGridTextMetrics::FromQFont(QtGridTextMetrics::ToQFont(font));
    EXPECT_EQ(back, font);
}

} // namespace

} // namespace ui
