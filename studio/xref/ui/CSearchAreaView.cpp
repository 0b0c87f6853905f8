#include "studio/xref/ui/CSearchAreaView.h"

#include "studio/xref/XrefProject.h"
#include "studio/xref/ui/CheckTreeView.h"
#include "studio/xref/ui/XrefTexts.h"

#include <QLabel>
#include <QVBoxLayout>

namespace studio {

CSearchAreaView::CSearchAreaView(XrefProject& project, QWidget* parent)
    : QWidget(parent), project_(project), view_(new CheckTreeView(tree_, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 0, 5, 5);
    layout->addWidget(new QLabel(QString::fromUtf8(xref_texts::SearchArea), this));
    layout->addWidget(view_);
    connect(view_, &CheckTreeView::checkClicked, this, &CSearchAreaView::OnCheckClicked);
}

int CSearchAreaView::CountChecked() const {
    return tree_.Empty() ? -1 : tree_.CountChecked();
}

void CSearchAreaView::CheckAll() {
    for (const auto& item : tree_.TopLevel())
        CheckTree::SetCheckRecursive(*item, true);
    view_->SyncChecks();
}

void CSearchAreaView::OnCheckClicked(CheckTree::Item* item) {
    CheckTree::SetCheckRecursive(*item, !item->checked);
    view_->SyncChecks();
    project_.SetModified();
    emit dataChanged();
}

} // namespace studio
