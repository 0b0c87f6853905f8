#pragma once
// The two watch panes as far as the frame needs them until the debugging front end takes their place: an
// empty list each.

#include <QTreeWidget>

namespace studio {

class CVariableComponent : public QTreeWidget {
    Q_OBJECT
public:
    explicit CVariableComponent(QWidget* parent = nullptr);
    // Closing the frame removes the watch tabs.
    void RemoveAllTabs() { clear(); }
};

class CAutoVariableComponent : public QTreeWidget {
    Q_OBJECT
public:
    explicit CAutoVariableComponent(QWidget* parent = nullptr);
    void RemoveAllTabs() { clear(); }
};

} // namespace studio
