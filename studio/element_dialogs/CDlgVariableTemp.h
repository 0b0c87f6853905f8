#pragma once
// The picker's page of intermediate variables: the numbers 1 to 9999 in a list that asks for the text of the rows
// it draws, filtered and sorted through an index of positions only.

#include "studio/debugging/TempVarList.h"
#include "studio/dictionaries/CTempVarListSorter.h"
#include "studio/element_dialogs/VariableChoice.h"

#include <QWidget>

class QListView;

namespace studio {

class VariablePageFilter;
class TempNumberModel;

class CDlgVariableTemp : public QWidget {
public:
    explicit CDlgVariableTemp(QWidget* parent = nullptr);
    ~CDlgVariableTemp() override;

    void SetCurrent(const VariableItem& current) { current_ = current; }
    // Fills the numbers and preselects the current variable's number (the first row for none).
    void SetListKind(std::int32_t listCode);
    void FillList() {}
    // 0: the page offers nothing (a picker of database variables only).
    void SetEnabledFlag(int enabled) { enabled_ = enabled; }
    void CollectSelection();
    const std::vector<ElementPropertiesData>& Results() const { return results_; }

    QListView* GetList() const { return list_; }
    VariablePageFilter* GetFilter() const { return filter_; }
    // The text of a row as the list shows it: the number, or empty behind the matches of a filter.
    std::string RowText(int row) const;

private:
    void Rebuild();
    void QuickSearch(const std::string& text);
    void SelectOnly(int row);

    debugging::TempVarList numbers_;
    CTempVarListSorter index_{&numbers_};
    VariableItem current_;
    std::int32_t listCode_ = 1;
    int enabled_ = 1;
    std::vector<ElementPropertiesData> results_;
    TempNumberModel* model_;
    QListView* list_;
    VariablePageFilter* filter_;
};

} // namespace studio
