#pragma once
// The librarian's main window: menu, toolbar and status bar, the trees on the left and the lists on the right. It
// owns the librarian document and the commands, reduces what is selected in a tree or a list to the commands'
// selection, and keeps the enabled state of every command current.

#include <QMainWindow>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

class QAction;
class QSplitter;

namespace shelfdesk {

class LibrarianCommands;
class LibrarianDoc;
class ListContainer;
class QtCommandDialogs;
class TreeContainer;

class MainFrame : public QMainWindow {
    Q_OBJECT

public:
    // Opens the libraries of the data folder (ends with '/'); the library core's failures are shown and leave the
    // window without libraries.
    explicit MainFrame(const std::string& dataFolder, QWidget* parent = nullptr);
    ~MainFrame() override;

    LibrarianCommands& Commands() { return *commands_; }
    TreeContainer& Trees() { return *trees_; }
    ListContainer& Lists() { return *lists_; }
    QAction* Action(std::uint32_t id) const;
    QSplitter& Splitter() { return *splitter_; }

    void UpdateSelection();
    void RefreshViews();
    // Restores the stored placement and splitter position.
    void RestoreSettings();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildCommands();
    // Carries out a command of the menus, the bars or the keys.
    void Run(std::uint32_t id);
    void UpdateCommandStates();
    void ShowListForState();
    void ShowContextMenu(int menu, const QPoint& global);
    void SaveSettings();

    std::unique_ptr<LibrarianDoc> document_;
    std::unique_ptr<QtCommandDialogs> dialogs_;
    std::unique_ptr<LibrarianCommands> commands_;
    QSplitter* splitter_;
    TreeContainer* trees_;
    ListContainer* lists_;
    std::map<std::uint32_t, QAction*> actions_;
};

} // namespace shelfdesk
