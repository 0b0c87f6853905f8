#pragma once
// What a grid window exchanges with the desktop around it, attached to the window: the in-place editors it opens,
// the edit commands through the clipboard, text dropped on it, the title tip over a cut cell text, and the sizes
// of its printed pages.

#include "platform/ui/grid/CGridDropTarget.h"
#include "platform/ui/grid/CTitleTip.h"
#include "platform/ui/grid/GridEditCommands.h"
#include "platform/ui/grid/GridPrintLayout.h"

#include <QObject>

namespace ui {

class CGridCtrl;

class GridExchange : public QObject {
    Q_OBJECT
public:
    explicit GridExchange(CGridCtrl& grid);

    // The names the editors and the paste refuse in name cells; they must outlive the grid.
    void SetReservedNames(const ReservedNames& reserved);
    GridEditCommands& Commands() { return commands_; }
    CTitleTip& TitleTip() { return titleTip_; }
    // Negative sizes keep the old ones.
    void SetPrintMargins(const GridPrintMargins& requested) { margins_.Update(requested); }
    const GridPrintMargins& GetPrintMargins() const { return margins_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowTitleTip(QPoint point);

    CGridCtrl& grid_;
    const ReservedNames* reserved_ = &NoReservedNames();
    GridEditCommands commands_;
    CGridDropTarget dropTarget_;
    CTitleTip titleTip_;
    GridPrintMargins margins_;
};

} // namespace ui
