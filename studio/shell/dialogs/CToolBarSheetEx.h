#pragma once
// "Настроить": which of the frame's toolbars are shown, and which buttons stand on each. The sheet works on a
// copy of the frame's arrangement; "OK" applies both pages, "Отмена" changes nothing. There is no apply button.

#include "studio/shell/ToolbarCustomization.h"

#include <QDialog>
#include <QWidget>

class QListWidget;
class QTabWidget;

namespace studio {

class CMainFrame;
class ToolbarCommandsPage;

// The toolbars page: a check box per toolbar.
class CToolBarsPageEx : public QWidget {
    Q_OBJECT
public:
    explicit CToolBarsPageEx(CMainFrame& frame, QWidget* parent = nullptr);

    QListWidget* GetToolbarList() const { return toolbars_; }
    void Apply();

private:
    CMainFrame& frame_;
    QListWidget* toolbars_;
};

class CToolBarSheetEx : public QDialog {
    Q_OBJECT
public:
    explicit CToolBarSheetEx(CMainFrame& frame, QWidget* parent = nullptr);

    CToolBarsPageEx* GetToolbarsPage() const { return toolbarsPage_; }
    ToolbarCommandsPage* GetCommandsPage() const { return commandsPage_; }
    QTabWidget* GetTabs() const { return tabs_; }

    void accept() override;

private:
    CMainFrame& frame_;
    ToolbarCustomization arrangement_;
    QTabWidget* tabs_;
    CToolBarsPageEx* toolbarsPage_;
    ToolbarCommandsPage* commandsPage_;
};

} // namespace studio
