#pragma once
// A tree of check boxes showing a CheckTree. A click on a box (or Space on the current item) does not change the
// box itself: it reports the item, and whoever owns the tree applies its rules to the model and syncs the view.

#include "studio/xref/CheckTree.h"

#include <QTreeWidget>
#include <map>

namespace studio {

class CheckTreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit CheckTreeView(CheckTree& tree, QWidget* parent = nullptr);

    // Builds the items anew from the model, expanding the first level.
    void Rebuild();
    // Shows the model's checks on the items as they are.
    void SyncChecks();
    QTreeWidgetItem* ItemOf(const CheckTree::Item& item) const;
    // Where the item's box is drawn, in viewport coordinates.
    QRect CheckBoxRect(QTreeWidgetItem* item) const;

signals:
    void checkClicked(CheckTree::Item* item);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void AddItems(QTreeWidgetItem* parent, const std::vector<std::unique_ptr<CheckTree::Item>>& items);
    CheckTree::Item* ModelItem(QTreeWidgetItem* item) const;

    CheckTree& tree_;
    std::map<QTreeWidgetItem*, CheckTree::Item*> items_;
};

} // namespace studio
