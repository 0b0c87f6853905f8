/*
 * Holds the common course of a list page in a base class and leaves three steps to the derived
 * pages: building the rows, choosing the one to preselect and making records. The caller sets the
 * current variable and, for the user page, the list code, then calls FillList. After the user has
 * chosen, CollectSelection must run before Results is read.
 */
#pragma once
// A page of the variable picker that lists declarations in one list with a filter row: the user page and the
// parameter page. The page rebuilds its rows on every FillList, applying the mask of the filter column.

#include "studio/element_dialogs/VariablePageFilter.h"
#include "studio/element_dialogs/VariablePageList.h"
#include "studio/element_dialogs/VariableSources.h"

#include <QWidget>

namespace studio {

class VariableListPage : public QWidget {
public:
    // Takes effect at the next FillList; the list on screen is not touched.
    void SetCurrent(const VariableItem& current) { current_ = current; }
    void SetListKind(std::int32_t listCode) { listCode_ = listCode; }
    void FillList();
    void CollectSelection();
    // The reference is to the page's own vector, which the next CollectSelection replaces.
    const std::vector<ElementPropertiesData>& Results() const { return results_; }

    VariablePageList* GetList() const { return list_; }
    VariablePageFilter* GetFilter() const { return filter_; }

protected:
    VariableListPage(const VariableSources& sources, const std::vector<std::pair<const char*, int>>& columns,
                     QWidget* parent);

    // The filter column counts from 1, with 0 for no filter.
    virtual std::vector<PageRow> Rows(int filterColumn, std::string_view mask) const = 0;
    virtual int Preselect(const std::vector<PageRow>& rows) const = 0;
    // Called only with at least one chosen row.
    virtual std::vector<ElementPropertiesData> Collect(const std::vector<PageRow>& chosen) const = 0;

    // Held by reference, so the sources must outlive the page.
    const VariableSources& sources_;
    VariableItem current_;
    std::int32_t listCode_ = 1;

private:
    // Both widgets are children of the page, and Qt deletes them with it.
    VariablePageFilter* filter_;
    VariablePageList* list_;
    std::vector<ElementPropertiesData> results_;
};

class CDlgVariableUser : public VariableListPage {
public:
    CDlgVariableUser(const VariableSources& sources, QWidget* parent = nullptr);

private:
    std::vector<PageRow> Rows(int filterColumn, std::string_view mask) const override;
    int Preselect(const std::vector<PageRow>& rows) const override;
    std::vector<ElementPropertiesData> Collect(const std::vector<PageRow>& chosen) const override;
};

class CDlgVariableParam : public VariableListPage {
public:
    CDlgVariableParam(const VariableSources& sources, QWidget* parent = nullptr);

private:
    std::vector<PageRow> Rows(int filterColumn, std::string_view mask) const override;
    int Preselect(const std::vector<PageRow>& rows) const override;
    std::vector<ElementPropertiesData> Collect(const std::vector<PageRow>& chosen) const override;
};

} // namespace studio
