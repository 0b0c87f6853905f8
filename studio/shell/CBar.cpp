#include "studio/shell/CBar.h"

#include "studio/shell/ShellStringTable.h"

#include <QContextMenuEvent>
#include <QMenu>

namespace studio {

CBar::CBar(const QString& title, int id, QWidget* parent) : QDockWidget(title, parent), id_(id) {
    // The layout of the panes is saved by name, so the name must be stable across runs.
    setObjectName(title);
    setAllowedAreas(Qt::AllDockWidgetAreas);
}

void CBar::FillContextMenu(QMenu& menu) {
    const ui::StringTable& strings = GetShellStringTable();
    QAction* allowDocking = menu.addAction(QString::fromStdString(strings.Load(ShellStrings::AllowDocking)));
    allowDocking->setCheckable(true);
    allowDocking->setChecked(allowedAreas() != Qt::NoDockWidgetArea);
    connect(allowDocking, &QAction::toggled, this, [this](bool allow) {
        setAllowedAreas(allow ? Qt::AllDockWidgetAreas : Qt::NoDockWidgetArea);
        if (!allow) {
            setFloating(true);
        }
    });
    menu.addAction(QString::fromStdString(strings.Load(ShellStrings::Hide)), this, &QWidget::hide);
}

void CBar::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    FillContextMenu(menu);
    // Opened by keyboard, the menu stands a quarter into the pane's window, a little below its top.
    const QPoint position = event->reason() == QContextMenuEvent::Keyboard && widget() != nullptr
                                ? widget()->mapToGlobal(QPoint(widget()->width() / 4, 10))
                                : event->globalPos();
    menu.exec(position);
}

} // namespace studio
