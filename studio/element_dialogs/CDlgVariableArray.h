#pragma once
// The picker's page of array elements: the arrays of the project or of the scheme in one list, the indexes of
// the focused array in the other; every chosen array is combined with every chosen index within its size.

#include "studio/element_dialogs/VariableSources.h"

#include <QWidget>

namespace studio {

class VariablePageFilter;
class VariablePageList;

class CDlgVariableArray : public QWidget {
public:
    explicit CDlgVariableArray(const VariableSources& sources, QWidget* parent = nullptr);

    void SetCurrent(const VariableItem& current) { current_ = current; }
    void SetListKind(std::int32_t listCode) { listCode_ = listCode; }
    void FillList();
    void FillIndexList();
    void CollectSelection();
    const std::vector<ElementPropertiesData>& Results() const { return results_; }

    VariablePageList* GetArrays() const { return arrays_; }
    VariablePageList* GetIndexes() const { return indexes_; }
    VariablePageFilter* GetFilter() const { return filter_; }

private:
    static constexpr int IndexField = 4;

    void FieldChanged(int column, const std::string& text);

    const VariableSources& sources_;
    VariableItem current_;
    std::int32_t listCode_ = 1;
    // Once the index field was used, its mask filters every later index list.
    bool indexFilter_ = false;
    std::vector<ElementPropertiesData> results_;
    VariablePageFilter* filter_;
    VariablePageList* arrays_;
    VariablePageList* indexes_;
};

} // namespace studio
