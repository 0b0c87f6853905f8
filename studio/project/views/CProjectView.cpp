/*
 * Gives the project window's trees their shared behaviour: finding, ordering, inserting and
 * selecting nodes, and running the commands of their context menus. A right press selects the node
 * under it, and the menu is then filled by the derived tree according to the node's depth. A
 * chosen entry carries its command id back to OnCommand, which passes it to the registered
 * handler. The handlers use the project manager without testing it, so SetProjectManager has to
 * come first; until then OnCommand carries out nothing and no menu is made.
 */
#include "studio/project/views/CProjectView.h"

#include "platform/ui/Pictograms.h"
#include "studio/project/views/CIdeProjectManager.h"
#include "studio/shell/CommandIds.h"
#include "studio/shell/CommandPicture.h"
#include "studio/shell/FrameCommandTable.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>

namespace studio {

CProjectView::CProjectView(QWidget* parent) : QTreeView(parent) {
    setModel(&tree_);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Enter and double clicks are the trees' own commands.
    setExpandsOnDoubleClick(false);
    // The handlers read manager_ when they run, not now, so they can be registered while it is
    // still null.
    Handle(CommandId::SaveProject, [this] { manager_->WriteProjectFile(); });
    Handle(CommandId::ProjectProperties, [this] { manager_->ShowProjectProperties(); });
    Handle(CommandId::CloseProject, [this] { manager_->CloseProject(); });
}

QStandardItem* CProjectView::GetRoot() const {
    return tree_.rowCount() == 0 ? nullptr : tree_.item(0);
}

// Walks up through the parents and puts each label in front, so the root comes first. GetDepth
// relies on this: the root's path has length 1, and a null node gives 0.
std::vector<QString> CProjectView::GetItemPath(const QStandardItem* node) {
    std::vector<QString> path;
    for (; node != nullptr; node = node->parent()) {
        path.insert(path.begin(), node->text());
    }
    return path;
}

int CProjectView::FindSortedPosition(const QString& label, const QStandardItem& parent) {
    int row = 0;
    // Equal labels are passed over, so a new one goes after them. With alpha, Beta and gamma
    // present, beta gets row 2. The result holds only if the children are already in this order.
    while (row < parent.rowCount() && QString::compare(parent.child(row)->text(), label, Qt::CaseInsensitive) <= 0) {
        ++row;
    }
    return row;
}

// Uses a stack instead of recursion. Rows are pushed last to first so that the first is taken
// next: a root with A, holding a1 and a2, and B gives root, A, a1, a2, B.
std::vector<QStandardItem*> CProjectView::AllNodes() const {
    std::vector<QStandardItem*> nodes;
    std::vector<QStandardItem*> pending;
    for (int row = tree_.rowCount() - 1; row >= 0; --row) {
        pending.push_back(tree_.item(row));
    }
    while (!pending.empty()) {
        QStandardItem* node = pending.back();
        pending.pop_back();
        nodes.push_back(node);
        for (int row = node->rowCount() - 1; row >= 0; --row) {
            pending.push_back(node->child(row));
        }
    }
    return nodes;
}

QStandardItem* CProjectView::SelectedNode() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? nullptr : tree_.itemFromIndex(selected.front());
}

void CProjectView::SelectNode(QStandardItem* node) {
    if (node == nullptr) {
        clearSelection();
        return;
    }
    setCurrentIndex(node->index());
    selectionModel()->select(node->index(), QItemSelectionModel::ClearAndSelect);
}

QStandardItem* CProjectView::InsertNode(const QString& label, Image image, QStandardItem& parent, int row) {
    auto* node = new QStandardItem(ImageIcon(image), label);
    node->setEditable(false);
    node->setDragEnabled(false);
    node->setDropEnabled(false);
    // The parent takes ownership of the node here, so the returned pointer must not be deleted by
    // the caller.
    parent.insertRow(row, node);
    return node;
}

QIcon CProjectView::ImageIcon(Image image) {
    // The image's value is the index, so the order must match the Image enumeration, and a new
    // image needs its name at the same position.
    static constexpr const char* Pictures[] = {"program-fbd", "program-text", "project",
                                               "group",       "variables",    "constants"};
    return ui::Pictogram(QString::fromUtf8(Pictures[image]));
}

void CProjectView::AddTitle(QMenu& menu, const QStandardItem& node) {
    // The title names the node; it is no command, yet it is not shown greyed.
    QAction* title = menu.addAction(node.text());
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    menu.addSeparator();
}

void CProjectView::AddCommand(QMenu& menu, std::uint32_t id, bool enabled) {
    QAction* action = menu.addAction(CommandPicture(id), QString::fromStdString(CommandMenuText(id)));
    // The id travels in the action's data, from which CreateContextMenu's handler reads it; the
    // title made by AddTitle has none and is therefore skipped there.
    action->setData(id);
    action->setEnabled(enabled);
}

void CProjectView::FillProjectMenu(QMenu& menu) {
    const bool open = manager_->IsProjectOpen();
    AddCommand(menu, CommandId::SaveProject, open);
    AddCommand(menu, CommandId::ProjectProperties, open);
    menu.addSeparator();
    AddCommand(menu, CommandId::CloseProject, open);
}

bool CProjectView::OnCommand(std::uint32_t id) {
    return manager_ != nullptr && ui::CommandTarget::OnCommand(id);
}

void CProjectView::ToggleExpansion(QStandardItem& node) {
    setExpanded(node.index(), !isExpanded(node.index()));
}

// The caller owns the menu. Although the tree is its parent too, deleting it earlier takes it off
// the tree's list, so it is not deleted twice.
std::unique_ptr<QMenu> CProjectView::CreateContextMenu(QStandardItem* node) {
    if (manager_ == nullptr || node == nullptr) {
        return nullptr;
    }
    auto menu = std::make_unique<QMenu>(this);
    FillContextMenu(*menu, *node, GetDepth(node));
    connect(menu.get(), &QMenu::triggered, this, [this](QAction* action) {
        if (action->data().isValid()) {
            OnCommand(action->data().toUInt());
        }
    });
    return menu;
}

void CProjectView::contextMenuEvent(QContextMenuEvent* event) {
    // A point below the last node has no index and so gives no item, and no menu appears.
    QStandardItem* node = tree_.itemFromIndex(indexAt(event->pos()));
    if (node == nullptr) {
        return;
    }
    if (std::unique_ptr<QMenu> menu = CreateContextMenu(node)) {
        menu->exec(event->globalPos());
    }
}

// A right press on a node selects it, except on its expand button (which lies left of the node's rectangle).
void CProjectView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        const QModelIndex index = indexAt(event->pos());
        if (index.isValid() && visualRect(index).contains(event->pos())) {
            SelectNode(tree_.itemFromIndex(index));
        }
        // The base class never sees a right press, so it cannot change the selection or expand a
        // node in its own way.
        return;
    }
    QTreeView::mousePressEvent(event);
}

} // namespace studio
