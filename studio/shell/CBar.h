#pragma once
// A docking pane of the frame that hosts exactly one window, filling the pane. Its context menu lets the
// user forbid docking (the pane then floats) and hide it.

#include <QDockWidget>

class QMenu;

namespace studio {

class CBar : public QDockWidget {
    Q_OBJECT
public:
    CBar(const QString& title, int id, QWidget* parent);

    int GetBarId() const { return id_; }
    // "Allow Docking" (checked while the pane may dock) and "Hide".
    void FillContextMenu(QMenu& menu);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    int id_;
};

} // namespace studio
