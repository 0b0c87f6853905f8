/*
 * Keeps one widget item for each model item and a map from the first to the second. A press on a
 * box or Space goes through that map and out as checkClicked; the box stays as it is until the
 * owner has changed the model and called SyncChecks. When model items are added or removed the
 * owner has to call Rebuild instead, because the map holds raw pointers into the model.
 */
#include "studio/xref/ui/CheckTreeView.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionViewItem>

namespace studio {

CheckTreeView::CheckTreeView(CheckTree& tree, QWidget* parent) : QTreeWidget(parent), tree_(tree) {
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
}

void CheckTreeView::Rebuild() {
    clear();
    // clear() has deleted the shown items, so the old keys must go before new ones are entered.
    items_.clear();
    AddItems(nullptr, tree_.TopLevel());
    for (int i = 0; i < topLevelItemCount(); ++i)
        topLevelItem(i)->setExpanded(true);
}

void CheckTreeView::AddItems(QTreeWidgetItem* parent, const std::vector<std::unique_ptr<CheckTree::Item>>& items) {
    for (const auto& item : items) {
        auto* shown = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
        shown->setText(0, QString::fromStdString(item->text));
        // Shown with a box, but not toggled by the view itself: the owner's rules decide.
        shown->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        shown->setCheckState(0, item->checked ? Qt::Checked : Qt::Unchecked);
        items_[shown] = item.get();
        AddItems(shown, item->children);
    }
}

void CheckTreeView::SyncChecks() {
    for (const auto& [shown, item] : items_)
        shown->setCheckState(0, item->checked ? Qt::Checked : Qt::Unchecked);
}

QTreeWidgetItem* CheckTreeView::ItemOf(const CheckTree::Item& item) const {
    for (const auto& [shown, model] : items_) {
        if (model == &item)
            return shown;
    }
    return nullptr;
}

CheckTree::Item* CheckTreeView::ModelItem(QTreeWidgetItem* item) const {
    const auto found = items_.find(item);
    return found == items_.end() ? nullptr : found->second;
}

QRect CheckTreeView::CheckBoxRect(QTreeWidgetItem* item) const {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // The style computes the box from the row's rectangle and text, and only when the option asks
    // for a check indicator.
    option.rect = visualItemRect(item);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.text = item->text(0);
    return style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this);
}

void CheckTreeView::mousePressEvent(QMouseEvent* event) {
    QTreeWidgetItem* item = itemAt(event->position().toPoint());
    // A press on the box does not reach the base class, so the row is made current by hand; a
    // press elsewhere selects and expands as usual.
    if (item && isEnabled() && CheckBoxRect(item).contains(event->position().toPoint())) {
        setCurrentItem(item);
        if (CheckTree::Item* model = ModelItem(item))
            emit checkClicked(model);
        event->accept();
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

void CheckTreeView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && currentItem()) {
        if (CheckTree::Item* model = ModelItem(currentItem()))
            emit checkClicked(model);
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

} // namespace studio
