#pragma once
// The grid window: paints its model (headings, cells, grid lines, focus and selection), scrolls it by whole rows
// and columns, and turns keys, presses, moves and the wheel into calls on the model. The in-place editors come
// from an editor factory that the window asks for an editor when a cell is to be edited. The window's font is the
// grid's font; printing and the text file go through the grid printer and the text file's functions.

#include "platform/ui/grid/CGridDropTarget.h"
#include "platform/ui/grid/GridEditCommands.h"
#include "platform/ui/grid/GridGeometry.h"
#include "platform/ui/grid/GridKeyboard.h"
#include "platform/ui/grid/GridModel.h"
#include "platform/ui/grid/GridMouse.h"
#include "platform/ui/grid/GridPrinter.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QPrinter;

namespace ui {

class CGridCtrl;
class CTitleTip;

// Makes the editor for a cell over `rect` (viewport pixels), started by `character` (VK_LBUTTON: opened with the
// cell's text): a child widget of the grid's viewport that hands its text back through CGridCtrl::OnEndInPlaceEdit
// and ends when it loses the focus. None when the cell cannot be edited so.
using GridEditorFactory = std::function<QWidget*(CGridCtrl& grid, CCellID cell, const QRect& rect, unsigned character)>;

class CGridCtrl : public QAbstractScrollArea, private GridListener {
    Q_OBJECT

public:
    // A grid of its own model, or of one a derived grid gives it (measured with QtGridTextMetrics::Shared()).
    explicit CGridCtrl(QWidget* parent = nullptr, std::unique_ptr<GridModel> model = {});
    ~CGridCtrl() override;

    GridModel& Model() { return *model_; }
    const GridModel& Model() const { return *model_; }
    GridGeometry& Geometry() { return geometry_; }

    // The grid's own editors (an edit field, a list for combo cells) unless a derived grid brings others.
    void SetEditorFactory(GridEditorFactory factory) { editorFactory_ = std::move(factory); }
    // The names the editors, the paste and the drop refuse.
    void SetReservedNames(const ReservedNames& reserved);
    // Copy, cut, paste, delete and select all, for the command router.
    GridEditCommands& EditCommands() { return commands_; }
    // Starts editing a cell: quick type keys of the dictionaries, else the cell's editor.
    virtual void OnEditCell(int row, int col, GridPoint point, unsigned character);
    // Takes an editor's text back; `key` is the key that ended editing, 0 when the editor lost the focus.
    void OnEndInPlaceEdit(int row, int col, std::string_view text, unsigned key);
    void EndEditing();
    bool IsEditing() const { return !editor_.isNull(); }

    // Painting on or off, for filling many cells at once.
    void SetRedraw(bool allow, bool resetScrollBars = false);
    void Refresh();
    void EnsureVisible(int row, int col);
    // A cell's rectangle in viewport pixels; empty when it is scrolled away.
    QRect CellRect(int row, int col) const;
    void SetGridLines(int mode);

    // Printing: the program's print service lets the user pick the printer, or the caller has one ready. The
    // header band names the nearest window around the grid that has a title, and the program. False without a
    // print service, when cancelled or when printing failed.
    bool Print();
    bool Print(QPrinter& printer);
    // The pages as the print service's printer would get them; nothing without a print service.
    void PrintPreview();
    // Negative sizes keep the ones set before.
    void SetPrintMargins(int header, int footer, int left, int right, int top, int bottom, int gap);
    void GetPrintMargins(int& header, int& footer, int& left, int& right, int& top, int& bottom, int& gap) const;

    // The texts as a comma-separated file; loading replaces the whole grid. False, after a message, on failure.
    bool SaveToFile(const std::string& path) const;
    bool LoadFromFile(const std::string& path);

signals:
    // The notifications of the owner (GridNotifyCode) for a cell.
    void notify(int code, int row, int col);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool focusNextPrevChild(bool next) override;

private:
    void OnGridNotify(GridNotifyCode code, CCellID cell) override;
    void OnGridCellChanged(CCellID cell) override;
    void OnGridChanged() override;

    void SyncScrollBars();
    void OnScrollAction(int bar, int action);
    void Scroll(int bar, GridScrollCode code, int count = 1);
    void ApplyMouseResult(const GridMouseResult& result);
    void ApplyKeyResult(const GridKeyResult& result, bool tab, bool backward);
    void ApplySystemColours();
    void ApplyFont();
    QString TitleOfWindowAround() const;
    // The print job's name: the program's title, else the window's.
    QString DocumentName() const;
    GridPrinter MakePrinter();
    QWidget* OpenEditor(CCellID cell, const QRect& rect, unsigned character);
    void ShowTitleTip(GridPoint point);
    void PaintBackground(QPainter& painter, const QRect& clip, const GridRect& visible) const;
    void PaintCells(QPainter& painter, const QRect& clip) const;
    void PaintGridLines(QPainter& painter, const GridRect& visible) const;

    std::unique_ptr<GridModel> model_;
    GridGeometry geometry_;
    GridKeyboard keyboard_;
    GridMouse mouse_;
    const ReservedNames* reserved_ = &NoReservedNames();
    GridEditCommands commands_;
    CGridDropTarget dropTarget_;
    CTitleTip* titleTip_;
    GridEditorFactory editorFactory_;
    QPointer<QWidget> editor_;
    GridPrintMargins printMargins_;
    QBasicTimer autoScroll_;
    bool syncingScrollBars_ = false;
};

} // namespace ui
