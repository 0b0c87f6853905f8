/*
 * Holds the watch tabs and keeps three things in step by index: the tab widget's page, the view
 * and the document with its names. LoadWindows builds the tabs from the project file,
 * LoadVariables then fills them, and StoreGridNames followed by SaveLayout writes them back.
 * Requests from the mediator reach these same methods, and the context menu adds, removes and
 * renames tabs. Derived panes change the kind of document and view through MakeDocument and
 * MakeView.
 */
#include "studio/debugging/watch/CVariableComponent.h"

#include "platform/ui/CommandRegistry.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/StandardCommandIds.h"
#include "studio/debugging/watch/CVariableDoc.h"
#include "studio/debugging/watch/CVariableView.h"
#include "studio/debugging/watch/WatchCommands.h"
#include "studio/debugging/watch/WatchPaneHost.h"
#include "studio/shell/mediator/Mediator.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>
#include <filesystem>

namespace studio {

CVariableComponent::CVariableComponent(WatchPaneHost& host, mediator::Mediator& mediator, QWidget* parent)
    : QWidget(parent), host_(host), mediator_(mediator), tabs_(new QTabWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs_);
    tabs_->setTabPosition(QTabWidget::South);
    QFont labels(QStringLiteral("DejaVu Sans"));
    labels.setPixelSize(14);
    tabs_->tabBar()->setFont(labels);
    mediator.Subscribe(*this);
}

CVariableComponent::~CVariableComponent() = default;

std::unique_ptr<CVariableDoc> CVariableComponent::MakeDocument() {
    return std::make_unique<CVariableDoc>(mediator_, [this] { host_.RefreshWatchPanes(); });
}

CVariableView* CVariableComponent::MakeView(CVariableDoc& document) {
    return new CVariableView(*this, document, host_, tabs_);
}

bool CVariableComponent::AddTab(const std::string& name, int position) {
    // -1 appends; otherwise the position must be below the tab limit, and a full pane takes no
    // more.
    if (position < -1 || position >= MaxWatchTabs || GetTabCount() >= MaxWatchTabs)
        return false;
    std::unique_ptr<CVariableDoc> document = MakeDocument();
    CVariableView* view = MakeView(*document);
    // The number comes from the count of tabs, not from the position: with three tabs, an unnamed
    // one inserted at the front is called "Окно 4".
    const std::string label = name.empty() ? "Окно " + std::to_string(GetTabCount() + 1) : name;
    view->Load();
    // A position past the end is pulled back to it: 10 in a pane of three tabs becomes 3.
    const int at = position == -1 ? GetTabCount() : std::min(position, GetTabCount());
    tabs_->insertTab(at, view, QString::fromStdString(label));
    // Inserted at the same index as the page, since the other methods look up documents and views
    // by tab number.
    docs_.insert(docs_.begin() + at, std::move(document));
    views_.insert(views_.begin() + at, view);
    return true;
}

void CVariableComponent::LoadWindows() {
    RemoveAllTabs();
    // Without a project file a null pointer is passed on, and the reader supplies its default
    // labels.
    const std::optional<common::CPrivateProfileFile> file = ProjectFile();
    const std::vector<std::string> labels = ReadWatchTabLabels(file ? &*file : nullptr);
    for (const std::string& label : labels)
        AddTab(label, -1);
    if (GetTabCount() > 0) {
        SetActiveTab(0);
        currentView_ = nullptr;
    }
}

void CVariableComponent::AddNewTab() {
    // The new tab takes the place of the active one, which moves right; with no tab at all the
    // index of -1 becomes 0.
    const int at = std::max(tabs_->currentIndex(), 0);
    if (!AddTab("", at))
        return;
    SetActiveTab(at);
    GetActiveView()->Load();
    update();
}

void CVariableComponent::RemoveActiveTab(bool force) {
    if (GetTabCount() <= 1 && !force)
        return;
    const int at = tabs_->currentIndex();
    if (at < 0)
        return;
    CVariableView* view = views_[static_cast<std::size_t>(at)];
    // Cleared before the view is deleted, so that no pointer to a dead view remains.
    if (currentView_ == view)
        currentView_ = nullptr;
    views_.erase(views_.begin() + at);
    tabs_->removeTab(at);
    // Removing a tab does not delete its page, so that is done here. The view goes before its
    // document, because it was built on a reference to it.
    delete view;
    docs_.erase(docs_.begin() + at);
}

// Anything but No removes the tab, though never the last one, as no force is given.
void CVariableComponent::ConfirmRemoveActiveTab() {
    if (ui::GetMessageService().Show(WatchCommands::ConfirmRemoval, WatchCommands::ConfirmCaption,
                                     ui::MessageIcon::Exclamation, ui::MessageButtons::YesNo) != ui::MessageAnswer::No)
        RemoveActiveTab(false);
}

void CVariableComponent::RenameActiveTab() {
    const int at = tabs_->currentIndex();
    // Renaming needs a function that supplies the new label; without one, or when it returns
    // nothing, the label stays.
    if (at < 0 || !namer_)
        return;
    if (const std::optional<std::string> label = namer_(GetTabLabel(at)))
        tabs_->setTabText(at, QString::fromStdString(*label));
}

// Empties the documents and grids first, then removes the tabs from the last to the first, with
// force because the last one would otherwise stay.
void CVariableComponent::RemoveAllTabs() {
    for (std::size_t n = 0; n < views_.size(); ++n) {
        docs_[n]->ClearNames();
        views_[n]->Load();
    }
    while (GetTabCount() > 0) {
        SetActiveTab(GetTabCount() - 1);
        RemoveActiveTab(true);
    }
    currentView_ = nullptr;
}

std::optional<common::CPrivateProfileFile> CVariableComponent::ProjectFile() const {
    const std::string& path = host_.GetProjectFilePath();
    std::error_code error;
    // The overload with an error code does not throw, so a path that cannot be examined counts as
    // a missing file.
    if (path.empty() || !std::filesystem::exists(path, error))
        return std::nullopt;
    common::CPrivateProfileFile file;
    file.Open(path, 0);
    return file;
}

bool CVariableComponent::LoadVariables() {
    const std::optional<common::CPrivateProfileFile> file = ProjectFile();
    if (!file)
        return false;
    // The reader returns one list per tab for the count it is given, which makes the index below
    // valid for each document.
    const std::vector<std::vector<std::string>> names = ReadWatchNames(*file, GetTabCount());
    for (std::size_t n = 0; n < docs_.size(); ++n) {
        docs_[n]->SetNames(names[n]);
        views_[n]->Load();
    }
    return true;
}

bool CVariableComponent::SaveLayout() {
    std::optional<common::CPrivateProfileFile> file = ProjectFile();
    if (!file)
        return false;
    std::vector<WatchTab> tabs;
    // Labels are taken from the tab widget, where renaming puts them, and names from the
    // documents; edits still held by the grids need StoreGridNames beforehand.
    for (int n = 0; n < GetTabCount(); ++n)
        tabs.push_back({GetTabLabel(n), docs_[static_cast<std::size_t>(n)]->GetNames()});
    return WriteWatchLayout(*file, tabs);
}

void CVariableComponent::StoreGridNames() {
    for (CVariableView* view : views_)
        view->StoreNames();
}

void CVariableComponent::EnableValueEditing(bool enable) {
    valueEditing_ = enable;
    for (CVariableView* view : views_)
        view->EnableValueEditing(enable);
}

CVariableView* CVariableComponent::GetActiveView() const {
    const int at = tabs_->currentIndex();
    // The tab widget reports -1 when it has no tabs, which becomes a null view that callers have
    // to check for.
    return at < 0 ? nullptr : views_[static_cast<std::size_t>(at)];
}

int CVariableComponent::GetTabCount() const {
    return tabs_->count();
}

std::string CVariableComponent::GetTabLabel(int tab) const {
    return tabs_->tabText(tab).toStdString();
}

void CVariableComponent::SetActiveTab(int tab) {
    tabs_->setCurrentIndex(tab);
}

bool CVariableComponent::OnMediatorMessage(mediator::MediatorMessage& message) {
    switch (message.code) {
    case WatchPaneRequests::RefreshValues: {
        CVariableView* view = GetActiveView();
        if (view == nullptr)
            return false;
        // The message must carry a pointer to a 32-bit flag, as it is read without a check for
        // null; any value but zero forces the refresh.
        view->RefreshValues(*static_cast<const std::int32_t*>(message.data) != 0, true);
        return true;
    }
    case WatchPaneRequests::LoadVariables:
        // The result is dropped: the request counts as handled even when there is no project file,
        // and the same goes for saving.
        LoadVariables();
        return true;
    case WatchPaneRequests::SaveLayout:
        SaveLayout();
        return true;
    case WatchPaneRequests::StoreGridNames:
        StoreGridNames();
        return true;
    default:
        return false;
    }
}

void CVariableComponent::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(QString::fromUtf8(WatchCommands::MenuTitle), this);
    // The edit commands are listed but disabled, since this menu belongs to the pane and its tabs.
    for (const std::uint32_t id : {ui::StandardCommandId::EditCut, ui::StandardCommandId::EditCopy,
                                   ui::StandardCommandId::EditPaste, ui::StandardCommandId::EditDeleteSelection})
        menu.addAction(QString::fromStdString(ui::StandardCommandRegistry().ContextText(id)))->setEnabled(false);
    connect(menu.addAction(QString::fromUtf8(WatchCommands::AddTabText)), &QAction::triggered, this,
            &CVariableComponent::AddNewTab);
    connect(menu.addAction(QString::fromUtf8(WatchCommands::RemoveTabText)), &QAction::triggered, this,
            &CVariableComponent::ConfirmRemoveActiveTab);
    connect(menu.addAction(QString::fromUtf8(WatchCommands::RenameTabText)), &QAction::triggered, this,
            &CVariableComponent::RenameActiveTab);
    menu.exec(event->globalPos());
}

} // namespace studio
