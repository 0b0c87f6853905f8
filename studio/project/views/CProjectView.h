#pragma once
// The common base of the three trees of the project window: a tree view over an item model that its refresh
// fills from the project model. Nodes are told apart by their depth (1 the project, 2 a group, 3 a project
// item, 4 a dictionary of an item) and, where needed, by their lower-cased label. Nodes that stand for a
// project item carry the item's key, never a pointer into the model, so a node outliving its entry is
// harmless. The commands of a tree's context menu go to the tree alone, which registers what each one does;
// whether an item is enabled is decided as the menu is filled, for the node it is shown on.

#include "platform/ui/CommandRouter.h"
#include "studio/project/ProjectEntries.h"

#include <QStandardItemModel>
#include <QTreeView>
#include <cstdint>
#include <memory>
#include <vector>

class QMenu;

namespace studio {

class CIdeProjectManager;

class CProjectView : public QTreeView, public ui::CommandTarget {
    Q_OBJECT
public:
    // The roles of the images the nodes show.
    enum Image {
        FbdImage = 0,
        TextImage = 1,
        ProjectImage = 2,
        GroupImage = 3,
        VariablesImage = 4,
        ConstantsImage = 5
    };
    static constexpr int KeyRole = Qt::UserRole + 1;

    explicit CProjectView(QWidget* parent);

    void SetProjectManager(CIdeProjectManager* manager) { manager_ = manager; }
    virtual void Refresh() = 0;

    QStandardItemModel& GetTree() { return tree_; }
    QStandardItem* GetRoot() const;
    // The labels from the root down to the node.
    static std::vector<QString> GetItemPath(const QStandardItem* node);
    static int GetDepth(const QStandardItem* node) { return static_cast<int>(GetItemPath(node).size()); }
    // The row at which the label is to be inserted so that the parent's children stay in ascending order
    // ignoring case.
    static int FindSortedPosition(const QString& label, const QStandardItem& parent);
    // Every node, each before its children.
    std::vector<QStandardItem*> AllNodes() const;
    QStandardItem* SelectedNode() const;
    void SelectNode(QStandardItem* node);
    static bool HasKey(const QStandardItem* node) { return node->data(KeyRole).isValid(); }
    static UnitKey KeyOf(const QStandardItem* node) { return node->data(KeyRole).value<UnitKey>(); }
    static QIcon ImageIcon(Image image);

    // The menu the node offers, its items enabled as the project's state says; null for no menu. Its
    // commands come back to OnCommand, on the selected node.
    std::unique_ptr<QMenu> CreateContextMenu(QStandardItem* node);
    // A tree not yet given its project manager carries out nothing.
    bool OnCommand(std::uint32_t id) override;

protected:
    static QStandardItem* InsertNode(const QString& label, Image image, QStandardItem& parent, int row);
    static void AddTitle(QMenu& menu, const QStandardItem& node);
    static void AddCommand(QMenu& menu, std::uint32_t id, bool enabled = true);
    // Fills the menu of a node of that depth.
    virtual void FillContextMenu(QMenu& menu, QStandardItem& node, int depth) = 0;
    // The commands every tree offers on its project node.
    void FillProjectMenu(QMenu& menu);
    void ToggleExpansion(QStandardItem& node);
    CIdeProjectManager* Manager() const { return manager_; }

    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    CIdeProjectManager* manager_ = nullptr;
    QStandardItemModel tree_;
};

} // namespace studio

Q_DECLARE_METATYPE(studio::UnitKey)
