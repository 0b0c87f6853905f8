#include "studio/shell/CBar.h"

CBar::CBar(const QString& title, int id, QWidget* parent) : QDockWidget(title, parent), id_(id) {
    // The layout of the panes is saved by name, so the name must be stable across runs.
    setObjectName(title);
    setAllowedAreas(Qt::AllDockWidgetAreas);
}
