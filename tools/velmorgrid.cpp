// Shows a grid filled as a variable dictionary is, to look at and to try by hand: velmorgrid [ROWS] (1000 unless
// given). The type column picks from a list; a heading click sorts; Ctrl+P prints, Ctrl+F2 shows the pages first.
#include "platform/ui/grid/CGridCellCombo.h"
#include "platform/ui/grid/CGridCtrl.h"
#include "sheetout/SheetOutGridPrinting.h"

#include <QApplication>
#include <QMainWindow>
#include <QShortcut>
#include <string>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("velmorgrid"));
    const int rows = argc > 1 ? std::max(0, std::atoi(argv[1])) : 1000;

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Переменные"));
    auto* grid = new ui::CGridCtrl(&window);
    ui::GridModel& model = grid->Model();
    model.Settings().sortOnClick = true;
    grid->SetRedraw(false);
    const char* headings[] = {"№", "Имя", "Тип", "Значение", "Размер", "Комментарий"};
    for (const char* heading : headings)
        model.InsertColumn(heading);
    model.SetFixedRowCount(1);
    model.SetFixedColumnCount(1);
    model.SetRowCount(rows + 1);
    const char* types[] = {"Вещ32", "Цел16", "Лог"};
    for (int row = 1; row <= rows; ++row) {
        model.SetItemText(row, 0, std::to_string(row));
        model.SetItemText(row, 1, "Переменная_" + std::to_string(row * 7919 % (rows + 1)));
        model.SetCellType(row, 2, [] { return std::make_unique<ui::CGridCellCombo>(); });
        auto* type = static_cast<ui::CGridCellCombo*>(model.GetCell(row, 2));
        type->SetOptions({types, types + 3});
        type->SetStyle(ui::CBS_DROPDOWNLIST);
        model.SetItemText(row, 2, types[row % 3]);
        model.SetItemText(row, 3, std::to_string(row % 50));
        model.SetItemText(row, 4, "0");
        model.SetItemText(row, 5, row % 4 == 0 ? "комментарий длиннее, чем помещается в колонку" : "");
    }
    for (int col = 0; col < model.GetColumnCount(); ++col)
        model.SetColumnWidth(col, col == 5 ? 200 : 100);
    model.SetModified(false);
    grid->SetRedraw(true, true);
    window.setCentralWidget(grid);
    // Ctrl+P prints on the printing library's printers, Ctrl+F2 shows the pages first.
    const sheetout::SystemPrinters printers;
    sheetout::SheetOutGridPrinting printing(printers);
    ui::SetGridPrintService(&printing);
    QObject::connect(new QShortcut(QKeySequence::Print, &window), &QShortcut::activated, grid,
                     [grid] { grid->Print(); });
    QObject::connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F2), &window), &QShortcut::activated, grid,
                     [grid] { grid->PrintPreview(); });
    window.resize(760, 480);
    window.show();
    return application.exec();
}
