/*
 * Lays out the check tree and passes clicks on its boxes to the derived pane's OnCheckClicked,
 * which changes the model and then calls ChecksChanged.
 */
#include "studio/xref/ui/CheckTreePane.h"

#include "studio/xref/XrefProject.h"
#include "studio/xref/ui/CheckTreeView.h"

#include <QVBoxLayout>

namespace studio {

CheckTreePane::CheckTreePane(XrefProject& project, QWidget* parent)
    : QWidget(parent), project_(project), view_(new CheckTreeView(tree_, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 0, 5, 5);
    layout->addWidget(view_);
    connect(view_, &CheckTreeView::checkClicked, this, [this](CheckTree::Item* item) { OnCheckClicked(item); });
}

void CheckTreePane::SetHeading(QWidget* heading) {
    // The constructor has already put the view in the layout, so index 0 lands above it.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, heading);
    setTabOrder(heading, view_);
}

void CheckTreePane::ChecksChanged() {
    view_->SyncChecks();
    MarkDataChanged();
}

void CheckTreePane::MarkDataChanged() {
    project_.SetModified();
    emit dataChanged();
}

} // namespace studio
