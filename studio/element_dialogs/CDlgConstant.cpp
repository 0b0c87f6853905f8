/*
 * Lets the user pick constants by group and type. exec chooses the start entry of the combo box,
 * GroupChanged makes the entry at that position the current one, and FillList shows its rows,
 * narrowed by the filter. accept turns the chosen rows into results and remembers the combo box
 * position, which all instances share.
 */
#include "studio/element_dialogs/CDlgConstant.h"

#include "platform/ui/widgets/DialogButtons.h"
#include "studio/element_dialogs/VariablePageFilter.h"
#include "studio/element_dialogs/VariablePageList.h"
#include "studio/element_dialogs/VariableSources.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

namespace studio {

namespace {

int s_rememberedConstantEntry = 0;

} // namespace

int CDlgConstant::RememberedEntry() {
    return s_rememberedConstantEntry;
}

// The sources are kept by reference, so they have to outlive the dialog.
CDlgConstant::CDlgConstant(const ConstantSources& sources, QWidget* parent) : QDialog(parent), sources_(sources) {
    setWindowTitle("Выберите константу");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Тип константы:", this));
    groups_ = new QComboBox(this);
    for (const ConstantGroupEntry& entry : ConstantGroupEntries()) {
        groups_->addItem(entry.text);
    }
    groups_->setCurrentIndex(-1);
    layout->addWidget(groups_);
    layout->addWidget(new QLabel("Константы:", this));
    list_ = new VariablePageList({{"Имя", 145}, {"Тип", 60}, {"Значение", 201}}, this);
    // Filter fields count from 1 and list columns from 0: a quick search in field 3 goes to column
    // 2, the value.
    filter_ = new VariablePageFilter(
        3, false,
        {[this] { FillList(); }, [this](int column, const std::string& text) { list_->QuickSearch(column - 1, text); }},
        this);
    layout->addWidget(filter_);
    layout->addWidget(list_, 1);
    layout->addWidget(ui::MakeOkCancelButtons(*this));
    connect(groups_, &QComboBox::currentIndexChanged, this, [this] { GroupChanged(); });
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { accept(); });
}

int CDlgConstant::exec() {
    const std::optional<int> start =
        ConstantStartEntry(current_, s_rememberedConstantEntry, sources_.projectConstants, sources_.schemeConstants);
    {
        // Blocked so that the list is filled once, by the direct call below; that call is needed
        // because an unchanged index emits no signal.
        const QSignalBlocker blocker(groups_);
        groups_->setCurrentIndex(start.value_or(-1));
    }
    GroupChanged();
    return QDialog::exec();
}

void CDlgConstant::GroupChanged() {
    const int position = groups_->currentIndex();
    if (position >= 0) {
        entry_ = ConstantGroupEntries()[static_cast<std::size_t>(position)];
    }
    FillList();
    // FillList selects by a position in the unsorted rows, so the sort has to come after it.
    list_->sortItems(0, Qt::AscendingOrder);
}

void CDlgConstant::FillList() {
    if (!entry_) {
        list_->clear();
        return;
    }
    const auto& constants =
        entry_->group == ConstantGroup::Global ? sources_.projectConstants : sources_.schemeConstants;
    // Field 0 means that no filter applies, and the mask is then passed empty.
    const int column = filter_->FilterColumn();
    const std::vector<PageRow> rows =
        ConstantRows(constants, *entry_, sources_.keywords, column, column > 0 ? filter_->Mask(column) : "");
    list_->SetRows(rows);
    list_->SelectOnly(current_.name.empty() ? 0 : PreselectByName(rows, current_.name));
}

void CDlgConstant::accept() {
    // Stored before the check, so an OK refused for want of rows also moves the next start entry;
    // no choice counts as entry 0.
    s_rememberedConstantEntry = groups_->currentIndex() < 0 ? 0 : groups_->currentIndex();
    const std::vector<PageRow> chosen = list_->ChosenRows();
    if (!entry_ || chosen.empty()) {
        return;
    }
    results_ = CollectConstants(chosen, entry_->group, ReportingTypeCode(sources_.keywords, false));
    QDialog::accept();
}

} // namespace studio
