#include "studio/shell/controls/CLineStyleComboBox.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace studio {

namespace {

// The pixel in the middle of a segment is painted, the one in a gap is not.
TEST(CLineStyleComboBox, DrawsPatternsBlackOrGrey) {
    QImage image(100, 16, QImage::Format_RGB32);
    const auto draw = [&](int pattern, bool enabled) {
        image.fill(Qt::white);
        QPainter painter(&image);
        CLineStyleComboBox::DrawItem(painter, image.rect(), pattern, enabled, false);
    };
    draw(1, true);
    EXPECT_EQ(image.pixelColor(10, 8), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(22, 8), QColor(Qt::white));
    draw(1, false);
    EXPECT_EQ(image.pixelColor(10, 8), QColor(128, 128, 128));
    draw(0, true);
    EXPECT_EQ(image.pixelColor(50, 8), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(50, 3), QColor(Qt::white));
    CLineStyleComboBox box;
    EXPECT_EQ(box.count(), 5);
}

} // namespace

} // namespace studio
