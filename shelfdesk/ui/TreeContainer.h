#pragma once
// The left pane: three tabs ("Библиотеки", "Файлы", "Привязки"), each a tree of the libraries under the groups
// of available and other libraries. Below a library the first tree lists its functions and the third its binding
// item. A refill keeps the items whose text is unchanged, with their expansion and the selection.

#include <QTabWidget>
#include <cstddef>
#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

namespace shelfdesk {

class LibrarianDoc;

class TreeContainer : public QTabWidget {
    Q_OBJECT

public:
    enum Page { LibraryTree = 0, FileTree = 1, BindTree = 2 };

    // The item data along the selected item's path; 0 where the path is shorter.
    struct TreeSelection {
        int group = 0;
        std::size_t library = 0;
        // The function in the library tree; the binding kind in the binding tree.
        std::size_t third = 0;
    };

    explicit TreeContainer(QWidget* parent = nullptr);

    void SetDocument(LibrarianDoc* document) { document_ = document; }
    void RefillActivePage();
    bool HasFocus() const;
    TreeSelection GetSelection() const;
    QTreeWidget* Tree(Page page) const { return trees_[page]; }

    // A selection change or a focus gain in a tree.
    std::function<void()> selectionChanged = [] {};
    // A right-click on an item: the menu of the item's level (200 group, 201 library, 202 function).
    std::function<void(int menu, const QPoint& global)> contextMenu;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fill(Page page);
    void OnContextMenu(Page page, const QPoint& position);

    LibrarianDoc* document_ = nullptr;
    QTreeWidget* trees_[3] = {};
};

} // namespace shelfdesk
