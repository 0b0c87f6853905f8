/*
 * Fills the tree of object kinds and hands each click on a box to ToggleObjectKind, together with
 * the duplicate pane's tree, so that one click can change both panes.
 */
#include "studio/xref/ui/CObjTypeView_.h"

#include "studio/xref/KindTrees.h"
#include "studio/xref/ui/CDoubleObjView.h"
#include "studio/xref/ui/CheckTreeView.h"
#include "studio/xref/ui/XrefTexts.h"

#include <QLabel>

namespace studio {

CObjTypeView_::CObjTypeView_(XrefProject& project, QWidget* parent) : CheckTreePane(project, parent) {
    SetHeading(new QLabel(QString::fromUtf8(xref_texts::ObjectTypes), this));
}

void CObjTypeView_::Build(bool allTypes) {
    BuildObjectKindTree(tree_, allTypes);
    view_->Rebuild();
}

void CObjTypeView_::OnCheckClicked(CheckTree::Item* item) {
    if (duplicates_) {
        ToggleObjectKind(tree_, *item, duplicates_->Tree());
        duplicates_->View().Rebuild();
    } else {
        // With no duplicate pane set, the toggle works on an empty tree.
        CheckTree none;
        ToggleObjectKind(tree_, *item, none);
    }
    ChecksChanged();
}

} // namespace studio
