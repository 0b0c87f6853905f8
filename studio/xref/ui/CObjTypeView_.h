#pragma once
// The pane that chooses what a refresh searches: the kinds of objects, with checks that follow each other up the
// tree and keep the duplicate kinds in step.

#include "studio/xref/CheckTree.h"

#include <QWidget>

namespace studio {

class CDoubleObjView;
class CheckTreeView;
class XrefProject;

class CObjTypeView_ : public QWidget {
    Q_OBJECT
public:
    CObjTypeView_(XrefProject& project, QWidget* parent = nullptr);

    void SetDuplicatePane(CDoubleObjView* pane) { duplicates_ = pane; }
    // Fills the tree with every kind the platform knows, all checked.
    void Build(bool allTypes);
    CheckTree& Tree() { return tree_; }
    CheckTreeView& View() { return *view_; }
    int CountChecked() const { return tree_.CountChecked(); }

signals:
    void dataChanged();

private:
    void OnCheckClicked(CheckTree::Item* item);

    XrefProject& project_;
    CheckTree tree_;
    CheckTreeView* view_;
    CDoubleObjView* duplicates_ = nullptr;
};

} // namespace studio
