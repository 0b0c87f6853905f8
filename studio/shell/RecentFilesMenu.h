#pragma once
// The recent-file entries at the end of a menu: rebuilt from the list each time the menu opens, each entry
// carrying out its command (the list's first command plus its place).

#include "platform/ui/RecentFileList.h"

#include <QObject>
#include <functional>
#include <vector>

class QAction;
class QMenu;

namespace studio {

class RecentFilesMenu : public QObject {
    Q_OBJECT
public:
    RecentFilesMenu(QMenu& menu, const ui::RecentFileList& list, std::function<void(std::uint32_t)> execute);

    // Brings the entries in line with the list.
    void Update();

private:
    QMenu& menu_;
    const ui::RecentFileList& list_;
    std::function<void(std::uint32_t)> execute_;
    std::vector<QAction*> entries_;
};

} // namespace studio
