/*
 * Offers array elements through two linked lists: focusing an array fills the second list with its
 * indexes, and CollectSelection combines the rows chosen in both. FillList rebuilds both lists and
 * preselects the current element, while FillIndexList rebuilds the indexes alone. The current
 * variable and the list code have to be set before FillList, since they decide which arrays are
 * read and which rows are selected.
 */
#include "studio/element_dialogs/CDlgVariableArray.h"

#include "studio/element_dialogs/VariablePageFilter.h"
#include "studio/element_dialogs/VariablePageList.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace studio {

CDlgVariableArray::CDlgVariableArray(const VariableSources& sources, QWidget* parent)
    : QWidget(parent), sources_(sources) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel("Массивы:", this));
    arrays_ = new VariablePageList({{"Имя", 188}, {"Тип", 49}, {"Размерность", 78}}, this);
    indexes_ = new VariablePageList({{"Индекс", 109}}, this);
    // Fields 1 to 3 belong to the columns of the array list and field 4 to the index list, so a
    // filter on the index field refills the indexes alone.
    filter_ = new VariablePageFilter(IndexField, true,
                                     {[this] {
                                          if (filter_->FilterColumn() == IndexField) {
                                              indexFilter_ = true;
                                              FillIndexList();
                                          } else {
                                              FillList();
                                          }
                                      },
                                      [this](int column, const std::string& text) { FieldChanged(column, text); }},
                                     this);
    layout->addWidget(filter_);
    auto* lists = new QHBoxLayout;
    lists->addWidget(arrays_, 3);
    lists->addWidget(indexes_, 1);
    layout->addLayout(lists);
    connect(arrays_, &QTreeWidget::currentItemChanged, this, [this] { FillIndexList(); });
}

void CDlgVariableArray::FieldChanged(int column, const std::string& text) {
    if (column == IndexField) {
        indexFilter_ = true;
        indexes_->QuickSearch(0, text);
    } else {
        // Field 1 searches column 0, the name, and field 3 column 2, the size.
        arrays_->QuickSearch(column - 1, text);
    }
}

void CDlgVariableArray::FillList() {
    arrays_->clear();
    indexes_->clear();
    // The index field says nothing about arrays, so field 4 is treated as 0, no filter, and the
    // arrays are listed in full.
    const int column = filter_->FilterColumn() == IndexField ? 0 : filter_->FilterColumn();
    const std::vector<PageRow> rows =
        ArrayRows(sources_.Variables(listCode_), column, column > 0 ? filter_->Mask(column) : std::string());
    {
        // Held back so that the index list is not rebuilt while the rows are replaced, before the
        // array to focus is known.
        const QSignalBlocker blocker(arrays_);
        arrays_->SetRows(rows);
    }
    // Name and index text are both needed to find the current element; if either is empty, row 0
    // is selected in both lists.
    const bool byName = !current_.name.empty() && !current_.indexText.empty();
    arrays_->SelectOnly(byName ? PreselectByName(rows, current_.name) : 0);
    // Has to follow the selection above, which decides the focused array, and precede the loop
    // below, which reads the index rows back to find the current index.
    FillIndexList();
    std::vector<PageRow> indexRows;
    for (int row = 0; row < indexes_->topLevelItemCount(); ++row) {
        indexRows.push_back(indexes_->Row(row));
    }
    indexes_->SelectOnly(byName ? PreselectByName(indexRows, current_.indexText) : 0);
}

void CDlgVariableArray::FillIndexList() {
    const int focused = arrays_->FocusedRow();
    if (focused < 0) {
        return;
    }
    // The array is looked up by the name in column 0, not by its row, so filtering and sorting the
    // list do no harm.
    const auto indexes =
        IndexRows(sources_.Variables(listCode_), arrays_->Row(focused)[0], indexFilter_, filter_->Mask(IndexField));
    // No result leaves the index list as it is, unlike an empty result, which empties it.
    if (!indexes) {
        return;
    }
    std::vector<PageRow> rows;
    for (const std::string& index : *indexes) {
        rows.push_back({index});
    }
    indexes_->SetRows(rows);
}

void CDlgVariableArray::CollectSelection() {
    results_.clear();
    const std::vector<PageRow> arrays = arrays_->ChosenRows();
    std::vector<std::string> indexes;
    for (const PageRow& row : indexes_->ChosenRows()) {
        indexes.push_back(row[0]);
    }
    // An element needs an array and an index, so a choice in only one list yields no results.
    if (arrays.empty() || indexes.empty()) {
        return;
    }
    results_ = CollectArrayElements(arrays, indexes, ReportingTypeCode(sources_.keywords, true));
}

} // namespace studio
