/*
 * Lets the user assemble a batch by taking file names from the project list into an ordered list.
 * The batch itself is kept in list_; the tree on the left only displays it. Each button that edits
 * the batch changes list_ first and then calls ShowRows, which rebuilds the tree and sets the
 * state of the move buttons. A row number is the link between the two, and -1 stands for no row.
 */
#include "studio/shell/dialogs/CDlgPrintFiles.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace studio {

namespace {

const QColor RowColor(20, 50, 150);

} // namespace

CDlgPrintFiles::CDlgPrintFiles(PrintSettings& settings, const std::vector<std::string>& projectFiles, QWidget* parent)
    : QWidget(parent), list_(settings), chosen_(new QTreeWidget(this)), all_(new QListWidget(this)) {
    chosen_->setObjectName(QStringLiteral("1120"));
    chosen_->setColumnCount(2);
    chosen_->setHeaderLabels({QStringLiteral("№"), QStringLiteral("Файл")});
    chosen_->setColumnWidth(0, 30);
    chosen_->setColumnWidth(1, 145);
    chosen_->setRootIsDecorated(false);
    chosen_->setSelectionMode(QAbstractItemView::SingleSelection);
    chosen_->setSelectionBehavior(QAbstractItemView::SelectRows);
    chosen_->setStyleSheet(QStringLiteral("QTreeView::item { border-bottom: 1px solid #d0d0d0; }"));
    all_->setObjectName(QStringLiteral("1112"));
    all_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (const std::string& file : projectFiles) {
        all_->addItem(QString::fromStdString(file));
    }
    // Sorting separates the list's order from that of projectFiles, which is why AddSelected takes
    // names from the items and not by index.
    all_->sortItems();

    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    // Indexed by Button, so the texts must stay in the order of that enum: Texts[1] is the caption
    // of Add.
    constexpr const char* Texts[ButtonCount] = {"<--Удалить ",     "Добавить-->",  "Вверх",       "Вниз",
                                                "Очистить список", "Выделить всё", "Сбросить всё"};
    for (int button = 0; button < ButtonCount; ++button) {
        buttons_[button] = new QPushButton(QString::fromUtf8(Texts[button]), this);
        buttons->addWidget(buttons_[button]);
    }
    buttons->addStretch();
    connect(buttons_[Add], &QPushButton::clicked, this, &CDlgPrintFiles::AddSelected);
    connect(buttons_[Remove], &QPushButton::clicked, this, &CDlgPrintFiles::RemoveSelected);
    connect(buttons_[Up], &QPushButton::clicked, this, [this] { Move(true); });
    connect(buttons_[Down], &QPushButton::clicked, this, [this] { Move(false); });
    connect(buttons_[Clear], &QPushButton::clicked, this, [this] {
        list_.Clear();
        ShowRows(-1);
    });
    connect(buttons_[SelectAllFiles], &QPushButton::clicked, this, [this] { SelectAll(true); });
    connect(buttons_[DeselectAllFiles], &QPushButton::clicked, this, [this] { SelectAll(false); });
    connect(chosen_, &QTreeWidget::itemSelectionChanged, this, &CDlgPrintFiles::UpdateMoveButtons);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Выбранные файлы"), this), 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Все файлы проекта"), this), 0, 2);
    layout->addWidget(chosen_, 1, 0);
    layout->addLayout(buttons, 1, 1);
    layout->addWidget(all_, 1, 2);

    list_.Clear();
    ShowRows(-1);
}

int CDlgPrintFiles::SelectedRow() const {
    const QList<QTreeWidgetItem*> selected = chosen_->selectedItems();
    return selected.isEmpty() ? -1 : chosen_->indexOfTopLevelItem(selected.front());
}

// Rebuilds everything from list_. clear() deletes the old items, so no item pointer may be kept
// across a call. Numbers start at 1 while rows start at 0: row 2 is shown as 3.
void CDlgPrintFiles::ShowRows(int selected) {
    chosen_->clear();
    int number = 1;
    for (const std::string& name : list_.Rows()) {
        auto* item = new QTreeWidgetItem(chosen_, {QString::number(number++), QString::fromStdString(name)});
        item->setForeground(0, RowColor);
        item->setForeground(1, RowColor);
    }
    // topLevelItem gives null for -1, which leaves nothing selected.
    if (QTreeWidgetItem* item = chosen_->topLevelItem(selected)) {
        item->setSelected(true);
        chosen_->setCurrentItem(item);
    }
    UpdateMoveButtons();
}

void CDlgPrintFiles::UpdateMoveButtons() {
    const int row = SelectedRow();
    // With no row selected both buttons stay enabled, and Move then returns without doing
    // anything.
    buttons_[Up]->setEnabled(row < 0 || list_.CanMoveUp(row));
    buttons_[Down]->setEnabled(row < 0 || list_.CanMoveDown(row));
}

void CDlgPrintFiles::AddSelected() {
    std::vector<std::string> names;
    // Walks the list from top to bottom, so names are added in sorted order and not in the order
    // they were clicked: picking c and then a passes a, c.
    for (int i = 0; i < all_->count(); ++i) {
        if (all_->item(i)->isSelected()) {
            names.push_back(all_->item(i)->text().toStdString());
        }
    }
    list_.Add(names);
    all_->clearSelection();
    ShowRows(-1);
}

void CDlgPrintFiles::RemoveSelected() {
    const int row = SelectedRow();
    if (row < 0) {
        return;
    }
    list_.Remove(row);
    ShowRows(-1);
}

void CDlgPrintFiles::Move(bool up) {
    const int row = SelectedRow();
    if (row < 0) {
        return;
    }
    // The returned row is selected in the rebuilt tree, and the focus goes back there from the
    // button.
    ShowRows(up ? list_.MoveUp(row) : list_.MoveDown(row));
    chosen_->setFocus();
}

void CDlgPrintFiles::SelectAll(bool select) {
    for (int i = 0; i < all_->count(); ++i) {
        all_->item(i)->setSelected(select);
    }
}

} // namespace studio
