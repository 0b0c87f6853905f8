/*
 * Declares a window that plays three parts: the Qt main window, the view the presenter draws on,
 * and the target the command router asks. The view overrides carry data from the presenter to the
 * widgets, and the private slots and handlers carry user actions back. The two sides share the
 * action map and the database flag, which together decide what can be clicked.
 */
#pragma once
// The editor's main window: menu and toolbar, the database tree on the left and the page of the selected item on
// the right. It shows what the presenter tells it and hands the user's actions to the presenter.

#include "platform/ui/CommandRouter.h"
#include "platform/ui/StandardCommandIds.h"
#include "stationbase/StationBasePresenter.h"
#include "stationbase/StationBaseView.h"

#include <QMainWindow>
#include <map>
#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace stationbase {

class AttributePage;

class MainFrame : public QMainWindow, public StationBaseView, public ui::CommandTarget {
    Q_OBJECT

public:
    // `attributes` is passed on to the presenter, which is created at the end of the constructor.
    explicit MainFrame(const TamoVarAttrInfo& attributes, QWidget* parent = nullptr);
    ~MainFrame() override;

    StationBasePresenter& Presenter() { return *presenter_; }
    // The pointers returned here and below still belong to the window through Qt's parent links,
    // so callers must not delete them.
    QTreeWidget* Tree() const { return tree_; }
    QStackedWidget* Pages() const { return pages_; }
    AttributePage* Attributes() const { return attributePage_; }
    QLabel* CountLabel() const { return countLabel_; }
    QLineEdit* CountEdit() const { return countEdit_; }
    QPushButton* ApplyButton() const { return applyButton_; }
    QCheckBox* LongPositionsBox() const { return longPositions_; }
    QCheckBox* EventProtocolBox() const { return eventProtocolV2_; }
    // at() throws for an unknown id, so this relies on CreateCommands having made an action for
    // FileSave.
    QAction* SaveAction() const { return actions_.at(ui::StandardCommandId::FileSave); }

    void SetTitle(const std::string& title) override;
    void EnableDatabaseCommands(bool enabled) override;
    void ShowTree(const std::vector<TreeGroup>& groups) override;
    void SelectRoot() override;
    void RemoveVariables(int code, std::size_t first) override;
    void AppendVariables(int code, const std::vector<std::string>& texts) override;
    void ShowPage(Page page) override;
    void ShowOptions(bool longPositions, bool eventProtocolV2) override;
    void ShowCount(const std::string& label, std::int64_t count) override;
    void ShowAttributes(const std::string& title, const std::vector<AttributeRow>& rows) override;
    void UpdateAttributeRow(std::size_t row, const AttributeRow& content) override;
    std::string BrowseForDbFolder(bool forSaving) override;
    std::optional<CreateDbRequest> AskNewDatabase() override;
    bool WarnOfTypeChange() override;

    // The commands' state: those of a database need one open.
    bool OnUpdateCommand(std::uint32_t id, ui::CommandState& state) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Runs once, in the constructor, after the pages exist and before the presenter does.
    void CreateCommands();
    QWidget* CreateOptionsPage();
    QWidget* CreateCountPage();
    // Null when the tree is empty or holds no such group.
    QTreeWidgetItem* GroupItem(int code) const;
    void OnCurrentItemChanged(QTreeWidgetItem* item);

    QTreeWidget* tree_;
    QStackedWidget* pages_;
    AttributePage* attributePage_;
    // The widgets from here to the toolbar are null until the page functions and CreateCommands
    // set them during construction.
    QLabel* countLabel_ = nullptr;
    QLineEdit* countEdit_ = nullptr;
    QPushButton* applyButton_ = nullptr;
    QCheckBox* longPositions_ = nullptr;
    QCheckBox* eventProtocolV2_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    // By command id, including the toolbar's own toggle action.
    std::map<std::uint32_t, QAction*> actions_;
    // Changed only by EnableDatabaseCommands, which then refreshes all the actions.
    bool databaseOpen_ = false;
    // Owned here, while the presenter gets the window itself as its view.
    std::unique_ptr<StationBasePresenter> presenter_;
};

} // namespace stationbase
