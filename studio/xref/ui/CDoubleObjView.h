#pragma once
// The pane of the duplicate mode: its box, and the kinds of duplication a refresh looks for while the box is
// checked. While the mode is on, the kinds that cannot be duplicated leave the object-type tree.

#include "studio/xref/CheckTree.h"
#include "studio/xref/RemovedKindItems.h"

#include <QWidget>

class QCheckBox;

namespace studio {

class CheckTreeView;
class CObjTypeView_;
class XrefProject;

class CDoubleObjView : public QWidget {
    Q_OBJECT
public:
    CDoubleObjView(XrefProject& project, QWidget* parent = nullptr);

    void SetObjectTypePane(CObjTypeView_* pane) { objectTypes_ = pane; }
    CheckTree& Tree() { return tree_; }
    CheckTreeView& View() { return *view_; }
    QCheckBox& Box() { return *box_; }
    bool DuplicatesOnly() const;

signals:
    void dataChanged();

private:
    void OnCheckClicked(CheckTree::Item* item);
    void OnBoxClicked(bool checked);

    XrefProject& project_;
    CheckTree tree_;
    RemovedKindItems removed_;
    QCheckBox* box_;
    CheckTreeView* view_;
    CObjTypeView_* objectTypes_ = nullptr;
};

} // namespace studio
