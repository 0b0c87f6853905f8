#pragma once
// The pages of the data-array variable picker: the attributes of a database table (or the variable itself), an
// intermediate type, which needs no choice of its own, and the arrays of the project or the scheme. Each page
// collects the records of its choice; false means nothing could be collected.

#include "studio/element_dialogs/DataArrayVariableChoice.h"
#include "studio/element_dialogs/VariableSources.h"

#include <QWidget>

namespace studio {

class VariablePageList;

// What the picker lists: the declarations, and the attribute lists of the database the project's target reads.
struct DataArrayVariableSources {
    const std::vector<VariableDeclaration>& projectVariables;
    const std::vector<VariableDeclaration>& schemeVariables;
    const debugging::CVariableList& registry;
    // Controller targets read the controller's attribute lists, the others the server's.
    bool controllerTarget;
    const CKeyWordsStore& keywords;
};

// The DB and array pages: a list of what may be chosen, the current variable picked in it when it is filled.
class DataArrayListPage : public QWidget {
public:
    void SetCurrent(const VariableItem& current) { current_ = current; }
    void SetListKind(std::int32_t listCode) { listCode_ = listCode; }
    bool CollectSelection(std::vector<ConstantPropertiesData>& records) const;

    VariablePageList* GetList() const { return list_; }

protected:
    DataArrayListPage(const DataArrayVariableSources& sources, const char* caption,
                      const std::vector<std::pair<const char*, int>>& columns, QWidget* parent);

    // The records of the chosen rows, of which there is at least one.
    virtual std::vector<ConstantPropertiesData> CollectRows(const std::vector<PageRow>& chosen,
                                                            const TypeCodeOf& typeCode) const = 0;

    const DataArrayVariableSources& sources_;
    VariableItem current_;
    std::int32_t listCode_ = 1;
    VariablePageList* list_;
};

class CDlgVariableDADB : public DataArrayListPage {
public:
    CDlgVariableDADB(const DataArrayVariableSources& sources, QWidget* parent = nullptr);

    void FillList();

protected:
    std::vector<ConstantPropertiesData> CollectRows(const std::vector<PageRow>& chosen,
                                                    const TypeCodeOf& typeCode) const override;
};

class CDlgVariableDATemp : public QWidget {
public:
    using QWidget::QWidget;

    void SetListKind(std::int32_t listCode) { listCode_ = listCode; }
    bool CollectSelection(std::vector<ConstantPropertiesData>& records) const;

private:
    std::int32_t listCode_ = 1;
};

class CDlgVariableDAArray : public DataArrayListPage {
public:
    CDlgVariableDAArray(const DataArrayVariableSources& sources, QWidget* parent = nullptr);

    void FillList();

protected:
    std::vector<ConstantPropertiesData> CollectRows(const std::vector<PageRow>& chosen,
                                                    const TypeCodeOf& typeCode) const override;
};

} // namespace studio
