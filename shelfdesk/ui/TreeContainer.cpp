/*
 * Builds three tabs with a tree each and keeps them in step with the document. Only the visible
 * tab is filled: RefillActivePage runs on a tab change and has to be called after the document
 * changed, since nothing here observes it. Fill walks the sorted libraries and merges them into
 * the existing items through SyncTreeItem. The item data written there is what GetSelection reads
 * back along the current item's path. Selection changes, focus gains and right-clicks leave
 * through the two callbacks.
 */
#include "shelfdesk/ui/TreeContainer.h"

#include "platform/ui/Pictograms.h"
#include "shelfdesk/core/LibrarianDoc.h"
#include "shelfdesk/core/Selection.h"
#include "shelfdesk/core/ShelfDeskTexts.h"

#include <QEvent>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace shelfdesk {

namespace {

constexpr int DataRole = Qt::UserRole;

// Brings the item after `previous` under `parent` to the wanted text, reusing the current item or the one after
// it when its text is the wanted one, else inserting a new item. The result is the synchronised item.
QTreeWidgetItem* SyncTreeItem(QTreeWidgetItem* parent, QTreeWidgetItem* previous, QTreeWidgetItem* current,
                              const QString& text, qulonglong data) {
    // A reused item gets its data rewritten as well, because its number may have shifted while its
    // text stayed the same.
    const auto take = [&](QTreeWidgetItem* item) {
        item->setData(0, DataRole, data);
        return item;
    };
    // Looks just one item ahead. With A, B, C in the tree and A, C wanted, B is deleted and C
    // kept. With A, B, C, D in the tree and A, D wanted, a new D is inserted after A, and the
    // caller's clean-up then removes B, C and the old D.
    if (current != nullptr) {
        if (current->text(0) == text) {
            return take(current);
        }
        const int index = parent->indexOfChild(current);
        QTreeWidgetItem* next = parent->child(index + 1);
        if (next != nullptr && next->text(0) == text) {
            delete current;
            return take(next);
        }
    }
    auto* item = new QTreeWidgetItem(QStringList{text});
    parent->insertChild(previous == nullptr ? 0 : parent->indexOfChild(previous) + 1, item);
    return take(item);
}

// The item must have a parent. The last child gives null, as child() does for an index out of
// range.
QTreeWidgetItem* NextSibling(QTreeWidgetItem* item) {
    QTreeWidgetItem* parent = item->parent();
    return parent->child(parent->indexOfChild(item) + 1);
}

// Removes the item and every sibling after it.
void DeleteTreeItemsFrom(QTreeWidgetItem* item) {
    if (item == nullptr) {
        return;
    }
    QTreeWidgetItem* parent = item->parent();
    const int from = parent->indexOfChild(item);
    // Taking from the end keeps `from` valid and avoids shifting the remaining siblings.
    while (parent->childCount() > from) {
        delete parent->takeChild(parent->childCount() - 1);
    }
}

// The state of the merge in one group: `previous` is the last item placed, `current` the first old
// item not yet matched. Each group needs its own, because the sorted libraries may alternate
// between the groups.
struct GroupCursor {
    QTreeWidgetItem* group;
    QTreeWidgetItem* previous = nullptr;
    QTreeWidgetItem* current = nullptr;
};

} // namespace

TreeContainer::TreeContainer(QWidget* parent) : QTabWidget(parent) {
    const char* titles[] = {"Библиотеки", "Файлы", "Привязки"};
    const char* pictograms[] = {"library", "program-text", "bind"};
    // The loop number is both the tab index and the Page value; trees_[currentIndex()] relies on
    // the two being equal.
    for (int page = 0; page < 3; ++page) {
        auto* tree = new QTreeWidget(this);
        tree->setHeaderHidden(true);
        tree->setRootIsDecorated(true);
        tree->setContextMenuPolicy(Qt::CustomContextMenu);
        // Fill finds the groups by position, so the available one must be added first.
        for (const auto& [text, data] :
             {std::pair{Texts::AvailableLibraries, AvailableGroup}, std::pair{Texts::OtherLibraries, OtherGroup}}) {
            auto* group = new QTreeWidgetItem(tree, QStringList{QString::fromUtf8(text)});
            group->setData(0, DataRole, data);
            group->setExpanded(true);
        }
        connect(tree, &QTreeWidget::currentItemChanged, this, [this] { selectionChanged(); });
        connect(tree, &QTreeWidget::customContextMenuRequested, this,
                [this, page](const QPoint& position) { OnContextMenu(static_cast<Page>(page), position); });
        tree->installEventFilter(this);
        trees_[page] = tree;
        addTab(tree, ui::Pictogram(QString::fromLatin1(pictograms[page])), QString::fromUtf8(titles[page]));
    }
    // Connected after the tabs are added, because the first addTab already changes the current
    // index and would start a refill during construction.
    connect(this, &QTabWidget::currentChanged, this, [this] { RefillActivePage(); });
}

bool TreeContainer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // Moving the focus into a tree changes no item, so it is reported here; the event then
        // goes on to its normal handling.
        selectionChanged();
    }
    return QTabWidget::eventFilter(watched, event);
}

bool TreeContainer::HasFocus() const {
    for (QTreeWidget* tree : trees_) {
        if (tree->hasFocus()) {
            return true;
        }
    }
    return false;
}

TreeContainer::TreeSelection TreeContainer::GetSelection() const {
    TreeSelection selection;
    std::vector<QTreeWidgetItem*> path;
    // Climbs from the current item to its group, putting each ancestor in front. Function 3 of
    // library 2 gives the group's code, then 2, then 3; without a current item all three stay 0.
    for (QTreeWidgetItem* item = trees_[currentIndex()]->currentItem(); item != nullptr; item = item->parent()) {
        path.insert(path.begin(), item);
    }
    if (!path.empty()) {
        selection.group = path[0]->data(0, DataRole).toInt();
    }
    if (path.size() > 1) {
        selection.library = path[1]->data(0, DataRole).toULongLong();
    }
    if (path.size() > 2) {
        selection.third = path[2]->data(0, DataRole).toULongLong();
    }
    return selection;
}

// The fill may delete the selected item; the selection that moves is reported once the tree is whole again.
void TreeContainer::RefillActivePage() {
    QTreeWidget* tree = trees_[currentIndex()];
    // Fill may delete this item, so the pointer is compared afterwards but not dereferenced.
    const QTreeWidgetItem* before = tree->currentItem();
    {
        const QSignalBlocker quiet(tree);
        Fill(static_cast<Page>(currentIndex()));
    }
    if (tree->currentItem() != before) {
        selectionChanged();
    }
}

void TreeContainer::Fill(Page page) {
    QTreeWidget* tree = trees_[page];
    GroupCursor groups[2] = {{tree->topLevelItem(0)}, {tree->topLevelItem(1)}};
    for (GroupCursor& cursor : groups) {
        cursor.current = cursor.group->child(0);
    }
    if (document_ == nullptr) {
        return;
    }
    for (std::size_t place = 0; place < document_->GetLibraryCount(); ++place) {
        const std::size_t number = document_->GetSortedLibrary(place);
        const LibraryDoc& library = document_->GetLibrary(number);
        // A library whose availability changed is inserted in its new group, and its old item is
        // removed as a leftover of the other one.
        GroupCursor& cursor = groups[library.IsAvailable() ? 0 : 1];
        QTreeWidgetItem* item = SyncTreeItem(cursor.group, cursor.previous, cursor.current,
                                             QString::fromStdString(library.GetName()), number);
        item->setIcon(0,
                      ui::Pictogram(library.IsSystem() ? QStringLiteral("library-system") : QStringLiteral("library")));
        // Only the item's existing children are merged, so a kept library keeps its expansion.
        QTreeWidgetItem* child = item->child(0);
        QTreeWidgetItem* previousChild = nullptr;
        if (page == LibraryTree) {
            for (std::size_t index = 0; index < library.GetFunctionCount(); ++index) {
                const std::size_t position = library.GetSortedFunction(index);
                previousChild =
                    SyncTreeItem(item, previousChild, child,
                                 QString::fromStdString(library.GetFunction(position).GetDisplayName()), position);
                previousChild->setIcon(0, ui::Pictogram(QStringLiteral("function")));
                child = NextSibling(previousChild);
            }
        } else if (page == BindTree) {
            previousChild =
                SyncTreeItem(item, nullptr, child, QString::fromUtf8(Texts::PlatformBinding), PlatformBindingItem);
            child = NextSibling(previousChild);
        }
        // What was not matched is stale. On the file page `child` is still the first child, so the
        // library ends up without children.
        DeleteTreeItemsFrom(child);
        cursor.previous = item;
        cursor.current = NextSibling(item);
    }
    for (GroupCursor& cursor : groups) {
        DeleteTreeItemsFrom(cursor.current);
    }
}

void TreeContainer::OnContextMenu(Page page, const QPoint& position) {
    QTreeWidget* tree = trees_[page];
    QTreeWidgetItem* item = tree->itemAt(position);
    if (item == nullptr || !contextMenu) {
        return;
    }
    // Must precede GetSelection, which reads the current item and not the one under the mouse.
    tree->setCurrentItem(item);
    const TreeSelection selection = GetSelection();
    int menu = 200;
    if (page == BindTree && selection.third != 0) {
        return;
    }
    // The deepest level is tested first, because a function's path has a library number too.
    if (page == LibraryTree && selection.third != 0) {
        menu = 202;
    } else if (selection.library != 0) {
        menu = 201;
    }
    // The position is relative to the viewport, not to the tree widget, hence the mapping through
    // the viewport.
    contextMenu(menu, tree->viewport()->mapToGlobal(position));
}

} // namespace shelfdesk
