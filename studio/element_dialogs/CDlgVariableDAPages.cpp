/*
 * Supplies the pages of the data-array variable picker. DataArrayListPage holds the list and the
 * common part of collecting, and leaves to its two derived pages how rows are filled and turned
 * into records. The intermediate page has no list and builds its record from the list code alone.
 * The list code has to be set before a page is filled or collected.
 */
#include "studio/element_dialogs/CDlgVariableDAPages.h"

#include "studio/element_dialogs/VariablePageList.h"

#include <QLabel>
#include <QVBoxLayout>

namespace studio {

DataArrayListPage::DataArrayListPage(const DataArrayVariableSources& sources, const char* caption,
                                     const std::vector<std::pair<const char*, int>>& columns, QWidget* parent)
    : QWidget(parent), sources_(sources) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(caption, this));
    list_ = new VariablePageList(columns, this);
    layout->addWidget(list_);
}

// Returns false and leaves the records alone when no row is chosen; otherwise the derived page's
// CollectRows converts the rows.
bool DataArrayListPage::CollectSelection(std::vector<ConstantPropertiesData>& records) const {
    const std::vector<PageRow> chosen = list_->ChosenRows();
    if (chosen.empty()) {
        return false;
    }
    records = CollectRows(chosen, ReportingTypeCode(sources_.keywords, false));
    return true;
}

CDlgVariableDADB::CDlgVariableDADB(const DataArrayVariableSources& sources, QWidget* parent)
    : DataArrayListPage(sources, "Атрибуты переменной:", {{"Номер", 55}, {"Имя", 307}, {"Тип", 40}}, parent) {}

void CDlgVariableDADB::FillList() {
    const auto& lists =
        sources_.controllerTarget ? sources_.registry.controllerAttributes : sources_.registry.serverAttributes;
    // List codes count from 1: with three lists, code 1 reads element 0 and code 3 element 2,
    // while 0 or 4 is out of range and gives an empty list.
    const bool known = listCode_ >= 1 && listCode_ <= static_cast<std::int32_t>(lists.size());
    const std::vector<PageRow> rows =
        AttributeRows(known ? lists[static_cast<std::size_t>(listCode_ - 1)] : std::vector<debugging::AttrEntry>());
    list_->SetRows(rows);
    // The position refers to the same rows that were just shown, so nothing may reorder the list
    // in between.
    list_->SelectOnly(PreselectAttributeRow(rows, current_.attribute));
}

std::vector<ConstantPropertiesData> CDlgVariableDADB::CollectRows(const std::vector<PageRow>& chosen,
                                                                  const TypeCodeOf& typeCode) const {
    return CollectAttributeRows(listCode_, chosen, typeCode);
}

// Succeeds with exactly one record, since there is nothing to select; whatever the vector held is
// replaced.
bool CDlgVariableDATemp::CollectSelection(std::vector<ConstantPropertiesData>& records) const {
    records = {IntermediateRecord(listCode_)};
    return true;
}

CDlgVariableDAArray::CDlgVariableDAArray(const DataArrayVariableSources& sources, QWidget* parent)
    : DataArrayListPage(sources, "Переменные:", {{"Имя", 280}, {"Тип", 50}, {"Размерность", 85}}, parent) {}

// Code 2 lists the scheme's arrays and other codes the project's. Field 0 with an empty mask lists
// them unfiltered.
void CDlgVariableDAArray::FillList() {
    const std::vector<PageRow> rows =
        ArrayRows(listCode_ == 2 ? sources_.schemeVariables : sources_.projectVariables, 0, {});
    list_->SetRows(rows);
    list_->SelectOnly(PreselectByName(rows, current_.name));
}

std::vector<ConstantPropertiesData> CDlgVariableDAArray::CollectRows(const std::vector<PageRow>& chosen,
                                                                     const TypeCodeOf& typeCode) const {
    return CollectArrayRows(chosen, typeCode);
}

} // namespace studio
