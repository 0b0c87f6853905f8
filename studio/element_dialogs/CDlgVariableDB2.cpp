/*
 * Drives a table view over an index of one database table. The constructor opens either the page's
 * own server source or the controller source shared by the whole program, and SetListKind then
 * points source and index at a table. The model keeps a row count and a layout but no texts, so
 * code that reorders or narrows the index must set the count again. Text typed in a box reaches
 * ApplyColumnText, which moves the selection or filters the index, and CollectSelection turns the
 * chosen rows and attribute into records. FillList, ExchangeLongNameFlag and LoadLongNames use the
 * table number stored by SetListKind, so that call comes first.
 */
#include "studio/element_dialogs/CDlgVariableDB2.h"

#include "platform/ui/ApplicationProfile.h"
#include "platform/ui/ColumnCaptionFit.h"
#include "platform/ui/MessageService.h"
#include "studio/debugging/DbCommonReader.h"
#include "studio/debugging/ServerByDDE.h"
#include "studio/debugging/ServerByDDEContr.h"
#include "studio/element_dialogs/DatabasePageRules.h"
#include "studio/element_dialogs/VariablePageList.h"
#include "studio/element_dialogs/VariableSources.h"
#include "studio/shell/ShellTexts.h"

#include <QCheckBox>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTableView>

namespace studio {

namespace {

// The controller's database and its index serve every picker of the program; each opening of a page binds them
// to the project's folder again.
debugging::ServerByDDEContr& ControllerSource() {
    // Lives until the program ends, so the shared index may keep a pointer to it after a page has
    // closed. The page's constructor reaches this object before the index, which means it is also
    // destroyed after it.
    static debugging::ServerByDDEContr source;
    return source;
}

CVarListSorter& ControllerIndex() {
    static CVarListSorter index;
    return index;
}

// In the layout with both name columns the boxes and the columns below them take the same widths,
// so each box stands over the column it searches.
constexpr int NumberWidth = 55;
constexpr int PositionWidth = 196;
constexpr int WidePositionWidth = 220;
constexpr int NameWidth = 89;
constexpr int LongNameWidth = 170;

constexpr const char* UnreadableCommonDatabaseText = "Ошибка чтения Файла db_common.dat";
constexpr const char* CountMismatchText = "Несовпадение количества переменных в БД канала и в файле db_common.dat";
constexpr const char* NoLongNamesText = "В данном проекте не поддерживается работа с \"Длинным именем\"";
constexpr const char* ProfileSection = "DB_COMMON";
constexpr const char* FileNotFoundEntry = "FileNotFound";

void Warn(const std::string& text) {
    ui::GetMessageService().Show(text, ShellTexts::ApplicationTitle, ui::MessageIcon::Exclamation);
}

} // namespace

// The variables of the index, produced cell by cell as the list shows them. Column 2 holds the first name, or the
// long name in the long-name layout; the wide layout (24-character controller names) shows no name columns.
class DbVariableModel : public QAbstractTableModel {
public:
    enum class Layout { Names, LongNames, Wide };

    using QAbstractTableModel::QAbstractTableModel;

    // The index is not owned and is set once, so the page gives its index a new source instead of
    // replacing the index object.
    void SetIndex(const CVarListSorter* index) { index_ = index; }
    // The reset makes the view drop its selection and current row, so a row has to be selected
    // after the count is set, not before.
    void SetCount(int rows) {
        beginResetModel();
        rows_ = rows;
        endResetModel();
    }
    // The model has four columns in each layout. The layout decides the caption and text of column
    // 2, while hiding columns is left to UpdateNameColumns.
    void SetLayout(Layout layout) {
        layout_ = layout;
        emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
        Repaint();
    }
    void Repaint() {
        // With no rows the last row would be -1, which gives an invalid index.
        if (rows_ > 0) {
            emit dataChanged(index(0, 0), index(rows_ - 1, ColumnCount - 1));
        }
    }

    // Reads the index on each call and keeps nothing, so a cell follows the index's present order.
    // A row past the count, or a value the index does not have, gives an empty text.
    std::string Cell(int row, int column) const {
        if (index_ == nullptr || row >= rows_) {
            return {};
        }
        switch (column) {
        case 0: {
            const std::int32_t number = index_->GetNumber(row);
            return number == -1 ? std::string() : std::to_string(number);
        }
        // Captions and getters are named differently: column 1, captioned "Позиция", comes from
        // GetName, and column 3, captioned "Имя 2", comes from GetPosition.
        case 1:
            return index_->GetName(row).value_or(std::string());
        case 2:
            if (layout_ == Layout::LongNames) {
                // A variable without a long name shows a placeholder, and since the prefix search
                // compares cell texts, it sees that placeholder too.
                const std::string longName = index_->GetLongName(row).value_or(std::string());
                return longName.empty() ? MissingLongNameText : longName;
            }
            return index_->GetPurpose(row).value_or(std::string());
        default:
            return index_->GetPosition(row).value_or(std::string());
        }
    }

    // The table is flat, so a valid parent has no rows beneath it.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex&) const override { return ColumnCount; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole) {
            return {};
        }
        return QString::fromStdString(Cell(index.row(), index.column()));
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
            return {};
        }
        static const char* const Names[] = {"Номер", "Позиция", "Имя 1", "Имя 2"};
        if (section == 2 && layout_ == Layout::LongNames) {
            return QString("Длинное имя");
        }
        return QString(Names[section]);
    }

private:
    static constexpr int ColumnCount = 4;
    const CVarListSorter* index_ = nullptr;
    int rows_ = 0;
    Layout layout_ = Layout::Names;
};

// The settings hold references to the registry, the keywords and the long-name flags, so those
// objects must outlive the page. The table number is still 0 here; SetListKind chooses the table
// later.
CDlgVariableDB2::CDlgVariableDB2(DbPageSettings settings, QWidget* parent)
    : VariableDbPage(parent), settings_(std::move(settings)) {
    if (ServerTarget()) {
        serverSource_ = std::make_unique<debugging::ServerByDDE>();
        serverSource_->Open("ROZ", "ZOZ", static_cast<int>(DbGroupCode(1)));
        serverIndex_ = std::make_unique<CVarListSorter>(serverSource_.get());
        serverIndex_->Sort(0);
    } else {
        // A common database that does not exist is passed on as an empty path, even when the
        // settings name one.
        ControllerSource().SetCommonDatabase(settings_.commonDatabase.exists ? settings_.commonDatabase.path : "",
                                             settings_.channel);
        ControllerSource().Open(settings_.controllerFolder);
        ControllerIndex().SetSource(&ControllerSource());
    }

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel("Переменные:", this), 0, 0, 1, 4);
    for (std::size_t b = 0; b < boxes_.size(); ++b) {
        boxes_[b] = new QLineEdit(this);
        boxes_[b]->installEventFilter(this);
        // Boxes count from 1 here because 0 in activeEdit_ means that none is active.
        const int box = static_cast<int>(b) + 1;
        connect(boxes_[b], &QLineEdit::textChanged, this, [this, box] { BoxChanged(box); });
    }
    boxes_[0]->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), boxes_[0]));
    const int widths[] = {NumberWidth, PositionWidth, NameWidth, NameWidth};
    for (int b = 0; b < 4; ++b) {
        boxes_[static_cast<std::size_t>(b)]->setFixedWidth(widths[b]);
        layout->addWidget(boxes_[static_cast<std::size_t>(b)], 1, b);
    }
    boxes_[4]->setFixedWidth(LongNameWidth);
    // The long-name box lies over the cells of the two name boxes; UpdateNameColumns shows either
    // it or them.
    layout->addWidget(boxes_[4], 1, 2, 1, 2, Qt::AlignLeft);
    layout->setColumnStretch(4, 1);

    model_ = new DbVariableModel(this);
    model_->SetIndex(&Index());
    variables_ = new QTableView(this);
    variables_->setModel(model_);
    variables_->setSelectionBehavior(QAbstractItemView::SelectRows);
    variables_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    variables_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    variables_->setShowGrid(false);
    variables_->setWordWrap(false);
    variables_->verticalHeader()->hide();
    variables_->verticalHeader()->setDefaultSectionSize(variables_->fontMetrics().height() + 4);
    variables_->horizontalHeader()->setHighlightSections(false);
    variables_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(variables_, 2, 0, 1, 5);

    filter_ = new QCheckBox("Фильтрация", this);
    longName_ = new QCheckBox("Отображать \"Длинное имя\"", this);
    auto* checks = new QHBoxLayout;
    checks->addWidget(filter_);
    checks->addWidget(longName_);
    checks->addStretch();
    layout->addLayout(checks, 3, 0, 1, 5);

    layout->addWidget(new QLabel("Атрибуты переменной:", this), 4, 0, 1, 5);
    attributes_ = new VariablePageList({{"Номер", NumberWidth}, {"Имя", 334}, {"Тип", 40}}, this);
    attributes_->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(attributes_, 5, 0, 1, 5);
    layout->setRowStretch(2, 3);
    layout->setRowStretch(5, 1);

    if (!settings_.scadaInstalled) {
        longName_->hide();
    }
    connect(filter_, &QCheckBox::clicked, this, [this] { OnFilterClicked(); });
    connect(longName_, &QCheckBox::clicked, this, [this] { OnLongNameClicked(); });
    connect(variables_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { HeaderClicked(column); });
    connect(variables_, &QAbstractItemView::doubleClicked, this, [this] { Confirm(); });
    connect(attributes_, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (multiSelect_) {
            Confirm();
        }
    });
    // When no item is current, attrRow_ keeps its last value.
    connect(attributes_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item != nullptr) {
            attrRow_ = attributes_->indexOfTopLevelItem(item);
        }
    });

    // Done before FillList can run, since that takes its rows from the attribute lists refilled
    // here.
    if (settings_.readAttributes) {
        settings_.readAttributes();
    }
    SetItemCount(Index().GetCount());
    UpdateNameColumns();
}

// Defined here because destroying the unique_ptr needs the complete ServerByDDE, which the header
// only declares.
CDlgVariableDB2::~CDlgVariableDB2() = default;

CVarListSorter& CDlgVariableDB2::Index() const {
    return ServerTarget() ? *serverIndex_ : ControllerIndex();
}

// Focus alone repeats the box's search or filter, so moving to another box in filter mode filters
// by that box's text at once. The event is still passed on, so the box handles its focus as usual.
bool CDlgVariableDB2::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        for (std::size_t b = 0; b < boxes_.size(); ++b) {
            if (watched == boxes_[b]) {
                BoxChanged(static_cast<int>(b) + 1);
            }
        }
    }
    return VariableDbPage::eventFilter(watched, event);
}

void CDlgVariableDB2::SetItemCount(std::int32_t count) {
    model_->SetCount(count);
}

// Hidden columns are left out, so the number of texts depends on the layout: four with both names,
// three with long names, two in the wide layout.
std::vector<std::string> CDlgVariableDB2::RowTexts(int row) const {
    std::vector<std::string> texts;
    for (int column = 0; column < model_->columnCount({}); ++column) {
        if (!variables_->isColumnHidden(column)) {
            texts.push_back(model_->Cell(row, column));
        }
    }
    return texts;
}

// Switches the page to another table: the source selects the group, the index is attached to the
// source again and sorted, and only then are the rows shown.
void CDlgVariableDB2::SetListKind(std::int32_t listCode) {
    if (!multiSelect_) {
        variables_->setSelectionMode(QAbstractItemView::SingleSelection);
    }
    kind_ = listCode;
    // The list is emptied first, so the view has no row to ask for while source and index are
    // between two tables.
    SetItemCount(0);
    const std::uint32_t groupCode = DbGroupCode(kind_);
    if (ServerTarget()) {
        serverSource_->SetGroupCode(static_cast<int>(groupCode));
        serverSource_->ReadGroupHeader();
        serverIndex_->SetSource(serverSource_.get());
    } else {
        ControllerSource().SelectGroup(groupCode);
        ControllerIndex().SetSource(&ControllerSource());
    }
    Index().Sort(0);
    SetItemCount(Index().GetCount());
    // The current variable is looked up only if it has both a number and an attribute. If its
    // number is not in the table, no row is selected; its attribute is picked by FillList.
    if (current_.number != 0 && current_.attribute != 0) {
        variables_->clearSelection();
        for (int row = 0; row < model_->rowCount({}); ++row) {
            if (Index().GetNumber(row) == current_.number) {
                SelectOnlyRow(row);
                break;
            }
        }
        return;
    }
    SelectFirstRows();
}

// Row 0 of the attribute list stands for the variable itself, so this choice names no attribute.
void CDlgVariableDB2::SelectFirstRows() {
    SelectOnlyRow(0);
    attributes_->SelectOnly(0);
}

// A single-choice picker gets no attribute rows, so its selection is collected without an
// attribute.
void CDlgVariableDB2::FillList() {
    if (!multiSelect_) {
        return;
    }
    const auto& lists = ServerTarget() ? settings_.registry.serverAttributes : settings_.registry.controllerAttributes;
    // Tables count from 1 and the lists from 0, so table 3 reads lists[2]. A number outside the
    // lists uses an empty attribute list.
    const bool known = kind_ >= 1 && kind_ <= static_cast<std::int32_t>(lists.size());
    const std::vector<PageRow> rows =
        DbAttributeRows(known ? lists[static_cast<std::size_t>(kind_ - 1)] : std::vector<debugging::AttrEntry>());
    attributes_->SetRows(rows);
    if (current_.number != 0 && current_.attribute != 0) {
        attributes_->SelectOnly(DbAttributeRow(rows, current_.attribute));
        return;
    }
    SelectFirstRows();
}

// Copies the check box into the table's flag and writes the project, or copies the flag into the
// check box. Loading does not switch the columns; that takes a call of UpdateNameColumns.
void CDlgVariableDB2::ExchangeLongNameFlag(bool store) {
    if (kind_ < 1 || kind_ > static_cast<std::int32_t>(settings_.longNameFlags.size())) {
        return;
    }
    bool& flag = settings_.longNameFlags[static_cast<std::size_t>(kind_ - 1)];
    if (store) {
        flag = longName_->isChecked();
        if (settings_.writeProject) {
            settings_.writeProject();
        }
        return;
    }
    // setChecked does not emit clicked, so loading the flag does not run OnLongNameClicked and
    // write the project back.
    longName_->setChecked(flag);
    model_->Repaint();
}

// Picks the layout, then makes captions, columns and boxes agree with it. Boxes 2 to 4 are hidden
// first, so just those of the new layout come back; the wide layout brings back none.
void CDlgVariableDB2::UpdateNameColumns() {
    for (std::size_t b = 2; b < boxes_.size(); ++b) {
        boxes_[b]->hide();
    }
    DbVariableModel::Layout layout = DbVariableModel::Layout::Names;
    // The order of the tests matters: LoadLongNames can show a warning, and it runs only for a
    // controller target with the box checked.
    if (longName_->isChecked() && (ServerTarget() || LoadLongNames())) {
        layout = DbVariableModel::Layout::LongNames;
    } else {
        // A controller database of 24-character names has no name columns at all.
        longName_->setChecked(false);
        if (!ServerTarget() && ControllerSource().HasLongNames() != 0) {
            layout = DbVariableModel::Layout::Wide;
        }
    }
    model_->SetLayout(layout);
    variables_->setColumnWidth(0, NumberWidth);
    variables_->setColumnWidth(1, layout == DbVariableModel::Layout::Wide ? WidePositionWidth : PositionWidth);
    variables_->setColumnHidden(2, layout == DbVariableModel::Layout::Wide);
    variables_->setColumnWidth(2, layout == DbVariableModel::Layout::LongNames ? LongNameWidth : NameWidth);
    variables_->setColumnHidden(3, layout != DbVariableModel::Layout::Names);
    variables_->setColumnWidth(3, NameWidth);
    ui::FitColumnsToCaptions(*variables_->horizontalHeader());
    if (layout == DbVariableModel::Layout::LongNames) {
        boxes_[4]->show();
    } else if (layout == DbVariableModel::Layout::Names) {
        boxes_[2]->show();
        boxes_[3]->show();
    }
}

void CDlgVariableDB2::BoxChanged(int box) {
    activeEdit_ = box;
    ApplyColumnText(filter_->isChecked());
}

// The same text either moves the selection to the first row starting with it or narrows the list.
// Each mode remembers its texts in its own array, so switching modes does not mix them.
void CDlgVariableDB2::ApplyColumnText(bool filterMode) {
    if (activeEdit_ == 0) {
        return;
    }
    const auto box = static_cast<std::size_t>(activeEdit_ - 1);
    const std::string text = boxes_[box]->text().toStdString();
    // Box 5 holds long names, which are shown in column 2, so it maps to that column; box 3 gives
    // 3 - 1 = 2 as well, and the two are never visible together.
    const int column = activeEdit_ == 5 ? 2 : activeEdit_ - 1;
    if (!filterMode) {
        // Searching leaves order and count alone. If no row matches, the selection is cleared.
        searchText_[box] = text;
        SelectOnlyRow(FindPrefixRow(
            model_->rowCount({}), [this, column](std::int32_t row) { return model_->Cell(row, column); }, text));
        return;
    }
    filterMask_[box] = text;
    if (activeEdit_ == 5) {
        // Column 2 serves first names and long names alike, so the index is switched to long names
        // before it filters.
        Index().SetLongNameMode(true);
    }
    Index().Filter(column, text);
    // The count shrinks to the matches, so the view does not ask for rows behind them.
    SetItemCount(Index().GetMatchCount());
    SelectOnlyRow(0);
}

void CDlgVariableDB2::OnFilterClicked() {
    if (filter_->isChecked()) {
        // The check box is already on when clicked arrives, so clearing a filled box runs
        // BoxChanged in filter mode. That empties its mask and leaves its search text intact for
        // the way back.
        for (std::size_t b = 0; b < 4; ++b) {
            boxes_[b]->clear();
        }
        if (longName_->isChecked()) {
            boxes_[4]->setText(QString::fromStdString(filterMask_[4]));
        }
        ApplyColumnText(true);
        // Filtering selects the first match; entering filter mode is meant to start with nothing
        // selected, so this has to follow it.
        variables_->clearSelection();
        return;
    }
    // Back to the whole list in the source's order, the boxes showing their search texts again.
    activeEdit_ = 0;
    for (std::size_t b = 0; b < boxes_.size(); ++b) {
        // Without the blocker each restored text would start a search and make its box the active
        // one again.
        const QSignalBlocker blocker(boxes_[b]);
        boxes_[b]->setText(QString::fromStdString(searchText_[b]));
    }
    // The order is reset before the full count is set, so the rows shown again are no longer those
    // of the filter.
    Index().ResetOrder();
    SetItemCount(Index().GetCount());
    variables_->clearSelection();
}

void CDlgVariableDB2::OnLongNameClicked() {
    if (!settings_.scadaInstalled) {
        return;
    }
    // The choice is stored before the columns are updated, because UpdateNameColumns may uncheck
    // the box when long names cannot be shown.
    ExchangeLongNameFlag(true);
    // A click reports a missing common database again, without changing what the other pickers remember.
    const int reported = FileNotFound();
    SetFileNotFound(0);
    UpdateNameColumns();
    // LoadLongNames may have changed the entry meanwhile, so the value read before the click is
    // put back.
    SetFileNotFound(reported);
}

int CDlgVariableDB2::FileNotFound() const {
    return settings_.profile != nullptr ? settings_.profile->GetProfileInt(ProfileSection, FileNotFoundEntry, 0) : 0;
}

void CDlgVariableDB2::SetFileNotFound(int value) {
    if (settings_.profile != nullptr) {
        settings_.profile->WriteProfileInt(ProfileSection, FileNotFoundEntry, value);
    }
}

// Checks, from cheap to costly, that long names can be shown: a known table, an existing file, the
// field in the file, names for the channel and a matching count. The names read here serve the
// check alone; the cells get theirs from the index.
bool CDlgVariableDB2::LoadLongNames() {
    if (kind_ < 1 || kind_ > static_cast<std::int32_t>(settings_.longNameFlags.size())) {
        return false;
    }
    const DbCommonFile& file = settings_.commonDatabase;
    if (!file.exists) {
        if (FileNotFound() == 0) {
            Warn(file.path.empty() ? NoLongNamesText : "файл " + file.path + " не найден");
            longName_->setChecked(false);
            SetFileNotFound(1);
        }
        return false;
    }
    // The file is there, so a later loss of it will be reported again.
    SetFileNotFound(0);
    const debugging::DbCommonReader reader(file.path);
    // The reader takes the low 16 bits of the group code; a code of 0x20003, for example, would
    // give group 3.
    const auto group = static_cast<std::int32_t>(DbGroupCode(kind_) & 0xFFFF);
    if (!reader.HasField(group, debugging::DbCommonReader::LongName)) {
        Warn(UnreadableCommonDatabaseText);
        longName_->setChecked(false);
        return false;
    }
    std::map<std::int32_t, debugging::StoreValue> names;
    reader.ReadChannelColumn(settings_.channel, group, debugging::DbCommonReader::LongName, names);
    // A channel without long names in this table is turned down without a message.
    if (names.empty()) {
        return false;
    }
    // The map is ordered, so its last key is the highest variable number, and that is compared
    // instead of the number of names. Keys 1, 2 and 5 fit a table of 5 variables, but not one of
    // 6.
    if (names.rbegin()->first != ControllerSource().GetCount()) {
        Warn(CountMismatchText);
        longName_->setChecked(false);
        settings_.longNameFlags[static_cast<std::size_t>(kind_ - 1)] = false;
        return false;
    }
    return true;
}

void CDlgVariableDB2::HeaderClicked(int column) {
    // Set before sorting, so that column 2 is ordered by the kind of name it currently shows.
    Index().SetLongNameMode(longName_->isChecked());
    Index().Sort(column);
    // A sort orders every entry, so the list shows them all.
    SetItemCount(Index().GetCount());
}

// A row outside the list leaves nothing selected, so callers may pass 0 for an empty list or a
// failed search.
void CDlgVariableDB2::SelectOnlyRow(int row) {
    variables_->clearSelection();
    if (row < 0 || row >= model_->rowCount({})) {
        return;
    }
    const QModelIndex index = model_->index(row, 0);
    // Selecting through the current index also moves the keyboard position to the row; the Rows
    // flag extends the selection to all its columns.
    variables_->selectionModel()->setCurrentIndex(index,
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    variables_->scrollTo(index);
}

void CDlgVariableDB2::CollectSelection() {
    const QModelIndexList chosen = variables_->selectionModel()->selectedRows();
    if (model_->rowCount({}) == 0 || chosen.isEmpty()) {
        return;
    }
    std::vector<int> rows;
    for (const QModelIndex& index : chosen) {
        rows.push_back(index.row());
    }
    // Qt does not promise selected rows in list order, so they are sorted to make the records
    // follow the list.
    std::sort(rows.begin(), rows.end());
    std::vector<std::string> numbers;
    for (const int row : rows) {
        numbers.push_back(model_->Cell(row, 0));
    }
    const PageRow attribute = attributes_->Row(attrRow_);
    // Attribute row 0, or an empty row, is passed as null and means the variable itself. The
    // pointer refers to a local copy, so it is valid only for this call.
    selected_ = CollectDbRows(kind_, numbers, attrRow_ != 0 && !attribute.empty() ? &attribute : nullptr,
                              ReportingTypeCode(settings_.keywords, false));
}

// Accepts the dialog that holds the page without collecting anything itself; outside a dialog it
// does nothing.
void CDlgVariableDB2::Confirm() {
    if (auto* picker = qobject_cast<QDialog*>(window())) {
        picker->accept();
    }
}

} // namespace studio
