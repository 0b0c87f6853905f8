/*
 * Joins the filter row, the list and the row rules into working pages. The filter calls back into
 * FillList, which asks the derived page for its rows and for the one to select; quick search goes
 * straight to the list. CollectSelection takes the chosen rows and has the derived page turn them
 * into records, looking up type codes through ReportingTypeCode.
 */
#include "studio/element_dialogs/VariableListPage.h"

#include "platform/ui/MessageService.h"
#include "studio/shell/CKeyWordsStore.h"

#include <QLabel>
#include <QVBoxLayout>

namespace studio {

// The returned function holds the keyword store by reference, so it must not outlive the store. An
// unknown type (code 0) shows the message and becomes -1.
TypeCodeOf ReportingTypeCode(const CKeyWordsStore& keywords, bool byFullName) {
    return [&keywords, byFullName](const std::string& typeText) {
        const int code = byFullName ? keywords.GetTypeCode(typeText) : keywords.GetTypeCodeByShortName(typeText);
        return KnownTypeCode(code, [](const std::string& text) {
            ui::GetMessageService().Show(text, {}, ui::MessageIcon::Exclamation);
        });
    };
}

VariableListPage::VariableListPage(const VariableSources& sources,
                                   const std::vector<std::pair<const char*, int>>& columns, QWidget* parent)
    : QWidget(parent), sources_(sources) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel("Переменные:", this));
    list_ = new VariablePageList(columns, this);
    filter_ = new VariablePageFilter(
        static_cast<int>(columns.size()), true,
        {[this] { FillList(); }, [this](int column, const std::string& text) { list_->QuickSearch(column - 1, text); }},
        this);
    layout->addWidget(filter_);
    layout->addWidget(list_);
}

void VariableListPage::FillList() {
    const int column = filter_->FilterColumn();
    // Column 0 means no filtering and has no mask to ask for.
    const std::vector<PageRow> rows = Rows(column, column > 0 ? filter_->Mask(column) : std::string());
    list_->SetRows(rows);
    // The position refers to the same rows the list was just given, so the two calls must stay in
    // this order.
    list_->SelectOnly(Preselect(rows));
}

void VariableListPage::CollectSelection() {
    // A choice of nothing must not hand on the records of an earlier attempt.
    results_.clear();
    const std::vector<PageRow> chosen = list_->ChosenRows();
    if (!chosen.empty()) {
        results_ = Collect(chosen);
    }
}

CDlgVariableUser::CDlgVariableUser(const VariableSources& sources, QWidget* parent)
    : VariableListPage(sources, {{"Имя", 180}, {"Тип", 50}, {"Значение", 222}}, parent) {}

std::vector<PageRow> CDlgVariableUser::Rows(int filterColumn, std::string_view mask) const {
    // The list code selects which declarations are shown, so it has to be set before FillList.
    return UserRows(sources_.Variables(listCode_), filterColumn, mask);
}

int CDlgVariableUser::Preselect(const std::vector<PageRow>& rows) const {
    return PreselectUserRow(rows, current_.name, current_.typeText);
}

std::vector<ElementPropertiesData> CDlgVariableUser::Collect(const std::vector<PageRow>& chosen) const {
    return CollectUserRows(chosen, ReportingTypeCode(sources_.keywords, false));
}

CDlgVariableParam::CDlgVariableParam(const VariableSources& sources, QWidget* parent)
    : VariableListPage(sources, {{"Имя", 150}, {"Вход/выход", 80}, {"Тип", 60}, {"Значение", 152}}, parent) {}

std::vector<PageRow> CDlgVariableParam::Rows(int filterColumn, std::string_view mask) const {
    // Parameters come from the scheme alone; the list code plays no part here.
    return ParameterRows(sources_.scheme.parameters, filterColumn, mask);
}

int CDlgVariableParam::Preselect(const std::vector<PageRow>& rows) const {
    return PreselectByName(rows, current_.name);
}

std::vector<ElementPropertiesData> CDlgVariableParam::Collect(const std::vector<PageRow>& chosen) const {
    return CollectParameterRows(chosen, ReportingTypeCode(sources_.keywords, false));
}

} // namespace studio
