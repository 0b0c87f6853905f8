/*
 * Turns column captions with line breaks into the cells of a grouped table header. Neighbouring
 * columns whose captions begin with the same line get one wide cell for that line and separate
 * cells below it; other captions fill the full height.
 */
#include "curvesheet/HeaderBands.h"

#include <gtest/gtest.h>

namespace curvesheet {
namespace {

TEST(HeaderBandsTest, PlotterCaptionsShareTheirLeadingLines) {
    const std::vector<std::string> captions = {"ID\nсамописца",
                                               "Единица\nвремени\n(мс)",
                                               "Тип источника\nданных",
                                               "Дискретность\nтренда",
                                               "Оперативный тренд\nЁмкость",
                                               "Оперативный тренд\nКоличество\n точек",
                                               "Архивный тренд\nЁмкость",
                                               "Архивный тренд\nКоличество\nточек",
                                               "Архивный тренд\nПериод\nсохранения",
                                               "Архивный тренд\nСжатие",
                                               "Архивный тренд\nКоличество\nфайлов"};
    EXPECT_EQ(HeaderLineCount(captions), 3);
    // The numbers are first column, last column, first row, last row. Columns 4 and 5 share their
    // first line, which becomes {4, 5, 0, 0}, and the rest of each caption takes rows 1 to 2. The
    // order counts in the comparison: a group's own cells come before the cell that spans them.
    const std::vector<HeaderCell> expected = {
        {0, 0, 0, 2, "ID\nсамописца"},
        {1, 1, 0, 2, "Единица\nвремени\n(мс)"},
        {2, 2, 0, 2, "Тип источника\nданных"},
        {3, 3, 0, 2, "Дискретность\nтренда"},
        {4, 4, 1, 2, "Ёмкость"},
        {5, 5, 1, 2, "Количество\n точек"},
        {4, 5, 0, 0, "Оперативный тренд"},
        {6, 6, 1, 2, "Ёмкость"},
        {7, 7, 1, 2, "Количество\nточек"},
        {8, 8, 1, 2, "Период\nсохранения"},
        {9, 9, 1, 2, "Сжатие"},
        {10, 10, 1, 2, "Количество\nфайлов"},
        {6, 10, 0, 0, "Архивный тренд"},
    };
    EXPECT_EQ(HeaderBands(captions), expected);
}

TEST(HeaderBandsTest, SingleLinesAndNoColumns) {
    EXPECT_EQ(HeaderBands({}), std::vector<HeaderCell>{});
    // Equal captions of a single line stay two cells, as no line would be left to put under a
    // shared one.
    EXPECT_EQ(HeaderBands({"a", "a"}), (std::vector<HeaderCell>{{0, 0, 0, 0, "a"}, {1, 1, 0, 0, "a"}}));
}

} // namespace
} // namespace curvesheet
