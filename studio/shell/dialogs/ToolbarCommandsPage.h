#pragma once
// The command page of the toolbar customisation sheet: the button groups and their commands on one side, the
// buttons of a chosen toolbar on the other. A command of any group goes onto the toolbar before the chosen
// button (at the end when none is chosen); buttons and separators come off it, and a toolbar goes back to its
// default buttons. The page edits the arrangement it is given; the sheet applies it.
// Buttons are also placed by dragging: a command dropped on the toolbar's buttons goes in before the button it
// is dropped on (at the end below the last), a button dragged within them moves, and a button dropped back on
// the commands comes off the toolbar.

#include <QPoint>
#include <QWidget>
#include <cstdint>

class QComboBox;
class QListWidget;
class QMimeData;

namespace studio {

class CMainFrame;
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

    // What a drag carries: a command of a group, or the place of a button on the chosen toolbar.
    static constexpr const char* CommandMimeType = "application/x-velmor-toolbar-command";
    static constexpr const char* ButtonMimeType = "application/x-velmor-toolbar-button";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void StartDrag(QListWidget& list, const char* mimeType);
    bool AcceptsDrop(const QListWidget& target, const QMimeData& data) const;
    void Drop(QListWidget& target, const QMimeData& data, const QPoint& position);
    void InsertAt(std::size_t place, std::uint32_t command);
    std::uint32_t ChosenToolbar() const;
    void Insert(std::uint32_t command);
    void ShowGroup(int group);
    void ShowToolbar();

    ToolbarCustomization& arrangement_;
    QListWidget* groups_;
    QListWidget* commands_;
    QComboBox* toolbar_;
    QListWidget* buttons_;
    QPoint pressedAt_;
};

} // namespace studio
