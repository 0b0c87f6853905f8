#pragma once
// The tab "Файлы": the project's files grouped into "Файлы ФБД" and "Файлы СТ". Each refresh rebuilds the
// tree and gives back, by label, the expansion and the selection that the nodes had.

#include "studio/project/views/CProjectView.h"

namespace studio {

class CProjectViewFile : public CProjectView {
    Q_OBJECT
public:
    static constexpr const char* FbdGroup = "Файлы ФБД";
    static constexpr const char* TextGroup = "Файлы СТ";

    explicit CProjectViewFile(QWidget* parent);

    void Refresh() override;

protected:
    void FillContextMenu(QMenu& menu, QStandardItem& node, int depth) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // Adds a file of the selected group's kind, made or chosen by the manager's function given.
    void AddToSelectedGroup(bool (CIdeProjectManager::*add)(const FrameState&));
    // Opens the file of a file node; with the flag its window comes to the front.
    void OpenFileNode(const QStandardItem& node, bool activate);
    // 16 or 32 for a group node, 0 for any other.
    static std::int32_t GroupKind(const QStandardItem& node);
};

} // namespace studio
