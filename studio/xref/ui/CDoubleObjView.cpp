#include "studio/xref/ui/CDoubleObjView.h"

#include "studio/xref/KindTrees.h"
#include "studio/xref/XrefProject.h"
#include "studio/xref/ui/CObjTypeView_.h"
#include "studio/xref/ui/CheckTreeView.h"
#include "studio/xref/ui/XrefTexts.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace studio {

CDoubleObjView::CDoubleObjView(XrefProject& project, QWidget* parent)
    : QWidget(parent), project_(project), box_(new QCheckBox(QString::fromUtf8(xref_texts::DuplicatesOnly), this)),
      view_(new CheckTreeView(tree_, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 0, 5, 5);
    layout->addWidget(box_);
    layout->addWidget(view_);
    BuildDuplicateKindTree(tree_);
    view_->Rebuild();
    view_->setEnabled(false);
    connect(view_, &CheckTreeView::checkClicked, this, &CDoubleObjView::OnCheckClicked);
    connect(box_, &QCheckBox::clicked, this, &CDoubleObjView::OnBoxClicked);
}

bool CDoubleObjView::DuplicatesOnly() const {
    return box_->isChecked();
}

void CDoubleObjView::OnCheckClicked(CheckTree::Item* item) {
    item->checked = !item->checked;
    view_->SyncChecks();
    project_.SetModified();
    emit dataChanged();
}

void CDoubleObjView::OnBoxClicked(bool checked) {
    view_->setEnabled(checked);
    project_.SetModified();
    emit dataChanged();
    if (!objectTypes_)
        return;
    if (checked)
        removed_.Remove(objectTypes_->Tree());
    else
        removed_.Restore(objectTypes_->Tree());
    objectTypes_->View().Rebuild();
}

} // namespace studio
