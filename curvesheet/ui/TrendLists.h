#pragma once
// The plotter list of the main dialog and the pen list of the pen dialog: each row shows one plotter or pen,
// known by the ID in its first column, and every operation changes the model and the rows together.

#include "curvesheet/TrendDocument.h"

#include <QTreeWidget>
#include <array>
#include <string>
#include <vector>

class QAction;
class QMenu;

namespace curvesheet {

class TrendList : public QTreeWidget {
    Q_OBJECT
public:
    struct Column {
        const char* caption;
        int width;
    };

    TrendList(TrendDocument& document, const std::vector<Column>& columns, QWidget* parent);

    // Selected rows in ascending order.
    std::vector<int> SelectedRows() const;
    std::uint16_t RowId(int row) const;
    std::vector<std::uint16_t> SelectedIds() const;
    std::vector<std::string> RowTexts(int row) const;
    // The menu of the right button; nothing opens without a selection.
    QMenu& ContextMenu() { return *menu_; }
    // Adds the command's item to the context menu; its keys act while the list has the focus.
    QAction* AddContextCommand(std::uint32_t id);

protected:
    template <std::size_t N> void AppendRow(const std::array<std::string, N>& texts);
    template <std::size_t N> void SetRowTexts(int row, const std::array<std::string, N>& texts);
    void DeleteRows(const std::vector<int>& ascending);
    void contextMenuEvent(QContextMenuEvent* event) override;

    TrendDocument& document_;

private:
    int CaptionWidth(const std::vector<Column>& columns, int column) const;

    QMenu* menu_;
};

class CListPlotter : public TrendList {
    Q_OBJECT
public:
    CListPlotter(TrendDocument& document, QWidget* parent = nullptr);

    // One row per plotter of the model.
    void Fill();
    // Appends a plotter with the record (a zero ID gets the next one) and its row.
    void AddPlotter(PlotterParams params);
    // Applies the record's set fields to every selected plotter; false without a selection.
    bool ApplyToSelected(const PlotterParams& params);
    void DeleteSelected();

    QAction* editAction;
    QAction* deleteAction;
    QAction* pensAction;

private:
    void InsertRow(const PlotterParams& params);
};

class CListPen : public TrendList {
    Q_OBJECT
public:
    CListPen(TrendDocument& document, QWidget* parent = nullptr);

    // Shows the pens of that plotter (none when it does not exist).
    void Fill(std::uint16_t plotterId);
    std::uint16_t PlotterId() const { return plotterId_; }
    Plotter* CurrentPlotter() const;
    // Adds a pen with all its fields to the shown plotter (a zero ID gets the next one) and its row; false when
    // the plotter does not exist. Throws NoFreeIdError when every pen ID is taken.
    bool AddPen(PenParams pen);
    // Applies the set fields to every selected pen; the plotter counts one edit. False without a selection.
    bool ApplyToSelected(const PenParams& pen);
    void DeletePen(std::uint16_t id);
    void DeleteSelected();

    QAction* editAction;
    QAction* deleteAction;

private:
    void InsertRow(const PenParams& pen);
    bool DriverPlotter() const;

    std::uint16_t plotterId_ = 0;
};

} // namespace curvesheet
