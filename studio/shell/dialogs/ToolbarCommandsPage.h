#pragma once
// The command page of the toolbar customisation sheet: the button groups and their commands on one side, the
// buttons of a chosen toolbar on the other. A command of any group goes onto the toolbar before the chosen
// button (at the end when none is chosen); buttons and separators come off it, and a toolbar goes back to its
// default buttons. The page edits the arrangement it is given; the sheet applies it.

#include <QWidget>
#include <cstdint>

class CMainFrame;
class QComboBox;
class QListWidget;
class ToolbarCustomization;

class ToolbarCommandsPage : public QWidget {
    Q_OBJECT
public:
    ToolbarCommandsPage(const CMainFrame& frame, ToolbarCustomization& arrangement, QWidget* parent = nullptr);

    QListWidget* GetGroupList() const { return groups_; }
    QListWidget* GetCommandList() const { return commands_; }
    QComboBox* GetToolbarBox() const { return toolbar_; }
    QListWidget* GetButtonList() const { return buttons_; }

    void AddCommand();
    void AddSeparator();
    void RemoveButton();
    void ResetToolbar();

private:
    std::uint32_t ChosenToolbar() const;
    void Insert(std::uint32_t command);
    void ShowGroup(int group);
    void ShowToolbar();

    ToolbarCustomization& arrangement_;
    QListWidget* groups_;
    QListWidget* commands_;
    QComboBox* toolbar_;
    QListWidget* buttons_;
};
