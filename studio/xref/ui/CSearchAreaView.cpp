/*
 * Runs the search-area tree, where a click gives the item and all below it one new state and
 * leaves its parents alone.
 */
#include "studio/xref/ui/CSearchAreaView.h"

#include "studio/xref/ui/CheckTreeView.h"
#include "studio/xref/ui/XrefTexts.h"

#include <QLabel>

namespace studio {

CSearchAreaView::CSearchAreaView(XrefProject& project, QWidget* parent) : CheckTreePane(project, parent) {
    SetHeading(new QLabel(QString::fromUtf8(xref_texts::SearchArea), this));
}

int CSearchAreaView::CountChecked() const {
    return tree_.Empty() ? -1 : tree_.CountChecked();
}

void CSearchAreaView::CheckAll() {
    for (const auto& item : tree_.TopLevel())
        CheckTree::SetCheckRecursive(*item, true);
    // Only the view is synced: unlike a click, this neither marks the project modified nor emits
    // dataChanged.
    view_->SyncChecks();
}

void CSearchAreaView::OnCheckClicked(CheckTree::Item* item) {
    CheckTree::SetCheckRecursive(*item, !item->checked);
    ChecksChanged();
}

} // namespace studio
