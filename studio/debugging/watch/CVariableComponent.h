#pragma once
// The watch pane: a row of tabs, each a watch grid with its document. The engineer adds, removes and renames
// tabs and types names into the grids; the pane keeps the tabs and names in the project file and answers the
// project manager's requests to refresh, read and write them.

#include "studio/debugging/watch/WatchLayout.h"
#include "studio/shell/mediator/MAbonent.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QTabWidget;

namespace studio {

namespace mediator {
class Mediator;
}

class CVariableDoc;
class CVariableView;
class WatchPaneHost;

namespace WatchPaneRequests {
inline constexpr std::uint32_t RefreshValues = 0x40000001; // std::int32_t force flag
inline constexpr std::uint32_t LoadVariables = 0x40000002;
inline constexpr std::uint32_t SaveLayout = 0x40000003;
inline constexpr std::uint32_t StoreGridNames = 0x40000004;
} // namespace WatchPaneRequests

class CVariableComponent : public QWidget, public mediator::MAbonent {
    Q_OBJECT
public:
    // Asks for a tab's new label, given the old one; nothing when the user cancels.
    using TabNamer = std::function<std::optional<std::string>(const std::string& label)>;

    // Subscribes on the calling thread, the user-interface thread.
    CVariableComponent(WatchPaneHost& host, mediator::Mediator& mediator, QWidget* parent = nullptr);
    ~CVariableComponent() override;

    void SetTabNamer(TabNamer namer) { namer_ = std::move(namer); }

    bool OnMediatorMessage(mediator::MediatorMessage& message) override;

    // Rebuilds the tabs from the project file.
    void LoadWindows();
    // A tab with its grid and document; position -1 appends. False when refused.
    virtual bool AddTab(const std::string& name, int position);
    void AddNewTab();
    // The last tab stays unless forced.
    void RemoveActiveTab(bool force);
    // Removes the active tab once the user confirms.
    void ConfirmRemoveActiveTab();
    void RenameActiveTab();
    virtual void RemoveAllTabs();
    bool LoadVariables();
    bool SaveLayout();
    void StoreGridNames();
    void EnableValueEditing(bool enable);
    bool IsValueEditing() const { return valueEditing_; }

    CVariableView* GetActiveView() const;
    int GetTabCount() const;
    CVariableView* GetView(int tab) const { return views_[static_cast<std::size_t>(tab)]; }
    std::string GetTabLabel(int tab) const;
    void SetActiveTab(int tab);
    CVariableView* GetCurrentView() const { return currentView_; }
    void SetCurrentView(CVariableView* view) { currentView_ = view; }

protected:
    // The tab's document and grid; the pane keeps the document, the tab window the grid.
    virtual std::unique_ptr<CVariableDoc> MakeDocument();
    virtual CVariableView* MakeView(CVariableDoc& document);
    void contextMenuEvent(QContextMenuEvent* event) override;

    WatchPaneHost& host_;
    mediator::Mediator& mediator_;
    QTabWidget* tabs_;
    std::vector<std::unique_ptr<CVariableDoc>> docs_;
    std::vector<CVariableView*> views_;

private:
    // The project's file when it exists.
    std::optional<common::CPrivateProfileFile> ProjectFile() const;

    CVariableView* currentView_ = nullptr;
    bool valueEditing_ = false;
    TabNamer namer_;
};

} // namespace studio
