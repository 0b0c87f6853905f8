#include "platform/ui/ColumnCaptionFit.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace ui {
namespace {

// A column narrower than its caption is widened to show it whole; a wider one, one that sizes itself and a hidden
// one are left as they are.
TEST(ColumnCaptionFitTest, AColumnNarrowerThanItsCaptionIsWidenedToIt) {
    QTreeWidget list;
    list.setHeaderLabels({QStringLiteral("Название"), QStringLiteral("Количество функций"), QStringLiteral("Описание"),
                          QStringLiteral("Количество функций"), QStringLiteral("Количество функций")});
    QHeaderView& header = *list.header();
    header.setStretchLastSection(false);
    const int widths[] = {200, 100, 300, 40, 40};
    for (int column = 0; column < 5; ++column) {
        list.setColumnWidth(column, widths[column]);
    }
    header.setSectionResizeMode(3, QHeaderView::Fixed);
    header.hideSection(4);
    const int caption = header.sectionSizeHint(1);
    ASSERT_GT(caption, 100) << "the caption must be wider than its column for the case to mean anything";

    FitColumnsToCaptions(header);

    EXPECT_EQ(header.sectionSize(0), 200);
    EXPECT_EQ(header.sectionSize(1), caption);
    EXPECT_EQ(header.sectionSize(2), 300);
    EXPECT_EQ(header.sectionSize(3), 40);
    EXPECT_TRUE(header.isSectionHidden(4));
}

} // namespace
} // namespace ui
