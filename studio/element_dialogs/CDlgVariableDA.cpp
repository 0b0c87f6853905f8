/*
 * Lets the user pick a data array and the variable its number applies to. exec refreshes the
 * attribute lists, chooses the start kind and fills the combo box of data arrays; KindChanged
 * prepares the page of the chosen kind. accept lets that page produce records, writes the chosen
 * data array's name into each and only then publishes them. The position of the last accepted kind
 * is shared by all instances.
 */
#include "studio/element_dialogs/CDlgVariableDA.h"

#include "platform/ui/widgets/DialogButtons.h"
#include "platform/win/AnsiCase.h"
#include "studio/element_dialogs/VariablePageList.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace studio {

namespace {

// A position in DataArrayKindEntries, not a kind code.
int s_rememberedDataArrayEntry = 0;

} // namespace

int CDlgVariableDA::RememberedEntry() {
    return s_rememberedDataArrayEntry;
}

// The sources are kept by reference, also by the attribute and array pages, so they have to
// outlive the dialog. The callback may be empty, in which case exec skips it.
CDlgVariableDA::CDlgVariableDA(const DataArrayVariableSources& sources, std::function<void()> loadAttributeLists,
                               QWidget* parent)
    : QDialog(parent), sources_(sources), loadAttributeLists_(std::move(loadAttributeLists)) {
    setWindowTitle("Переменная массива данных");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Список массивов:", this));
    dataArrayList_ = new QComboBox(this);
    layout->addWidget(dataArrayList_);
    layout->addWidget(new QLabel("Тип переменной:", this));
    kinds_ = new QComboBox(this);
    for (const DataArrayPickerEntry& entry : DataArrayKindEntries()) {
        kinds_->addItem(entry.text, entry.kindCode);
    }
    // Starts without a choice, and the signal is connected only further down, so no page is filled
    // during construction.
    kinds_->setCurrentIndex(-1);
    layout->addWidget(kinds_);
    auto* frame = new QGroupBox(this);
    auto* frameLayout = new QVBoxLayout(frame);
    pages_ = new QStackedWidget(frame);
    none_ = new QWidget(pages_);
    db_ = new CDlgVariableDADB(sources_, pages_);
    temp_ = new CDlgVariableDATemp(pages_);
    array_ = new CDlgVariableDAArray(sources_, pages_);
    for (QWidget* page : std::initializer_list<QWidget*>{none_, db_, temp_, array_}) {
        pages_->addWidget(page);
    }
    frameLayout->addWidget(pages_);
    layout->addWidget(frame, 1);
    layout->addWidget(ui::MakeOkCancelButtons(*this));
    // Wide enough for the attribute list's three columns.
    resize(480, 440);
    connect(kinds_, &QComboBox::currentIndexChanged, this, [this] { KindChanged(); });
    for (VariablePageList* list : {db_->GetList(), array_->GetList()}) {
        connect(list, &QTreeWidget::itemDoubleClicked, this, [this] { accept(); });
    }
}

QWidget* CDlgVariableDA::GetShownPage() const {
    return pages_->currentWidget() == none_ ? nullptr : pages_->currentWidget();
}

int CDlgVariableDA::exec() {
    // The attribute page reads the registry's lists when KindChanged fills it, so they have to be
    // reloaded before that.
    if (loadAttributeLists_) {
        loadAttributeLists_();
    }
    const std::optional<int> start =
        DataArrayStartEntry(current_, s_rememberedDataArrayEntry, sources_.projectVariables, sources_.schemeVariables);
    {
        // Held back because KindChanged is called directly below, which also covers an index that
        // did not change and so would emit nothing.
        const QSignalBlocker blocker(kinds_);
        kinds_->setCurrentIndex(start.value_or(-1));
    }
    KindChanged();
    // A copy is sorted, so the caller's order in dataArrays_ stays as it was. Combo box positions
    // match positions in this copy, which the search below relies on.
    std::vector<std::string> names = dataArrays_;
    std::sort(names.begin(), names.end(),
              [](const std::string& left, const std::string& right) { return win::CompareNoCase(left, right) < 0; });
    dataArrayList_->clear();
    for (const std::string& name : names) {
        dataArrayList_->addItem(QString::fromStdString(name));
    }
    const auto found = std::find_if(names.begin(), names.end(), [this](const std::string& name) {
        return win::CompareNoCase(name, currentDataArray_) == 0;
    });
    // The comparison ignores case: C, a, B are listed as a, B, C, and a current name of b selects
    // position 1. A name that is not found selects position 0.
    dataArrayList_->setCurrentIndex(found == names.end() ? 0 : static_cast<int>(found - names.begin()));
    return QDialog::exec();
}

void CDlgVariableDA::KindChanged() {
    // The empty page is put in front first, so having no kind chosen leaves nothing on show.
    pages_->setCurrentWidget(none_);
    const int position = kinds_->currentIndex();
    if (position < 0) {
        return;
    }
    const DataArrayPickerEntry& entry = DataArrayKindEntries()[static_cast<std::size_t>(position)];
    const std::int32_t listCode = KindToListCode(entry.kindCode);
    switch (entry.page) {
    case DataArrayPage::Db:
        db_->SetCurrent(current_);
        db_->SetListKind(listCode);
        // Needs the current variable and the list code set above, which pick the attribute list
        // and the row to select.
        db_->FillList();
        pages_->setCurrentWidget(db_);
        break;
    case DataArrayPage::Temporary:
        // This page gets only the list code: it has no rows to fill or preselect.
        temp_->SetListKind(listCode);
        pages_->setCurrentWidget(temp_);
        break;
    case DataArrayPage::Array:
        array_->SetCurrent(current_);
        array_->SetListKind(listCode);
        array_->FillList();
        // The sort follows FillList, which selects by a position in the unsorted rows.
        array_->GetList()->sortItems(0, Qt::AscendingOrder);
        pages_->setCurrentWidget(array_);
        break;
    }
}

void CDlgVariableDA::accept() {
    const int position = kinds_->currentIndex();
    if (position < 0) {
        return;
    }
    // Collected into a local vector, so a refused OK leaves the earlier results untouched.
    std::vector<ConstantPropertiesData> records;
    bool collected = false;
    switch (DataArrayKindEntries()[static_cast<std::size_t>(position)].page) {
    case DataArrayPage::Db:
        collected = db_->CollectSelection(records);
        break;
    case DataArrayPage::Temporary:
        collected = temp_->CollectSelection(records);
        break;
    case DataArrayPage::Array:
        collected = array_->CollectSelection(records);
        break;
    }
    // A page can refuse by its return value or by handing back no records; either keeps the dialog
    // open.
    if (!collected || records.empty()) {
        return;
    }
    const std::string dataArray = dataArrayList_->currentText().toStdString();
    // The pages know nothing of the data array combo box, so the name is added here, the same one
    // for all records.
    for (ConstantPropertiesData& record : records) {
        record.dataArrayName = dataArray;
    }
    results_ = std::move(records);
    // Stored only once records exist, so a refused OK does not change the next start entry.
    s_rememberedDataArrayEntry = position;
    QDialog::accept();
}

} // namespace studio
