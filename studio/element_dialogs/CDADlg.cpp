/*
 * Builds and runs the dialog in which each data array gets its ordered list of variable numbers.
 * Callers load arrays, database rows and array variables first; exec() then fills the widgets from
 * them. While an array is shown, the entry tree is the working copy, and it is written back to
 * records_ when another array is chosen or on OK, after validation. The kind combo decides what
 * the right-hand list offers and how the entries' positions are looked up. Row changes go through
 * Renumber(), and at most one cell is edited in place, tracked by editedRow_.
 */
#include "studio/element_dialogs/CDADlg.h"

#include "platform/ui/ColumnCaptionFit.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/widgets/CListCtrlEx.h"
#include "platform/ui/widgets/DialogButtons.h"
#include "studio/dictionaries/VarListIndex.h"
#include "studio/element_dialogs/CDADlgEditData.h"
#include "studio/element_dialogs/CDADlgRename.h"
#include "studio/element_dialogs/CValueEdit5.h"
#include "studio/element_dialogs/DataArrayDialogTexts.h"
#include "studio/element_dialogs/DataArrayKinds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace studio {

namespace {

// Shown in the position column when FindPosition() returns nullopt. An empty position means
// something else: a matching row with no text, or an entry that needs no database lookup, such as
// the interval marker.
constexpr const char* NotInDatabase = "Нет в БД";
// Intermediate variables have no stored rows, so the list is generated as the numbers 1 to 9999.
// The same value bounds the prefix search.
constexpr int IntermediateCount = 9999;
const QString Marker = QString::fromUtf8(DataArrayIntervalMarker.data(), DataArrayIntervalMarker.size());

// The object name is the key by which GetButton() finds the button through findChild, so it has to
// stay unique among the dialog's buttons.
QPushButton* IconButton(QWidget* parent, QStyle::StandardPixmap icon, const char* name) {
    auto* button = new QPushButton(parent->style()->standardIcon(icon), QString(), parent);
    button->setObjectName(name);
    return button;
}

QPushButton* TextButton(QWidget* parent, const char* text, const char* name) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

// Case is folded while the text is still a QString, so Cyrillic letters change case too. Folding
// the UTF-8 bytes one at a time would miss them.
std::string Upper(const QString& text) {
    return text.toUpper().toStdString();
}

} // namespace

CDADlg::CDADlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Назначение номеров переменных для массивов данных ");
    auto* layout = new QGridLayout(this);

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel("Массивы :", this));
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel("Наименование массива:", this));
    arrays_ = new QComboBox(this);
    nameRow->addWidget(arrays_, 1);
    QPushButton* rename = TextButton(this, "...", "rename");
    nameRow->addWidget(rename);
    left->addLayout(nameRow);
    auto* entryRow = new QHBoxLayout;
    entries_ = new ui::CListCtrlEx(this);
    entries_->setColumnCount(3);
    entries_->setHeaderLabels({"№ п/п", "Номер", "Позиция"});
    entries_->header()->resizeSection(0, 50);
    entries_->header()->resizeSection(1, 50);
    entries_->header()->resizeSection(2, 70);
    ui::FitColumnsToCaptions(*entries_->header());
    entries_->setRootIsDecorated(false);
    entries_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    entryRow->addWidget(entries_, 1);
    auto* entryButtons = new QVBoxLayout;
    QPushButton* up = IconButton(this, QStyle::SP_ArrowUp, "up");
    QPushButton* down = IconButton(this, QStyle::SP_ArrowDown, "down");
    QPushButton* interval = TextButton(this, "...", "interval");
    QPushButton* asText = IconButton(this, QStyle::SP_FileDialogContentsView, "text");
    for (QPushButton* button : {up, down, interval, asText})
        entryButtons->addWidget(button);
    entryButtons->addStretch();
    entryRow->addLayout(entryButtons);
    left->addLayout(entryRow);
    layout->addLayout(left, 0, 0);

    auto* middle = new QVBoxLayout;
    middle->addStretch();
    QPushButton* takeOver = IconButton(this, QStyle::SP_ArrowLeft, "takeOver");
    QPushButton* remove = IconButton(this, QStyle::SP_ArrowRight, "remove");
    middle->addWidget(takeOver);
    middle->addWidget(remove);
    middle->addStretch();
    layout->addLayout(middle, 0, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(" Переменные :", this));
    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(new QLabel("Тип переменной:", this));
    kinds_ = new QComboBox(this);
    kindRow->addWidget(kinds_, 1);
    filter_ = new QCheckBox("Фильтрация", this);
    kindRow->addWidget(filter_);
    right->addLayout(kindRow);
    auto* fieldRow = new QHBoxLayout;
    // filterFields_[n] belongs to column n of the variable list, so both must keep the same four
    // columns in the same order.
    for (std::size_t column = 0; column < filterFields_.size(); ++column) {
        filterFields_[column] = new QLineEdit(this);
        fieldRow->addWidget(filterFields_[column]);
    }
    right->addLayout(fieldRow);
    variables_ = new ui::CListCtrlEx(this);
    variables_->setColumnCount(4);
    variables_->setHeaderLabels({"Номер", "Позиция", "Имя 1", "Имя 2"});
    variables_->header()->resizeSection(0, 50);
    variables_->header()->resizeSection(1, 187);
    variables_->header()->resizeSection(2, 70);
    variables_->header()->resizeSection(3, 70);
    ui::FitColumnsToCaptions(*variables_->header());
    variables_->setRootIsDecorated(false);
    variables_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    right->addWidget(variables_, 1);
    layout->addLayout(right, 0, 2);

    QDialogButtonBox* buttons = ui::MakeOkCancelButtons(*this);
    // QDialog::accept is virtual, so a connection to it already reaches the override. If it stayed
    // beside the one made below, a single click would run accept() twice: the first run could
    // close a cell edit and the second could close the dialog.
    disconnect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    disconnect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDADlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDADlg::reject);
    layout->addWidget(buttons, 1, 0, 1, 3);

    // The editor is a child of the viewport because EditCell() places it with visualItemRect(),
    // which returns viewport coordinates.
    cellEditor_ = new CValueEdit5(entries_->viewport());
    cellEditor_->hide();

    for (ui::CListCtrlEx* list : {entries_, variables_}) {
        list->SetOwnerDraw(true);
        list->EnableSorting(true);
    }
    variables_->SetColumnNumeric(0);
    entries_->SetColumnNumeric(0);
    entries_->SetColumnNumeric(1);

    // Wraps an action so that an open cell edit is dropped before it runs. editedRow_ is a plain
    // row index, so moving, inserting or removing rows during an edit would leave it pointing at a
    // different entry.
    const auto endingEdit = [this](auto action) {
        return [this, action] {
            CancelCellEdit();
            action();
        };
    };
    connect(up, &QPushButton::clicked, this, endingEdit([this] { Move(-1); }));
    connect(down, &QPushButton::clicked, this, endingEdit([this] { Move(1); }));
    connect(interval, &QPushButton::clicked, this, endingEdit([this] { InsertInterval(); }));
    connect(asText, &QPushButton::clicked, this, endingEdit([this] { EditAsText(); }));
    connect(takeOver, &QPushButton::clicked, this, endingEdit([this] { TakeOver(); }));
    connect(remove, &QPushButton::clicked, this, endingEdit([this] { RemoveSelected(); }));
    connect(rename, &QPushButton::clicked, this, &CDADlg::Rename);
    connect(variables_, &QTreeWidget::itemDoubleClicked, this, endingEdit([this] { TakeOver(); }));
    // Only the number column can be edited; the place and the position are derived from it by
    // Renumber() and SetPositionColumn().
    connect(entries_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int column) {
        if (column == 1)
            EditCell(entries_->indexOfTopLevelItem(item));
    });
    // Pressing the mouse on a row discards the open edit without storing the typed text. Only
    // accept() goes through FinishCellEdit().
    connect(entries_, &QTreeWidget::itemPressed, this, [this] { CancelCellEdit(); });
    connect(kinds_, &QComboBox::currentIndexChanged, this, [this] {
        CancelCellEdit();
        OnKindChanged();
    });
    connect(arrays_, &QComboBox::currentIndexChanged, this, [this](int index) {
        CancelCellEdit();
        OnArrayChanged(index);
    });
    connect(filter_, &QCheckBox::toggled, this, &CDADlg::OnFilterBox);
    // Columns are passed on counted from 1, because 0 in filterColumn_ means that no column has
    // been chosen.
    for (std::size_t column = 0; column < filterFields_.size(); ++column) {
        connect(filterFields_[column], &QLineEdit::textChanged, this,
                [this, column] { OnFilterField(static_cast<int>(column) + 1); });
    }
}

QPushButton* CDADlg::GetButton(const char* name) const {
    return findChild<QPushButton*>(name);
}

// The combo row of an array is its place in records_, whereas GetArrayName() and GetArrayNumbers()
// search by the stored index. The two agree only when indexes are added from 0 without gaps.
// Arrays have to be added before exec(), which fills the combo.
void CDADlg::AddArray(int index, const std::string& name, int, int count, const DataArrayEntries& numbers) {
    records_.push_back({index, name, count, numbers});
}

// Replaces the rows set earlier for the same code. The code is compared with the result of
// CurrentKind(), not with a position in the kind combo.
void CDADlg::SetDatabaseRows(int kindCode, std::vector<DataArrayDbRow> rows) {
    databaseRows_[kindCode] = std::move(rows);
}

std::string CDADlg::GetArrayName(int index) const {
    for (const CDAList& record : records_) {
        if (record.index == index)
            return record.name;
    }
    return {};
}

// Clears the output first, then appends the expanded numbers of each record with this index as
// decimal text. An unknown index therefore gives an empty vector, the same result as an array
// without entries.
void CDADlg::GetArrayNumbers(int index, std::vector<std::string>& numbers) const {
    numbers.clear();
    for (const CDAList& record : records_) {
        if (record.index != index)
            continue;
        for (int number : ExpandDataArrayEntries(record.numbers))
            numbers.push_back(std::to_string(number));
    }
}

// Signals are blocked while the combos are filled, because each clear or first insertion would
// otherwise run the change handlers on half-built lists and use up skipValidation_. The handlers
// are then called once by hand.
int CDADlg::exec() {
    // Entries still in the tree from an earlier run must not be checked or written into a record,
    // so the first OnArrayChanged() goes straight to loading.
    skipValidation_ = true;
    {
        const QSignalBlocker kindBlocker(kinds_);
        kinds_->clear();
        int entry = 0;
        for (const DataArrayKindEntry& kind : DataArrayFixedKinds())
            kinds_->addItem(kind.text, entry++);
        // Every array variable carries the same item data, so FillVariableList() tells them apart
        // by the combo text.
        for (const DataArrayVariable& array : arrayVariables_)
            kinds_->addItem(QString::fromStdString(array.name), DataArrayArrayKind);
        kinds_->setCurrentIndex(0);
        const QSignalBlocker arrayBlocker(arrays_);
        arrays_->clear();
        for (const CDAList& record : records_)
            arrays_->addItem(QString::fromStdString(record.name));
        arrays_->setCurrentIndex(records_.empty() ? -1 : 0);
    }
    OnKindChanged();
    OnArrayChanged(arrays_->currentIndex());
    filtering_ = false;
    filterColumn_ = 0;
    filter_->setChecked(false);
    return QDialog::exec();
}

// Returns null while no array is shown, that is when shownArray_ is -1. The pointer goes into
// records_, so a later AddArray() may invalidate it.
CDAList* CDADlg::Current() {
    return shownArray_ >= 0 && shownArray_ < static_cast<int>(records_.size()) ? &records_[shownArray_] : nullptr;
}

int CDADlg::CurrentKind() const {
    return DataArrayKindOfEntry(kinds_->currentData().toInt());
}

// Reads the number column from top to bottom, interval markers and empty cells included. Row order
// is therefore the order in which entries are stored.
DataArrayEntries CDADlg::ListedEntries() const {
    DataArrayEntries listed;
    for (int row = 0; row < entries_->topLevelItemCount(); ++row)
        listed.push_back(entries_->topLevelItem(row)->text(1).toStdString());
    return listed;
}

// Numbers are compared as text, so an entry matches only in plain decimal form: 7 is found as "7"
// but not as "007". If a number occurs twice among the rows, the first one supplies the position.
std::optional<std::string> CDADlg::FindPosition(const std::string& entry) const {
    const int kind = CurrentKind();
    if (entry == DataArrayIntervalMarker || !IsDataArrayDatabaseKind(kind))
        return std::string();
    const auto rows = databaseRows_.find(kind);
    if (rows == databaseRows_.end())
        return std::nullopt;
    for (const DataArrayDbRow& row : rows->second) {
        if (std::to_string(row.number) == entry)
            return row.position;
    }
    return std::nullopt;
}

void CDADlg::SetPositionColumn(QTreeWidgetItem& row) {
    const auto position = FindPosition(row.text(1).toStdString());
    row.setText(2, position ? QString::fromStdString(*position) : QString(NotInDatabase));
}

// A change of kind leaves the entries themselves alone and only looks up their positions again.
// Intermediate variables have nothing but a number, so the other three filter fields are disabled
// for them.
void CDADlg::OnKindChanged() {
    const int kind = CurrentKind();
    for (std::size_t column = 1; column < filterFields_.size(); ++column)
        filterFields_[column]->setEnabled(!IsDataArrayIntermediateKind(kind));
    FillVariableList();
    for (int row = 0; row < entries_->topLevelItemCount(); ++row)
        SetPositionColumn(*entries_->topLevelItem(row));
}

// Rebuilds the right-hand list for the current kind. For database and array kinds only the pattern
// of the last edited column is applied; patterns of several columns are not combined. It also sets
// searchRange_, the row limit for OnFilterField().
void CDADlg::FillVariableList() {
    const int kind = CurrentKind();
    // With no column chosen every row passes, rather than none.
    const std::string pattern =
        filterColumn_ == 0 ? std::string() : patterns_[static_cast<std::size_t>(filterColumn_ - 1)];
    const auto passes = [&](const std::array<std::string, 4>& texts) {
        return !filtering_ || filterColumn_ == 0 ||
               VarListIndex::MatchMask(texts[static_cast<std::size_t>(filterColumn_ - 1)], pattern);
    };
    const QSignalBlocker blocker(variables_);
    variables_->clear();
    const auto addRow = [this](const std::array<std::string, 4>& texts) {
        auto* row = new QTreeWidgetItem(variables_);
        for (int column = 0; column < 4; ++column)
            row->setText(column, QString::fromStdString(texts[static_cast<std::size_t>(column)]));
    };
    if (IsDataArrayIntermediateKind(kind)) {
        // The number pattern applies here whichever column was edited last, since the number is
        // the only text these rows have.
        const std::string numberPattern = filtering_ ? patterns_[0] : std::string();
        for (int number : NumbersMatching(1, IntermediateCount, numberPattern))
            addRow({std::to_string(number), {}, {}, {}});
        searchRange_ = IntermediateCount;
    } else if (IsDataArrayDatabaseKind(kind)) {
        const auto rows = databaseRows_.find(kind);
        const std::vector<DataArrayDbRow> none;
        const std::vector<DataArrayDbRow>& listed = rows == databaseRows_.end() ? none : rows->second;
        for (const DataArrayDbRow& record : listed) {
            const std::array<std::string, 4> texts = {std::to_string(record.number), record.position, record.name1,
                                                      record.name2};
            if (passes(texts))
                addRow(texts);
        }
        searchRange_ = static_cast<int>(listed.size());
    } else {
        const QString name = kinds_->currentText();
        // The array is found by name without regard to case and the first match ends the search.
        // Its rows are the indexes 1 to size, so a size of 3 lists 1, 2 and 3, and a size of 0
        // lists nothing.
        for (const DataArrayVariable& array : arrayVariables_) {
            if (QString::fromStdString(array.name).compare(name, Qt::CaseInsensitive) != 0)
                continue;
            for (int index = 1; index <= array.size; ++index) {
                const std::array<std::string, 4> texts = {std::to_string(index), {}, {}, {}};
                if (passes(texts))
                    addRow(texts);
            }
            break;
        }
        searchRange_ = 0;
    }
    // Selecting the first row gives TakeOver() something to copy without a click.
    if (QTreeWidgetItem* first = variables_->topLevelItem(0)) {
        variables_->setCurrentItem(first);
        first->setSelected(true);
    }
}

bool CDADlg::ValidateListed() {
    const auto fault = ValidateDataArrayEntries(ListedEntries());
    if (!fault)
        return true;
    ui::GetMessageService().Show(DataArrayListFaultText(*fault), {}, ui::MessageIcon::Exclamation);
    entries_->setFocus();
    return false;
}

// Stores the entries of the array being left, then loads the one at index. Until the check passes,
// shownArray_ still names the old array, so Current() is the right record to write to. An index of
// -1 shows an empty list.
bool CDADlg::OnArrayChanged(int index) {
    if (skipValidation_) {
        skipValidation_ = false;
    } else if (CDAList* shown = Current()) {
        if (!ValidateListed()) {
            // The combo has already moved on, so it is set back to the array still shown. Without
            // the blocker this would call the handler again and repeat the message.
            const QSignalBlocker blocker(arrays_);
            arrays_->setCurrentIndex(shownArray_);
            return false;
        }
        shown->numbers = ListedEntries();
        shown->count = static_cast<int>(shown->numbers.size());
    }
    shownArray_ = index;
    ShowEntries(Current() == nullptr ? DataArrayEntries{} : Current()->numbers);
    return true;
}

// Replaces all rows without touching records_. Renumber() runs last because it works out the
// places from the complete list.
void CDADlg::ShowEntries(const DataArrayEntries& entries) {
    const QSignalBlocker blocker(entries_);
    entries_->clear();
    for (const std::string& entry : entries)
        InsertEntryRow(entries_->topLevelItemCount(), QString::fromStdString(entry), {});
    for (int row = 0; row < entries_->topLevelItemCount(); ++row)
        SetPositionColumn(*entries_->topLevelItem(row));
    if (QTreeWidgetItem* first = entries_->topLevelItem(0)) {
        entries_->setCurrentItem(first);
        first->setSelected(true);
    }
    Renumber();
}

// The place column stays empty until the caller runs Renumber(). The tree takes ownership of the
// row.
QTreeWidgetItem* CDADlg::InsertEntryRow(int at, const QString& entry, const QString& position) {
    auto* row = new QTreeWidgetItem;
    row->setText(1, entry);
    row->setText(2, position);
    entries_->insertTopLevelItem(at, row);
    return row;
}

// Places depend on the whole list, so they are recomputed for all rows after each change. The
// result is indexed by row and so needs one value per entry; a value of 0 or less leaves the cell
// blank.
void CDADlg::Renumber() {
    const std::vector<int> places = DataArrayEntryPlaces(ListedEntries());
    for (int row = 0; row < entries_->topLevelItemCount(); ++row) {
        const int place = places[static_cast<std::size_t>(row)];
        entries_->topLevelItem(row)->setText(0, place > 0 ? QString::number(place) : QString());
    }
}

// Copies the selected variables below the current entry, or to the top when there is none. The
// position text can be copied as it stands because both lists follow the same kind. The same
// variable may be taken over repeatedly.
void CDADlg::TakeOver() {
    if (QTreeWidgetItem* focused = variables_->currentItem())
        focused->setSelected(true);
    const QList<QTreeWidgetItem*> chosen = variables_->selectedItems();
    if (chosen.isEmpty())
        return;
    std::vector<QTreeWidgetItem*> ordered(chosen.begin(), chosen.end());
    // selectedItems() promises no particular order, so the rows are sorted by their place in the
    // list to keep the visible sequence.
    std::sort(ordered.begin(), ordered.end(), [this](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        return variables_->indexOfTopLevelItem(a) < variables_->indexOfTopLevelItem(b);
    });
    entries_->clearSelection();
    int at = entries_->currentItem() == nullptr ? 0 : entries_->indexOfTopLevelItem(entries_->currentItem()) + 1;
    QTreeWidgetItem* last = nullptr;
    for (QTreeWidgetItem* variable : ordered) {
        last = InsertEntryRow(at++, variable->text(0), variable->text(1));
        last->setSelected(true);
        // NoUpdate moves the current row without clearing the selection, so all the new entries
        // stay selected together.
        entries_->setCurrentItem(last, 0, QItemSelectionModel::NoUpdate);
    }
    Renumber();
    entries_->scrollToItem(last);
}

void CDADlg::RemoveSelected() {
    if (QTreeWidgetItem* focused = entries_->currentItem())
        focused->setSelected(true);
    const QList<QTreeWidgetItem*> chosen = entries_->selectedItems();
    if (chosen.isEmpty())
        return;
    // Finds the row to select afterwards. Removing rows 2 and 4 of six gives 4 - 1 = 3, which is
    // where the former row 5 ends up. If the end of the list was removed, the index is clamped to
    // the new last row.
    int lastPlace = 0;
    for (QTreeWidgetItem* row : chosen)
        lastPlace = std::max(lastPlace, entries_->indexOfTopLevelItem(row));
    lastPlace -= static_cast<int>(chosen.size()) - 1;
    entries_->setUpdatesEnabled(false);
    // Deleting a QTreeWidgetItem also takes it out of its tree. The items in chosen are dangling
    // after this line.
    qDeleteAll(chosen);
    entries_->setUpdatesEnabled(true);
    const int count = entries_->topLevelItemCount();
    if (count > 0) {
        QTreeWidgetItem* next = entries_->topLevelItem(std::min(lastPlace, count - 1));
        entries_->setCurrentItem(next);
        next->setSelected(true);
    }
    Renumber();
}

// Moves the selected entries one row by swapping the texts of columns 1 and 2; the items stay
// where they are. The selection is tracked in a vector and applied at the end, so it follows the
// texts.
void CDADlg::Move(int step) {
    if (QTreeWidgetItem* focused = entries_->currentItem())
        focused->setSelected(true);
    const int count = entries_->topLevelItemCount();
    std::vector<bool> selected(static_cast<std::size_t>(count));
    for (int row = 0; row < count; ++row)
        selected[static_cast<std::size_t>(row)] = entries_->topLevelItem(row)->isSelected();
    const auto swapRows = [&](int a, int b) {
        QTreeWidgetItem* first = entries_->topLevelItem(a);
        QTreeWidgetItem* second = entries_->topLevelItem(b);
        for (int column : {1, 2}) {
            const QString text = first->text(column);
            first->setText(column, second->text(column));
            second->setText(column, text);
        }
        std::vector<bool>::swap(selected[static_cast<std::size_t>(a)], selected[static_cast<std::size_t>(b)]);
    };
    if (step < 0) {
        // Going up, rows are visited from the top so that a block moves as a whole. With rows 1
        // and 2 selected, row 1 swaps with 0, which frees row 1 for row 2. With rows 0 and 1
        // selected nothing moves, as row 1 has a selected neighbour above. Going down mirrors this
        // from the bottom.
        for (int row = 1; row < count; ++row) {
            if (selected[static_cast<std::size_t>(row)] && !selected[static_cast<std::size_t>(row - 1)])
                swapRows(row, row - 1);
        }
    } else {
        for (int row = count - 2; row >= 0; --row) {
            if (selected[static_cast<std::size_t>(row)] && !selected[static_cast<std::size_t>(row + 1)])
                swapRows(row, row + 1);
        }
    }
    entries_->clearSelection();
    for (int row = 0; row < count; ++row)
        entries_->topLevelItem(row)->setSelected(selected[static_cast<std::size_t>(row)]);
    Renumber();
}

// Puts a marker directly below the current entry and does nothing without one. Its surroundings
// are not checked here; that is left to ValidateListed().
void CDADlg::InsertInterval() {
    QTreeWidgetItem* focused = entries_->currentItem();
    if (focused == nullptr)
        return;
    entries_->clearSelection();
    QTreeWidgetItem* row = InsertEntryRow(entries_->indexOfTopLevelItem(focused) + 1, Marker, {});
    entries_->setCurrentItem(row);
    row->setSelected(true);
    Renumber();
}

void CDADlg::EditAsText() {
    std::string text;
    for (const std::string& entry : ListedEntries())
        text += entry + " ";
    DataArrayEntries read;
    // If OK gives a text without entries, the dialog opens again with that text. The list can
    // therefore not be emptied this way, and Cancel keeps the existing rows.
    while (read.empty()) {
        CDADlgEditData sequence(this);
        sequence.SetText(text);
        if (sequence.exec() != QDialog::Accepted)
            return;
        text = sequence.GetText();
        read = ReadDataArraySequence(text);
    }
    ShowEntries(read);
}

void CDADlg::Rename() {
    CDAList* shown = Current();
    if (shown == nullptr)
        return;
    CDADlgRename rename(this);
    rename.SetName(shown->name);
    if (rename.exec() != QDialog::Accepted)
        return;
    // The name goes into the record at once, unlike the entries, which wait for a change of array
    // or OK.
    shown->name = rename.GetName();
    const QSignalBlocker blocker(arrays_);
    arrays_->setItemText(shownArray_, QString::fromStdString(shown->name));
}

// The fields serve two purposes. With the filter on, the text is a mask and the list is rebuilt;
// otherwise it is a prefix to jump to, ignoring case. Each mode keeps its own texts, so switching
// does not mix them.
void CDADlg::OnFilterField(int column) {
    filterColumn_ = column;
    const std::string text = filterFields_[static_cast<std::size_t>(column - 1)]->text().toStdString();
    if (filtering_) {
        patterns_[static_cast<std::size_t>(column - 1)] = text;
        FillVariableList();
        return;
    }
    searchTexts_[static_cast<std::size_t>(column - 1)] = text;
    const std::string wanted = Upper(QString::fromStdString(text));
    const int range = std::min(searchRange_, variables_->topLevelItemCount());
    for (int row = 0; row < range; ++row) {
        QTreeWidgetItem* item = variables_->topLevelItem(row);
        // An empty text is a prefix of everything, so clearing a field jumps to the first row.
        if (Upper(item->text(column - 1)).starts_with(wanted)) {
            variables_->clearSelection();
            variables_->setCurrentItem(item);
            item->setSelected(true);
            variables_->scrollToItem(item);
            return;
        }
    }
}

void CDADlg::OnFilterBox(bool on) {
    filtering_ = on;
    if (on) {
        for (std::size_t column = 0; column < patterns_.size(); ++column) {
            if (!patterns_[column].empty()) {
                filterFields_[column]->setText(QString::fromStdString(patterns_[column]));
                // setText() emits textChanged only if the text differs. The direct call makes sure
                // the filter is applied when the field already holds the pattern.
                OnFilterField(static_cast<int>(column) + 1);
                return;
            }
        }
        return;
    }
    for (std::size_t column = 0; column < searchTexts_.size(); ++column) {
        // Without the blocker, putting back each search text would start a search of its own and
        // move the selection.
        const QSignalBlocker blocker(filterFields_[column]);
        filterFields_[column]->setText(QString::fromStdString(searchTexts_[column]));
    }
    OnKindChanged();
}

void CDADlg::EditCell(int row) {
    QTreeWidgetItem* item = entries_->topLevelItem(row);
    if (item == nullptr)
        return;
    editedRow_ = row;
    // The row rectangle is cut on the left at the start of column 1 and then limited to that
    // column's width, so the editor covers just the number cell.
    cellEditor_->setGeometry(entries_->visualItemRect(item)
                                 .adjusted(entries_->header()->sectionPosition(1), 0, 0, 0)
                                 .intersected(QRect(entries_->header()->sectionPosition(1), 0,
                                                    entries_->header()->sectionSize(1), entries_->height())));
    cellEditor_->setFont(font());
    cellEditor_->setText(item->text(1));
    cellEditor_->show();
    cellEditor_->setFocus();
}

// Accepts a number that ReadDataArrayCellNumber() can read, or exactly the interval marker. For
// other text the editor stays open with the focus, and the entry keeps its old value.
bool CDADlg::FinishCellEdit() {
    QTreeWidgetItem* item = entries_->topLevelItem(editedRow_);
    const auto value = ReadDataArrayCellNumber(cellEditor_->text().toStdString());
    const bool marker = cellEditor_->text() == Marker;
    if (!value && !marker) {
        ui::GetMessageService().Show(DataArrayNumberRangeText, {}, ui::MessageIcon::Error);
        cellEditor_->setFocus();
        return false;
    }
    if (item != nullptr) {
        item->setText(1, marker ? Marker : QString::number(*value));
        Renumber();
        // The lookup reads column 1, so it has to follow the setText() above.
        SetPositionColumn(*item);
    }
    // The value is already in the row, so cancelling here only closes the editor and resets
    // editedRow_.
    CancelCellEdit();
    return true;
}

void CDADlg::CancelCellEdit() {
    if (editedRow_ < 0)
        return;
    if (QTreeWidgetItem* item = entries_->topLevelItem(editedRow_); item != nullptr && item->text(1).isEmpty())
        item->setText(2, NotInDatabase);
    editedRow_ = -1;
    cellEditor_->hide();
    entries_->setFocus();
}

// While a cell is being edited, OK or Enter only finishes that edit, and a second confirmation is
// needed to close the dialog. An invalid list also keeps it open.
void CDADlg::accept() {
    if (editedRow_ >= 0) {
        FinishCellEdit();
        return;
    }
    if (!ValidateListed())
        return;
    if (CDAList* shown = Current()) {
        shown->numbers = ListedEntries();
        shown->count = static_cast<int>(shown->numbers.size());
    }
    QDialog::accept();
}

// Esc or Cancel first closes an open cell edit and leaves the dialog standing; the next one closes
// it.
void CDADlg::reject() {
    if (editedRow_ >= 0) {
        CancelCellEdit();
        return;
    }
    QDialog::reject();
}

} // namespace studio
