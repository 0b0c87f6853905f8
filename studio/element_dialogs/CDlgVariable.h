#pragma once
// "Выберите переменные": the variables that variable elements of a scheme stand for. A combo box chooses the kind
// of variable and shows the page of that kind; OK collects the chosen rows of the page shown and stays open
// while there are none. The database page is supplied by the caller; without one the database kinds offer
// nothing.

#include "studio/element_dialogs/VariableSources.h"

#include <QDialog>

class QComboBox;
class QStackedWidget;

namespace studio {

class CDlgVariableArray;
class CDlgVariableTemp;
class CDlgVariableParam;
class CDlgVariableUser;

// The page of the database kinds.
class VariableDbPage : public QWidget {
public:
    using QWidget::QWidget;
    virtual void SetMultiSelect(bool on) = 0;
    virtual void SetCurrent(const VariableItem& current) = 0;
    virtual void SetListKind(std::int32_t listCode) = 0;
    virtual void FillList() = 0;
    // Loads (store false) or stores the project's choice of long names for the page's kind.
    virtual void ExchangeLongNameFlag(bool store) = 0;
    // Shows the name columns or the long-name column, as the long-name choice and the database allow.
    virtual void UpdateNameColumns() = 0;
    virtual void CollectSelection() = 0;
    virtual const std::vector<ElementPropertiesData>& Results() const = 0;
};

class CDlgVariable : public QDialog {
public:
    CDlgVariable(const VariableSources& sources, VariableDbPage* dbPage = nullptr, QWidget* parent = nullptr);

    void SetCurrentVariable(const VariableItem& current) { current_ = current; }
    void SetDbOnly(bool on) { dbOnly_ = on; }
    const std::vector<ElementPropertiesData>& GetResults() const { return results_; }

    int exec() override;
    void accept() override;

    QComboBox* GetKindList() const { return kinds_; }
    // The page shown, null for none.
    QWidget* GetShownPage() const;
    CDlgVariableTemp* GetTempPage() const { return temp_; }
    CDlgVariableUser* GetUserPage() const { return user_; }
    CDlgVariableArray* GetArrayPage() const { return array_; }
    CDlgVariableParam* GetParamPage() const { return param_; }

    // The kind of the last choice, while the program runs.
    static std::int32_t RememberedKind();

private:
    void KindChanged();
    std::int32_t SelectedKind() const;

    const VariableSources& sources_;
    VariableItem current_;
    bool dbOnly_ = false;
    std::vector<ElementPropertiesData> results_;
    QComboBox* kinds_;
    QStackedWidget* pages_;
    QWidget* none_;
    VariableDbPage* db_;
    CDlgVariableTemp* temp_;
    CDlgVariableUser* user_;
    CDlgVariableArray* array_;
    CDlgVariableParam* param_;
};

} // namespace studio
