#pragma once
// What the check-tree panes of the cross-reference tool share: one tree with check boxes under a heading; a
// change of its checks marks the project's data as changed.

#include "studio/xref/CheckTree.h"

#include <QWidget>

namespace studio {

class CheckTreeView;
class XrefProject;

class CheckTreePane : public QWidget {
    Q_OBJECT
public:
    CheckTree& Tree() { return tree_; }
    CheckTreeView& View() { return *view_; }

signals:
    void dataChanged();

protected:
    CheckTreePane(XrefProject& project, QWidget* parent);

    // Puts the heading above the tree, before it in the tab order.
    void SetHeading(QWidget* heading);
    // What a click on the item's check box does to the tree.
    virtual void OnCheckClicked(CheckTree::Item* item) = 0;
    // The view shows the tree's checks anew, and the project's data is marked as changed.
    void ChecksChanged();
    void MarkDataChanged();

    XrefProject& project_;
    CheckTree tree_;
    CheckTreeView* view_;
};

} // namespace studio
