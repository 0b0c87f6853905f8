// The pictogram set: every drawing is a valid SVG that the icon engine paints, visibly on a light and on a dark
// panel at both sizes the programs use, and the themed lookup falls back to our drawing.

#include "platform/ui/Pictograms.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <gtest/gtest.h>

namespace ui {

namespace {

int Luminance(QRgb colour) {
    return (qRed(colour) * 299 + qGreen(colour) * 587 + qBlue(colour) * 114) / 1000;
}

// The picture laid over a panel of the given colour; the pixels that stand out from the panel.
int VisiblePixels(const QIcon& icon, int size, QColor ground) {
    QImage panel(size, size, QImage::Format_ARGB32);
    panel.fill(ground);
    QPainter painter(&panel);
    icon.paint(&painter, panel.rect());
    painter.end();
    int visible = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            visible += std::abs(Luminance(panel.pixel(x, y)) - Luminance(ground.rgb())) > 60 ? 1 : 0;
        }
    }
    return visible;
}

struct Ground {
    const char* name;
    QColor colour;
    int size;
};

TEST(Pictograms, EveryDrawingParsesAndShowsOnLightAndDarkPanels) {
    const Ground grounds[] = {
        {"light, 16 px", QColor(255, 255, 255), 16},
        {"dark, 16 px", QColor(43, 43, 43), 16},
        {"light, 24 px", QColor(240, 240, 240), 24},
        {"dark, 24 px", QColor(30, 30, 30), 24},
    };
    const QStringList names = PictogramNames();
    ASSERT_GT(names.size(), 100);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        QSvgRenderer renderer(QStringLiteral(":/pictograms/%1.svg").arg(name));
        ASSERT_TRUE(renderer.isValid());
        EXPECT_EQ(renderer.viewBox(), QRect(0, 0, 24, 24));
        const QIcon icon = Pictogram(name);
        ASSERT_FALSE(icon.isNull());
        for (const Ground& ground : grounds) {
            SCOPED_TRACE(ground.name);
            // A tenth of the square at least: a drawing that lost its shapes, or one the ground swallows, fails.
            EXPECT_GE(VisiblePixels(icon, ground.size, ground.colour), ground.size * ground.size / 10);
        }
    }
}

TEST(Pictograms, LookupByName) {
    struct Case {
        const char* name;
        bool held;
    };
    const Case cases[] = {{"find", true}, {"run", true}, {"", false}, {"no-such-drawing", false}, {"../find", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HasPictogram(c.name), c.held);
        EXPECT_EQ(Pictogram(c.name).isNull(), !c.held);
    }
}

TEST(Pictograms, ThemeWithoutTheNameFallsBackToOurDrawing) {
    const QIcon themed = ThemedPictogram(QStringLiteral("velmor-no-such-theme-icon"), QStringLiteral("find"));
    ASSERT_FALSE(themed.isNull());
    EXPECT_EQ(themed.pixmap(24).toImage(), Pictogram(QStringLiteral("find")).pixmap(24).toImage());
}

} // namespace

} // namespace ui
