/*
 * Puts a check box above the tree of duplication kinds and lets the box switch the mode. Switching
 * enables or disables that tree, marks the search data changed and, once an object-type pane is
 * set, takes items out of its tree or puts them back.
 */
#include "studio/xref/ui/CDoubleObjView.h"

#include "studio/xref/KindTrees.h"
#include "studio/xref/ui/CObjTypeView_.h"
#include "studio/xref/ui/CheckTreeView.h"
#include "studio/xref/ui/XrefTexts.h"

#include <QCheckBox>

namespace studio {

CDoubleObjView::CDoubleObjView(XrefProject& project, QWidget* parent)
    : CheckTreePane(project, parent), box_(new QCheckBox(QString::fromUtf8(xref_texts::DuplicatesOnly), this)) {
    SetHeading(box_);
    BuildDuplicateKindTree(tree_);
    view_->Rebuild();
    view_->setEnabled(false);
    // `clicked` is not emitted by setChecked, so checking the box from code does not run the
    // handler.
    connect(box_, &QCheckBox::clicked, this, &CDoubleObjView::OnBoxClicked);
}

bool CDoubleObjView::DuplicatesOnly() const {
    return box_->isChecked();
}

void CDoubleObjView::OnCheckClicked(CheckTree::Item* item) {
    item->checked = !item->checked;
    ChecksChanged();
}

void CDoubleObjView::OnBoxClicked(bool checked) {
    view_->setEnabled(checked);
    MarkDataChanged();
    if (!objectTypes_)
        return;
    if (checked)
        removed_.Remove(objectTypes_->Tree());
    else
        removed_.Restore(objectTypes_->Tree());
    objectTypes_->View().Rebuild();
}

} // namespace studio
