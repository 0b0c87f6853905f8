#pragma once
// The attribute page: the selected variable's name above a grid of its attributes, one row each with number,
// name, type and value. A value is a text to edit, a check box or a list of fixed entries; a value that does not
// apply is greyed and cannot be changed. Every edit the user ends, and every click of a check box, is reported
// with the row's new text; the presenter then sets what the record now holds.

#include "stationbase/StationBaseView.h"

#include <QWidget>
#include <vector>

class QLabel;

namespace ui {
class CGridCtrl;
}

namespace stationbase {

class AttributePage : public QWidget {
    Q_OBJECT

public:
    static constexpr int ValueColumn = 3;

    explicit AttributePage(QWidget* parent = nullptr);

    void Show(const std::string& title, const std::vector<AttributeRow>& rows);
    void UpdateRow(std::size_t row, const AttributeRow& content);

    ui::CGridCtrl& Grid() { return *grid_; }
    QString Title() const;
    // The grid row of an attribute row: the column titles come first.
    static int GridRow(std::size_t row) { return static_cast<int>(row) + 1; }

signals:
    // `text` is "-1" or "0" for a check box, the entry's text for a list.
    void valueChanged(int row, const QString& text);

protected:
    // The space bar toggles the check box of the focus cell, as a click does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnGridNotify(int code, int row, int col);
    // False when the grid row shows no check box that may change.
    bool ToggleCheckBox(int gridRow);
    void SetValueCell(int gridRow, const AttributeRow& content);

    QLabel* title_;
    ui::CGridCtrl* grid_;
    std::vector<AttributeRow> rows_;
};

} // namespace stationbase
