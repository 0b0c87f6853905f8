/*
 * Keeps a block of recent-file actions in a menu by removing its earlier actions and adding new
 * ones from the list. The constructor does this once and ties it to the menu's aboutToShow signal;
 * a triggered action passes its command number to the callback.
 */
#include "studio/shell/RecentFilesMenu.h"

#include <QMenu>

namespace studio {

RecentFilesMenu::RecentFilesMenu(QMenu& menu, const ui::RecentFileList& list,
                                 std::function<void(std::uint32_t)> execute)
    : QObject(&menu), menu_(menu), list_(list), execute_(std::move(execute)) {
    connect(&menu_, &QMenu::aboutToShow, this, &RecentFilesMenu::Update);
    Update();
}

void RecentFilesMenu::Update() {
    for (QAction* entry : entries_) {
        menu_.removeAction(entry);
        // removeAction only detaches the action, so it must be deleted as well, once control is
        // back in the event loop.
        entry->deleteLater();
    }
    entries_.clear();
    if (list_.GetCount() == 0) {
        return;
    }
    // The separator is stored with the entries so that the next update removes it too.
    entries_.push_back(menu_.addSeparator());
    for (std::size_t i = 0; i < list_.GetCount(); ++i) {
        const auto command = static_cast<std::uint32_t>(ui::RecentFileList::FirstCommand + i);
        QAction* entry = menu_.addAction(QString::fromStdString(list_.GetDisplayName(i)));
        entry->setData(command);
        entry->setToolTip(QString::fromStdString(list_.GetPath(i)));
        connect(entry, &QAction::triggered, this, [this, command] { execute_(command); });
        entries_.push_back(entry);
    }
}

} // namespace studio
