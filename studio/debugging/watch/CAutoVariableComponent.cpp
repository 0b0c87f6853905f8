/*
 * Runs the watch pane with a fixed set of tabs whose names are fetched from the debugger.
 * CreateTabs must come first, since a refresh fills the tabs by their position in the table below.
 * A refresh has each document enumerate its names, reloads the matching grid and, for a value
 * request, then refreshes the active view.
 */
#include "studio/debugging/watch/CAutoVariableComponent.h"

#include "studio/debugging/watch/CAutoVariableDoc.h"
#include "studio/debugging/watch/CAutoVariableView.h"
#include "studio/debugging/watch/WatchPaneHost.h"
#include "studio/shell/DebugCommands.h"

namespace studio {

namespace {

struct AutoTab {
    const char* label;
    std::uint32_t initialCode;
    std::uint32_t nextCode;
};

// The position in this table is also the tab's position and the index of its document and view, so
// the entries and the order of CreateTabs belong together.
constexpr AutoTab AutoTabs[] = {
    {"авто", DebugCommands::InitAutoVarsEnum, DebugCommands::NextAutoVar},
    {"лок", DebugCommands::InitLocalVarsEnum, DebugCommands::NextLocalVar},
    {"глоб", DebugCommands::InitGlobalVarsEnum, DebugCommands::NextGlobalVar},
};

// The order in which a refresh asks the debugger.
constexpr int EnumerationOrder[] = {0, 2, 1};

} // namespace

std::unique_ptr<CVariableDoc> CAutoVariableComponent::MakeDocument() {
    return std::make_unique<CAutoVariableDoc>(mediator_, [this] { host_.RefreshWatchPanes(); });
}

CVariableView* CAutoVariableComponent::MakeView(CVariableDoc& document) {
    return new CAutoVariableView(*this, document, host_, tabs_);
}

bool CAutoVariableComponent::AddTab(const std::string& name, int position) {
    for (int tab = 0; tab < GetTabCount(); ++tab) {
        if (GetTabLabel(tab) == name)
            return false;
    }
    return CVariableComponent::AddTab(name, position);
}

void CAutoVariableComponent::CreateTabs() {
    RemoveAllTabs();
    for (const AutoTab& tab : AutoTabs)
        AddTab(tab.label, -1);
    SetActiveTab(0);
    SetCurrentView(GetView(0));
}

bool CAutoVariableComponent::RefreshAll() {
    for (const int tab : EnumerationOrder) {
        // Before CreateTabs has run there is nothing to fill, and the index would lie outside the
        // document list.
        if (tab >= GetTabCount())
            continue;
        // The cast holds because MakeDocument creates this type for each tab of the pane.
        auto& document = static_cast<CAutoVariableDoc&>(*docs_[static_cast<std::size_t>(tab)]);
        // If the debugger offers no enumeration, the document is left empty but the grid is not
        // reloaded and keeps its rows.
        if (document.Enumerate(AutoTabs[tab].initialCode, AutoTabs[tab].nextCode))
            views_[static_cast<std::size_t>(tab)]->Load();
    }
    return true;
}

bool CAutoVariableComponent::OnMediatorMessage(mediator::MediatorMessage& message) {
    switch (message.code) {
    case AutoPaneRequests::RefreshValues: {
        CVariableView* view = GetActiveView();
        if (view == nullptr)
            return false;
        // Names come before values, so the view reads the values of the rows it has just received.
        RefreshAll();
        view->RefreshValues(*static_cast<const std::int32_t*>(message.data) != 0, true);
        return true;
    }
    case AutoPaneRequests::RefreshNames:
        return RefreshAll();
    case AutoPaneRequests::SaveLayout:
        return true;
    case AutoPaneRequests::StoreGridNames:
        StoreGridNames();
        return true;
    default:
        return false;
    }
}

} // namespace studio
