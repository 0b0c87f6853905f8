#pragma once
// "Настроить": which of the frame's toolbars are shown, and the buttons each group of commands offers. "OK"
// applies the toolbars chosen; there is no apply button.

#include <QDialog>
#include <QWidget>

class CMainFrame;
class QListWidget;
class QTabWidget;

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
    QTabWidget* GetTabs() const { return tabs_; }

    void accept() override;

private:
    QTabWidget* tabs_;
    CToolBarsPageEx* toolbarsPage_;
};
