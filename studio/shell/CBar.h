#pragma once
// A docking pane of the frame that hosts exactly one window, filling the pane.

#include <QDockWidget>

class CBar : public QDockWidget {
    Q_OBJECT
public:
    CBar(const QString& title, int id, QWidget* parent);

    int GetBarId() const { return id_; }

private:
    int id_;
};
