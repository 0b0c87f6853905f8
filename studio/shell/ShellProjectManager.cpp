/*
 * Supplies the default behaviour of a manager without a project: an empty tree in a docked pane, a
 * fixed title, no files found and no reaction to a request to go to an error.
 */
#include "studio/shell/ShellProjectManager.h"

#include "studio/shell/CBar.h"
#include "studio/shell/CMainFrame.h"
#include "studio/shell/ShellTexts.h"

#include <QTreeWidget>

namespace studio {

bool ShellProjectManager::Initialize(CMainFrame& frame) {
    CBar* bar = frame.CreateDockingBar(ShellTexts::ProjectWindow, Qt::LeftDockWidgetArea, 1, 220);
    // Reports the failure before any widget is made, so nothing is left to release.
    if (bar == nullptr) {
        return false;
    }
    // The bar is the tree's parent and deletes it.
    auto* tree = new QTreeWidget(bar);
    tree->setHeaderHidden(true);
    bar->setWidget(tree);
    return true;
}

std::string ShellProjectManager::GetFrameTitle() const {
    return ShellTexts::ApplicationTitle;
}

bool ShellProjectManager::FindFile(const std::string&) const {
    return false;
}

void ShellProjectManager::GoToError(const std::string&, const CErrorInfo*) {}

} // namespace studio
