#include "studio/element_dialogs/CDlgVariableDAPages.h"

#include "studio/element_dialogs/VariablePageList.h"

#include <QLabel>
#include <QVBoxLayout>

namespace studio {

namespace {

VariablePageList* AddList(QWidget& page, const char* caption, const std::vector<std::pair<const char*, int>>& columns) {
    auto* layout = new QVBoxLayout(&page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(caption, &page));
    auto* list = new VariablePageList(columns, &page);
    layout->addWidget(list);
    return list;
}

} // namespace

CDlgVariableDADB::CDlgVariableDADB(const DataArrayVariableSources& sources, QWidget* parent)
    : QWidget(parent), sources_(sources) {
    list_ = AddList(*this, "Атрибуты переменной:", {{"Номер", 55}, {"Имя", 307}, {"Тип", 40}});
}

void CDlgVariableDADB::FillList() {
    const auto& lists =
        sources_.controllerTarget ? sources_.registry.controllerAttributes : sources_.registry.serverAttributes;
    const bool known = listCode_ >= 1 && listCode_ <= static_cast<std::int32_t>(lists.size());
    const std::vector<PageRow> rows =
        AttributeRows(known ? lists[static_cast<std::size_t>(listCode_ - 1)] : std::vector<debugging::AttrEntry>());
    list_->SetRows(rows);
    list_->SelectOnly(PreselectAttributeRow(rows, current_.attribute));
}

bool CDlgVariableDADB::CollectSelection(std::vector<ConstantPropertiesData>& records) const {
    const std::vector<PageRow> chosen = list_->ChosenRows();
    if (chosen.empty()) {
        return false;
    }
    records = CollectAttributeRows(listCode_, chosen, ReportingTypeCode(sources_.keywords, false));
    return true;
}

bool CDlgVariableDATemp::CollectSelection(std::vector<ConstantPropertiesData>& records) const {
    records = {IntermediateRecord(listCode_)};
    return true;
}

CDlgVariableDAArray::CDlgVariableDAArray(const DataArrayVariableSources& sources, QWidget* parent)
    : QWidget(parent), sources_(sources) {
    list_ = AddList(*this, "Переменные:", {{"Имя", 280}, {"Тип", 50}, {"Размерность", 85}});
}

void CDlgVariableDAArray::FillList() {
    const std::vector<PageRow> rows =
        ArrayRows(listCode_ == 2 ? sources_.schemeVariables : sources_.projectVariables, 0, {});
    list_->SetRows(rows);
    list_->SelectOnly(PreselectByName(rows, current_.name));
}

bool CDlgVariableDAArray::CollectSelection(std::vector<ConstantPropertiesData>& records) const {
    const std::vector<PageRow> chosen = list_->ChosenRows();
    if (chosen.empty()) {
        return false;
    }
    records = CollectArrayRows(chosen, ReportingTypeCode(sources_.keywords, false));
    return true;
}

} // namespace studio
