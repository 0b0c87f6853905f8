#pragma once
// The pane that chooses where a refresh searches: the project's programs and their procedures, functions and
// algoblocks, as the collector fills them in.

#include "studio/xref/CheckTree.h"

#include <QWidget>

namespace studio {

class CheckTreeView;
class XrefProject;

class CSearchAreaView : public QWidget {
    Q_OBJECT
public:
    CSearchAreaView(XrefProject& project, QWidget* parent = nullptr);

    CheckTree& Tree() { return tree_; }
    CheckTreeView& View() { return *view_; }
    // The number of checked items; -1 when the tree has none.
    int CountChecked() const;
    void CheckAll();

signals:
    void dataChanged();

private:
    void OnCheckClicked(CheckTree::Item* item);

    XrefProject& project_;
    CheckTree tree_;
    CheckTreeView* view_;
};

} // namespace studio
