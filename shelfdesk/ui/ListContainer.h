#pragma once
// The right pane: one page at a time, chosen by the selection: the libraries of a group, the functions of a
// library, the arguments and results of a function, the implementation files of a library, or the platform
// binding grid. A click takes the selected rows, which the main window reads as its selection.

#include "shelfdesk/core/Selection.h"

#include <QStackedWidget>
#include <functional>

class QTreeWidget;

namespace shelfdesk {

class LibrarianDoc;
class TargetBindList;

class ListContainer : public QStackedWidget {
    Q_OBJECT

public:
    enum Page { LibraryList = 0, FunctionList = 1, ArgumentList = 2, FileList = 3, BindList = 4 };

    explicit ListContainer(QWidget* parent = nullptr);

    void SetDocument(LibrarianDoc* document) { document_ = document; }
    // Shows the page for that group, library and function; a page shown for another library forgets its grid
    // position.
    void ShowList(Page page, int group, std::size_t library, std::size_t function);
    void RefreshShownList();
    bool HasFocus() const;
    // Group, library and the rows taken at the last click of the shown page.
    Selection GetSelection() const;
    void ForgetTakenRows();
    QTreeWidget* List(Page page) const { return lists_[page]; }
    TargetBindList* BindGrid() const { return bindList_; }

    // A click or right-click took rows.
    std::function<void()> rowsTaken = [] {};
    std::function<void(int menu, const QPoint& global)> contextMenu;
    // A flag of the binding grid was toggled.
    std::function<void()> bindingChanged = [] {};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fill(Page page);
    void TakeRows(Page page, bool onlyHit, QTreeWidget* list, const QPoint& position);

    LibrarianDoc* document_ = nullptr;
    QTreeWidget* lists_[4] = {};
    TargetBindList* bindList_ = nullptr;
    int group_ = 0;
    std::size_t library_ = 0;
    std::size_t function_ = 0;
    std::size_t takenLibrary_ = 0;
    std::vector<std::size_t> takenFunctions_;
    std::vector<std::size_t> takenArgs_;
    std::vector<std::size_t> takenRets_;
};

} // namespace shelfdesk
