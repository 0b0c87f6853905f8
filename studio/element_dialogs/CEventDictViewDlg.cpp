/*
 * Lets the user pick one event from a set of event dictionaries and hands back its numbers and
 * texts. A load call opens the set, exec fills the dictionary table, and making another dictionary
 * row current runs ChooseDictionary, which rebuilds the event table. eventOrder_ turns a visible
 * row into the event's index within its dictionary; the dialog sorts it and the event model reads
 * it by reference. accept goes back through the same vector and stores the choice. The remembered
 * position and numbers are static, so every dialog shares them, while the check calls open a set
 * of their own.
 */
#include "studio/element_dialogs/CEventDictViewDlg.h"

#include "platform/ui/ColumnCaptionFit.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/widgets/DialogButtons.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>
#include <array>

namespace studio {

namespace {

void Tell(const char* text) {
    ui::GetMessageService().Show(text, {}, ui::MessageIcon::Exclamation);
}

QTableView* MakeList(QWidget* parent, const std::vector<std::pair<const char*, int>>& columns,
                     QAbstractItemModel* model) {
    auto* list = new QTableView(parent);
    // The model goes in first: without it the header has no sections to size, and the selection
    // model the constructor connects to is made by setModel.
    list->setModel(model);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setShowGrid(true);
    list->verticalHeader()->hide();
    list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 4);
    list->horizontalHeader()->setHighlightSections(false);
    list->horizontalHeader()->setStretchLastSection(true);
    // Integer arithmetic drops the half pixel: a width of 103 units gives 309 / 2 = 154 pixels.
    for (std::size_t c = 0; c < columns.size(); ++c) {
        // The widths are in dialog units, about one and a half pixels each.
        list->setColumnWidth(static_cast<int>(c), columns[c].second * 3 / 2);
    }
    ui::FitColumnsToCaptions(*list->horizontalHeader());
    return list;
}

} // namespace

// The dictionaries, filled on demand.
class DictionaryListModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void Reset(const EventDictionaries* dictionaries, int rows) {
        beginResetModel();
        dictionaries_ = dictionaries;
        rows_ = rows;
        endResetModel();
    }
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex&) const override { return 2; }
    QVariant data(const QModelIndex& index, int role) const override {
        // Cells stay blank while no dictionary position is remembered, so exec settles the
        // position before it resets this model and searches it.
        if (role != Qt::DisplayRole || dictionaries_ == nullptr || CEventDictViewDlg::Remembered().dictIndex == -1) {
            return {};
        }
        const auto row = static_cast<unsigned>(index.row());
        return QString::fromStdString(index.column() == 0 ? std::to_string(dictionaries_->DictionaryNumber(row))
                                                          : dictionaries_->DictionaryName(row));
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
            return {};
        }
        return QString(section == 0 ? "Код" : "Наименование");
    }

private:
    const EventDictionaries* dictionaries_ = nullptr;
    int rows_ = 0;
};

// The events of the chosen dictionary, in the order of the last sort.
class EventListModel : public QAbstractTableModel {
public:
    static constexpr std::array<std::pair<const char*, int>, EventColumnCount> Columns = {
        {{"Код", 48}, {"Строка", 300}, {"Тип", 103}, {"Категория", 103}, {"Состояние", 200}, {"Статус", 103}}};

    // Keeps a reference to the dialog's order vector, not a copy, so a sort done there shows here
    // as soon as Repaint is called.
    EventListModel(const std::vector<unsigned>& order, QObject* parent) : QAbstractTableModel(parent), order_(order) {}

    void Reset(const EventDictionaries* dictionaries, int dictionary) {
        beginResetModel();
        dictionaries_ = dictionaries;
        dictionary_ = dictionary;
        endResetModel();
    }
    // Serves a sort, which changes the cells but not the number of rows. Unlike a reset it leaves
    // the current row number alone, so after a sort that row holds whichever event moved into it.
    void Repaint() {
        if (!order_.empty()) {
            emit dataChanged(index(0, 0), index(static_cast<int>(order_.size()) - 1, EventColumnCount - 1));
        }
    }
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() || dictionaries_ == nullptr ? 0 : static_cast<int>(order_.size());
    }
    int columnCount(const QModelIndex&) const override { return EventColumnCount; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || dictionaries_ == nullptr || dictionary_ < 0 ||
            static_cast<std::size_t>(index.row()) >= order_.size()) {
            return {};
        }
        // The visible row is looked up in the order first: with the order {2, 0, 1}, row 0 shows
        // event 2.
        return QString::fromStdString(dictionaries_->EventCell(
            static_cast<unsigned>(dictionary_), order_[static_cast<std::size_t>(index.row())], index.column()));
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
            return {};
        }
        return QString(Columns[static_cast<std::size_t>(section)].first);
    }

private:
    const std::vector<unsigned>& order_;
    const EventDictionaries* dictionaries_ = nullptr;
    int dictionary_ = -1;
};

CEventDictViewDlg::ProgramValues& CEventDictViewDlg::Remembered() {
    static ProgramValues values;
    return values;
}

CEventDictViewDlg::CEventDictViewDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Выбор события");
    dictModel_ = new DictionaryListModel(this);
    eventModel_ = new EventListModel(eventOrder_, this);
    auto* layout = new QVBoxLayout(this);
    auto* lists = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel("Выберите словарь", this));
    dictList_ = MakeList(this, {{"Код", 35}, {"Наименование", 159}}, dictModel_);
    // The dictionaries' two columns are shown whole; the events' six scroll.
    dictList_->setMinimumWidth(dictList_->horizontalHeader()->length() + 2 * dictList_->frameWidth());
    left->addWidget(dictList_);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel("Выберите событие в словаре", this));
    eventList_ = MakeList(this, {EventListModel::Columns.begin(), EventListModel::Columns.end()}, eventModel_);
    right->addWidget(eventList_);
    lists->addLayout(left, 132);
    lists->addLayout(right, 387);
    layout->addLayout(lists, 1);
    layout->addWidget(ui::MakeOkCancelButtons(*this));
    resize(1000, 560);

    connect(dictList_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // An invalid index has row -1 and is skipped. The start value -2 of lastDictItem_
                // equals no row, so the first real row is loaded, and a row already loaded is not
                // loaded again.
                if (current.row() != -1 && current.row() != lastDictItem_) {
                    lastDictItem_ = current.row();
                    ChooseDictionary(current.row());
                }
            });
    // Unlike the handler above, a click reloads the dictionary even when its row is already
    // current, which also puts its events back in Code order.
    connect(dictList_, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        lastDictItem_ = index.row();
        ChooseDictionary(index.row());
    });
    // Only clicks are noted here. A row reached with the keyboard is picked up by accept, which
    // asks the list for its current index.
    connect(eventList_, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { eventRow_ = index.row(); });
    connect(eventList_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { HeaderClicked(column); });
    // A double click in either list counts as OK; accept still makes its own checks, so without a
    // chosen event the dialog stays open.
    for (QTableView* list : {dictList_, eventList_}) {
        connect(list, &QAbstractItemView::doubleClicked, this, [this] { accept(); });
    }
}

CEventDictViewDlg::~CEventDictViewDlg() = default;

// The numbers are stored before the load and stay remembered even if it fails; exec looks them up
// to choose the starting rows.
bool CEventDictViewDlg::LoadServerDictionaries(int dictNumber, int eventNumber) {
    Remembered().dictNumber = dictNumber;
    Remembered().eventNumber = eventNumber;
    return LoadServerDictionaries();
}

bool CEventDictViewDlg::LoadServerDictionaries() {
    dictionaries_ = OpenServerEventDictionaries();
    if (!dictionaries_) {
        Tell(ServerNotRunningText);
        return false;
    }
    return true;
}

bool CEventDictViewDlg::LoadControllerDictionaries(const std::string& folder, int dictNumber, int eventNumber) {
    Remembered().dictNumber = dictNumber;
    Remembered().eventNumber = eventNumber;
    return LoadControllerDictionaries(folder);
}

bool CEventDictViewDlg::LoadControllerDictionaries(const std::string& folder) {
    dictionaries_ = OpenControllerEventDictionaries(folder);
    if (!dictionaries_) {
        Tell(NoControllerDictionaryText);
        return false;
    }
    return true;
}

// Opens a separate set for this one lookup, so neither the dialog's own dictionaries_ nor the
// remembered values change.
bool CEventDictViewDlg::CheckServerEvent(int dictNumber, int eventNumber, MessageEvent& found) {
    return Check(OpenServerEventDictionaries(), ServerNotRunningCheckText, dictNumber, eventNumber, found);
}

bool CEventDictViewDlg::CheckControllerEvent(const std::string& folder, int dictNumber, int eventNumber,
                                             MessageEvent& found) {
    return Check(OpenControllerEventDictionaries(folder), NoControllerDictionaryText, dictNumber, eventNumber, found);
}

// Owns the set passed in and frees it on return, so the event is copied out before that. found is
// written only on success and keeps its old content on every false return.
bool CEventDictViewDlg::Check(std::unique_ptr<EventDictionaries> dictionaries, const char* unreadableText,
                              int dictNumber, int eventNumber, MessageEvent& found) {
    if (!dictionaries) {
        Tell(unreadableText);
        return false;
    }
    // The casts wrap negative numbers: -1 is looked up as 4294967295.
    const EventCheck check =
        CheckEvent(*dictionaries, static_cast<std::uint32_t>(dictNumber), static_cast<std::uint32_t>(eventNumber));
    if (!check.event) {
        Tell(check.failure.c_str());
        return false;
    }
    found = *check.event;
    return true;
}

int CEventDictViewDlg::exec() {
    ProgramValues& remembered = Remembered();
    const unsigned count = dictionaries_ ? dictionaries_->DictionaryCount() : 0;
    remembered.dictIndex = StartRow(remembered.dictIndex, count);
    dictModel_->Reset(dictionaries_.get(), static_cast<int>(count));
    // With no start row, the calls below are skipped, because -1 cast to unsigned would ask for a
    // dictionary that does not exist.
    if (remembered.dictIndex == -1) {
        eventRow_ = -1;
        return QDialog::exec();
    }
    eventRow_ = StartRow(eventRow_, dictionaries_->EventCount(static_cast<unsigned>(remembered.dictIndex)));
    // Making the row current runs ChooseDictionary at once if the row differs from lastDictItem_.
    // That fills the event table and sets eventRow_ to 0, so the event row has to be selected
    // after it.
    Select(dictList_, remembered.dictIndex);
    Select(eventList_, eventRow_);
    // ChooseDictionary sorts by Code; this brings back the column of the last header click.
    SortEvents(sortColumn_);
    // Looks for the remembered number as the whole text of column 0, from the first row down, and
    // stops at one hit: 5 finds "5" but not "15".
    const QModelIndexList dictRows =
        dictModel_->match(dictModel_->index(0, 0), Qt::DisplayRole,
                          QString::number(static_cast<unsigned>(remembered.dictNumber)), 1, Qt::MatchFixedString);
    if (!dictRows.isEmpty()) {
        // Comes before the event search, since a move to another dictionary replaces the rows that
        // search goes through. If no event matches, the row selected so far stays.
        Select(dictList_, dictRows.front().row());
        const QModelIndexList eventRows =
            eventModel_->match(eventModel_->index(0, 0), Qt::DisplayRole,
                               QString::number(static_cast<unsigned>(remembered.eventNumber)), 1, Qt::MatchFixedString);
        if (!eventRows.isEmpty()) {
            Select(eventList_, eventRows.front().row());
            eventList_->scrollTo(eventRows.front(), QAbstractItemView::EnsureVisible);
        }
    }
    return QDialog::exec();
}

// A negative row changes nothing. Row 0 of an empty table gives an invalid index, which leaves the
// list without a current row, a case accept turns down.
void CEventDictViewDlg::Select(QTableView* list, int row) {
    if (row < 0) {
        return;
    }
    list->setCurrentIndex(list->model()->index(row, 0));
}

void CEventDictViewDlg::ChooseDictionary(int row) {
    // Stored at once, so the dictionary position is kept even if the dialog is cancelled; the two
    // numbers change only in accept or a load that is given them.
    Remembered().dictIndex = row;
    eventOrder_.clear();
    // The event model is detached while the order is rebuilt: with a null pointer it reports no
    // rows, so the view cannot read a half-filled vector.
    eventModel_->Reset(nullptr, -1);
    const auto dictionary = static_cast<unsigned>(row);
    // A dictionary that cannot be selected is shown as one without events.
    const unsigned events = dictionaries_->Select(dictionary) ? dictionaries_->EventCount(dictionary) : 0;
    eventRow_ = 0;
    // The order starts as the plain indices, 0, 1, 2 for three events, and the sort only
    // rearranges them.
    for (unsigned e = 0; e < events; ++e) {
        eventOrder_.push_back(e);
    }
    studio::SortEvents(*dictionaries_, dictionary, Code, eventOrder_);
    eventModel_->Reset(dictionaries_.get(), row);
}

void CEventDictViewDlg::SortEvents(int column) {
    const int dictionary = Remembered().dictIndex;
    if (dictionary < 0) {
        return;
    }
    // The namespace is spelled out because this method's own name hides the free function that
    // does the sorting.
    studio::SortEvents(*dictionaries_, static_cast<unsigned>(dictionary), column, eventOrder_);
    eventModel_->Repaint();
}

// A second click on the same header does nothing; the direction is not reversed.
void CEventDictViewDlg::HeaderClicked(int column) {
    if (column != sortColumn_) {
        SortEvents(column);
    }
    sortColumn_ = column;
}

void CEventDictViewDlg::accept() {
    const int dictRow = dictList_->currentIndex().row();
    const int eventRow = eventList_->currentIndex().row();
    // The row must also lie inside eventOrder_, since it is used as a subscript below.
    if (dictRow < 0 || eventRow < 0 || static_cast<std::size_t>(eventRow) >= eventOrder_.size()) {
        Tell(ChooseDictionaryAndEventText);
        return;
    }
    ProgramValues& remembered = Remembered();
    remembered.dictIndex = dictRow;
    eventRow_ = eventRow;
    const MessageEvent event =
        dictionaries_->Event(static_cast<unsigned>(dictRow), eventOrder_[static_cast<std::size_t>(eventRow)]);
    // The numbers are taken from the event record, not from the table cells. They go to the shared
    // values that the number getters read, while the texts and argument count belong to this
    // dialog.
    remembered.dictNumber = event.dictNumber;
    remembered.eventNumber = event.eventNumber;
    dictName_ = event.dictName;
    eventText_ = event.eventText;
    argCount_ = event.argCount;
    QDialog::accept();
}

} // namespace studio
