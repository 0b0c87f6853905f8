#include "studio/xref/ui/CObjTypeView_.h"

#include "studio/xref/KindTrees.h"
#include "studio/xref/XrefProject.h"
#include "studio/xref/ui/CDoubleObjView.h"
#include "studio/xref/ui/CheckTreeView.h"
#include "studio/xref/ui/XrefTexts.h"

#include <QLabel>
#include <QVBoxLayout>

namespace studio {

CObjTypeView_::CObjTypeView_(XrefProject& project, QWidget* parent)
    : QWidget(parent), project_(project), view_(new CheckTreeView(tree_, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 0, 5, 5);
    layout->addWidget(new QLabel(QString::fromUtf8(xref_texts::ObjectTypes), this));
    layout->addWidget(view_);
    connect(view_, &CheckTreeView::checkClicked, this, &CObjTypeView_::OnCheckClicked);
}

void CObjTypeView_::Build(bool allTypes) {
    BuildObjectKindTree(tree_, allTypes);
    view_->Rebuild();
}

void CObjTypeView_::OnCheckClicked(CheckTree::Item* item) {
    project_.SetModified();
    if (duplicates_) {
        ToggleObjectKind(tree_, *item, duplicates_->Tree());
        duplicates_->View().Rebuild();
    } else {
        CheckTree none;
        ToggleObjectKind(tree_, *item, none);
    }
    view_->SyncChecks();
    emit dataChanged();
}

} // namespace studio
