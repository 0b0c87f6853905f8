// The grid with 100,000 rows of 8 columns below a heading row: filling the model, a repaint of a 1000 × 700 window
// after a page scroll, a sort by one column of mixed texts, and Ctrl+End from the first cell.
#include "platform/ui/grid/CGridCtrl.h"
#include "platform/ui/grid/GridKeyboard.h"
#include "platform/ui/grid/GridModel.h"
#include "platform/ui/grid/QtGridTextMetrics.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace ui;

constexpr int Rows = 100000;
constexpr int Columns = 8;

// Texts of the kinds a dictionary holds: names, types, numbers, comments; scattered so that sorts have work.
std::string CellText(int row, int col) {
    const int scattered = static_cast<int>((static_cast<long long>(row) * 7919 + col * 104729) % Rows);
    switch (col) {
    case 1:
        return "Переменная_" + std::to_string(scattered);
    case 2:
        return scattered % 3 == 0 ? "Вещ32" : scattered % 3 == 1 ? "Цел16" : "Лог";
    case 3:
        return std::to_string(scattered % 5000);
    default:
        return "value " + std::to_string(scattered) + " of column " + std::to_string(col);
    }
}

// The texts are made once, so that filling measures the grid and not the making of texts.
const std::vector<std::string>& Texts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> all;
        all.reserve(static_cast<std::size_t>(Rows) * Columns);
        for (int row = 1; row <= Rows; ++row)
            for (int col = 0; col < Columns; ++col)
                all.push_back(CellText(row, col));
        return all;
    }();
    return texts;
}

void Fill(GridModel& grid) {
    const std::vector<std::string>& texts = Texts();
    grid.SetColumnCount(Columns);
    grid.SetRowCount(Rows + 1);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    std::size_t next = 0;
    for (int row = 1; row <= Rows; ++row)
        for (int col = 0; col < Columns; ++col)
            grid.SetItemText(row, col, texts[next++]);
}

void FillModel(benchmark::State& state) {
    Texts();
    for (auto _ : state) {
        GridModel grid(&QtGridTextMetrics::Shared());
        Fill(grid);
        benchmark::DoNotOptimize(grid.GetItemText(Rows, Columns - 1));
        state.PauseTiming();
        grid.DeleteAllItems();
        state.ResumeTiming();
    }
}
BENCHMARK(FillModel)->Unit(benchmark::kMillisecond);

void RepaintAfterScroll(benchmark::State& state) {
    CGridCtrl grid;
    grid.SetRedraw(false);
    Fill(grid.Model());
    grid.SetRedraw(true, true);
    grid.resize(1000, 700);
    grid.Model().SetFocusCell({2, 2});
    QImage image(grid.viewport()->size(), QImage::Format_RGB32);
    bool down = true;
    for (auto _ : state) {
        grid.Geometry().OnScroll(SB_VERT, down ? SB_PAGEDOWN : SB_PAGEUP);
        down = !down;
        QPainter painter(&image);
        grid.viewport()->render(&painter);
    }
}
BENCHMARK(RepaintAfterScroll)->Unit(benchmark::kMillisecond);

// Sorting column 1 (names with a long common start) or column 3 (numbers); before each sort the rows are put back
// in the order of column 5, which neither follows.
void Sort(benchmark::State& state) {
    GridModel grid(&QtGridTextMetrics::Shared());
    Fill(grid);
    grid.SetNumericSortColumn(3);
    const int col = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        grid.SortTextItems(5, true);
        state.ResumeTiming();
        benchmark::DoNotOptimize(grid.SortTextItems(col, true));
    }
}
BENCHMARK(Sort)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

void CtrlEnd(benchmark::State& state) {
    GridModel grid(&QtGridTextMetrics::Shared());
    Fill(grid);
    GridGeometry geometry(grid);
    geometry.SetWindowSize(1000, 700);
    geometry.UpdateScrollBars();
    GridKeyboard keyboard(grid, geometry);
    for (auto _ : state) {
        grid.SetFocusCell({1, 1});
        keyboard.OnKeyDown(VK_HOME, {false, true});
        keyboard.OnKeyDown(VK_END, {false, true});
    }
}
BENCHMARK(CtrlEnd)->Unit(benchmark::kMicrosecond);

} // namespace
