/*
 * Shows one of five pages for a group, library or function and remembers which rows the user took.
 * ShowList stores what to show and switches the page, and RefreshShownList then fills it from the
 * document, so a caller needs both, in that order. Rows carry a number in DataRole. TakeRows reads
 * those numbers into the taken fields when the left button is released or a context menu is
 * requested, then calls rowsTaken, and GetSelection turns the fields into a Selection. Libraries,
 * functions and arguments are numbered from 1, so 0 stands for none.
 */
#include "shelfdesk/ui/ListContainer.h"

#include "platform/ui/ColumnCaptionFit.h"
#include "shelfdesk/core/ArgumentTypes.h"
#include "shelfdesk/core/LibrarianDoc.h"
#include "shelfdesk/core/TargetCodes.h"
#include "shelfdesk/ui/TargetBindList.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTreeWidget>

namespace shelfdesk {

namespace {

constexpr int DataRole = Qt::UserRole;
// Arguments and results share one list, so the number of a result is raised by this mark: argument
// 2 is stored as 2, result 2 as 65538. TakeRows tells them apart by comparing with the mark, which
// works while a function has at most 65536 arguments.
constexpr std::size_t ResultMark = 0x10000;

struct Column {
    const char* title;
    int width;
};

QTreeWidget* MakeList(QWidget* parent, std::initializer_list<Column> columns, bool multiple) {
    auto* list = new QTreeWidget(parent);
    list->setRootIsDecorated(false);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(multiple ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    list->header()->setSectionsClickable(false);
    QStringList titles;
    for (const Column& column : columns) {
        titles << QString::fromUtf8(column.title);
    }
    list->setHeaderLabels(titles);
    int index = 0;
    for (const Column& column : columns) {
        list->setColumnWidth(index++, column.width);
    }
    ui::FitColumnsToCaptions(*list->header());
    return list;
}

// Rewrites the rows in place, so that a refill keeps the selection and the scroll position of reused rows.
class RowWriter {
public:
    explicit RowWriter(QTreeWidget* list) : list_(list), existing_(list->topLevelItemCount()) {}
    // Drops the rows left over from longer earlier content: with five rows before and three
    // written, the last two go. A writer that wrote nothing empties the list. takeTopLevelItem
    // hands the item over to the caller, so it has to be deleted here.
    ~RowWriter() {
        while (list_->topLevelItemCount() > written_) {
            delete list_->takeTopLevelItem(list_->topLevelItemCount() - 1);
        }
    }
    void Row(const QStringList& texts, qulonglong data) {
        // existing_ is the row count before the refill, so rows past it need new items;
        // constructing an item with the list as parent appends it.
        QTreeWidgetItem* item = written_ < existing_ ? list_->topLevelItem(written_) : new QTreeWidgetItem(list_);
        // Columns beyond the end of texts keep their old text in a reused row, so a caller must
        // pass an empty string for a column that has to be blank.
        for (int column = 0; column < texts.size(); ++column) {
            item->setText(column, texts[column]);
        }
        item->setData(0, DataRole, data);
        ++written_;
    }

private:
    QTreeWidget* list_;
    int existing_;
    int written_ = 0;
};

QString Text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

} // namespace

ListContainer::ListContainer(QWidget* parent) : QStackedWidget(parent) {
    lists_[LibraryList] = MakeList(this, {{"Название", 200}, {"Количество функций", 100}, {"Описание", 300}}, false);
    lists_[FunctionList] = MakeList(this, {{"Название1", 150}, {"Название2", 150}, {"Описание", 300}}, true);
    lists_[ArgumentList] =
        MakeList(this, {{"№", 50}, {"Название", 200}, {"Вход/Выход", 50}, {"Тип", 100}, {"По умолчанию", 100}}, false);
    lists_[FileList] = MakeList(this, {{"Файл", 200}, {"Путь к файлу", 400}}, false);
    // Pages are added in enum order, with the grid after them, so that the stack's index equals
    // the Page value. The casts between currentIndex and Page rely on this.
    for (int page = LibraryList; page <= FileList; ++page) {
        QTreeWidget* list = lists_[page];
        addWidget(list);
        if (page == FileList) {
            continue;
        }
        list->viewport()->installEventFilter(this);
        connect(list, &QTreeWidget::customContextMenuRequested, this, [this, page, list](const QPoint& position) {
            // With onlyHit, TakeRows uses the item under the position without a null check, so a
            // request over empty space has to end here.
            if (list->itemAt(position) == nullptr) {
                return;
            }
            // The row is taken before the menu opens, so that the menu's commands apply to the row
            // under the pointer.
            TakeRows(static_cast<Page>(page), true, list, position);
            if (contextMenu) {
                contextMenu(page == LibraryList    ? 201
                            : page == FunctionList ? 202
                                                   : 203,
                            list->viewport()->mapToGlobal(position));
            }
        });
    }
    bindList_ = new TargetBindList(this);
    bindList_->changed = [this] { bindingChanged(); };
    addWidget(bindList_);
    setCurrentIndex(LibraryList);
}

// Watches without consuming: the event still goes on to the list, which handles the click itself.
// Mouse events arrive at the viewport, and their position is in the coordinates that itemAt
// expects.
bool ListContainer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int page = LibraryList; page < FileList; ++page) {
            if (watched == lists_[page]->viewport()) {
                TakeRows(static_cast<Page>(page), false, lists_[page],
                         static_cast<QMouseEvent*>(event)->position().toPoint());
            }
        }
    }
    return QStackedWidget::eventFilter(watched, event);
}

// With onlyHit this takes the single row at the position, even when others are selected. Otherwise
// it takes the whole selection, sorted into display order first, because selectedItems gives no
// order to rely on. The rows taken earlier on the same page are replaced.
void ListContainer::TakeRows(Page page, bool onlyHit, QTreeWidget* list, const QPoint& position) {
    QList<QTreeWidgetItem*> items = list->selectedItems();
    if (onlyHit) {
        items = {list->itemAt(position)};
    } else {
        std::sort(items.begin(), items.end(), [list](QTreeWidgetItem* a, QTreeWidgetItem* b) {
            return list->indexOfTopLevelItem(a) < list->indexOfTopLevelItem(b);
        });
    }
    switch (page) {
    case LibraryList: {
        // The library page goes by the row that was hit and not by the selection, so a click on
        // empty space takes 0, no library.
        QTreeWidgetItem* hit = list->itemAt(position);
        takenLibrary_ = hit != nullptr ? hit->data(0, DataRole).toULongLong() : 0;
        break;
    }
    case FunctionList:
        takenFunctions_.clear();
        for (QTreeWidgetItem* item : items) {
            takenFunctions_.push_back(item->data(0, DataRole).toULongLong());
        }
        break;
    case ArgumentList:
        takenArgs_.clear();
        takenRets_.clear();
        for (QTreeWidgetItem* item : items) {
            const std::size_t data = item->data(0, DataRole).toULongLong();
            if (data > ResultMark) {
                takenRets_.push_back(data - ResultMark);
            } else {
                takenArgs_.push_back(data);
            }
        }
        break;
    default:
        break;
    }
    rowsTaken();
}

void ListContainer::ForgetTakenRows() {
    takenLibrary_ = 0;
    takenFunctions_.clear();
    takenArgs_.clear();
    takenRets_.clear();
}

bool ListContainer::HasFocus() const {
    QWidget* shown = currentWidget();
    return shown != nullptr && (shown->hasFocus() || shown->isAncestorOf(QApplication::focusWidget()));
}

// When no row was taken, state keeps its default value. The argument page reports the function it
// shows even then, and the file and binding pages report just group and library.
Selection ListContainer::GetSelection() const {
    Selection selection;
    selection.group = group_;
    selection.library = library_;
    switch (currentIndex()) {
    case LibraryList:
        selection.library = takenLibrary_;
        if (takenLibrary_ != 0) {
            selection.state = SelectionState::ListLibrarySelected;
        }
        break;
    case FunctionList:
        selection.functions = takenFunctions_;
        if (!takenFunctions_.empty()) {
            selection.state = SelectionState::ListFunctionSelected;
        }
        break;
    case ArgumentList:
        selection.functions = {function_};
        selection.args = takenArgs_;
        selection.rets = takenRets_;
        if (!takenArgs_.empty() || !takenRets_.empty()) {
            selection.state = SelectionState::ListArgumentSelected;
        }
        break;
    default:
        break;
    }
    return selection;
}

void ListContainer::ShowList(Page page, int group, std::size_t library, std::size_t function) {
    const bool other = group != group_ || library != library_;
    group_ = group;
    library_ = library;
    function_ = function;
    if (other && page == BindList) {
        bindList_->Model().SetFocusCell(ui::CCellID{-1, -1});
    }
    setCurrentIndex(page);
}

void ListContainer::RefreshShownList() {
    Fill(static_cast<Page>(currentIndex()));
}

void ListContainer::Fill(Page page) {
    if (document_ == nullptr) {
        return;
    }
    // Zero or a number past the end gives null. The cases below then write no rows, and the
    // RowWriter clears the page.
    LibraryDoc* library =
        library_ != 0 && library_ <= document_->GetLibraryCount() ? &document_->GetLibrary(library_) : nullptr;
    // Must come before the RowWriter, because the grid has no entry in lists_, which holds the
    // four tree widgets.
    if (page == BindList) {
        bindList_->Reload(library, document_->GetCatalogue());
        return;
    }
    RowWriter rows(lists_[page]);
    switch (page) {
    case LibraryList:
        for (std::size_t place = 0; place < document_->GetLibraryCount() && group_ != 0; ++place) {
            const std::size_t number = document_->GetSortedLibrary(place);
            const LibraryDoc& each = document_->GetLibrary(number);
            // Both sides are yes or no: the available group takes the available libraries, and
            // another non-zero group takes the rest.
            if ((group_ == AvailableGroup) == each.IsAvailable()) {
                // The row carries the library's number and not its sorted place. If library 3
                // sorts first, the top row carries 3, and a click on it leads back to
                // GetLibrary(3).
                rows.Row({Text(each.GetName()), QString::number(each.GetFunctionCount()), Text(each.GetDescription())},
                         number);
            }
        }
        break;
    case FunctionList:
        for (std::size_t index = 0; library != nullptr && index < library->GetFunctionCount(); ++index) {
            const std::size_t position = library->GetSortedFunction(index);
            const FunctionDoc& function = library->GetFunction(position);
            rows.Row({Text(function.GetName1()), Text(function.GetName2()), Text(function.GetDescription())}, position);
        }
        break;
    case ArgumentList:
        if (library != nullptr && function_ >= 1 && function_ <= library->GetFunctionCount()) {
            const FunctionDoc& function = library->GetFunction(function_);
            for (std::size_t k = 1; k <= function.GetArgCount(); ++k) {
                const FuncArg& arg = function.GetArg(k);
                rows.Row({QString::number(k), Text(arg.GetName()), QStringLiteral("Вход"),
                          Text(TypeName(arg.GetType())), Text(arg.GetDefaultText())},
                         k);
            }
            for (std::size_t k = 1; k <= function.GetRetCount(); ++k) {
                const FuncRet& ret = function.GetRet(k);
                // Results count from 1 again in the first column. The empty last text clears a
                // default value left by an argument that used this row before.
                rows.Row({QString::number(k), Text(ret.GetName()), QStringLiteral("Выход"),
                          Text(TypeName(ret.GetType())), QString()},
                         ResultMark + k);
            }
        }
        break;
    case FileList:
        if (library != nullptr) {
            const char* titles[] = {"Для ОС Windows", "Для ОС Linux", "Для ОС QNX", "Для \"Отладчика\""};
            for (std::size_t row = 0; row < ImplFileCodes.size(); ++row) {
                rows.Row({QString::fromUtf8(titles[row]), Text(library->GetImplFile(ImplFileCodes[row]))}, row);
            }
        }
        break;
    default:
        break;
    }
}

} // namespace shelfdesk
