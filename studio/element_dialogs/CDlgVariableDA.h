#pragma once
// "Переменная массива данных": what the number a data array hands to a data-array variable element applies to.
// One combo box chooses the data array, the other the kind, whose page chooses the table attribute or the array.
// OK collects the page's records, each naming the chosen data array, and stays open while there are none.

#include "studio/element_dialogs/CDlgVariableDAPages.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QStackedWidget;

namespace studio {

class CDlgVariableDA : public QDialog {
public:
    // `loadAttributeLists` refills the registry's attribute lists of the target's database when the dialog opens.
    CDlgVariableDA(const DataArrayVariableSources& sources, std::function<void()> loadAttributeLists,
                   QWidget* parent = nullptr);

    void SetDataArrays(std::vector<std::string> names) { dataArrays_ = std::move(names); }
    void SetCurrentVariable(const VariableItem& current) { current_ = current; }
    void SetCurrentDataArray(std::string name) { currentDataArray_ = std::move(name); }
    const std::vector<ConstantPropertiesData>& GetResults() const { return results_; }

    int exec() override;
    void accept() override;

    QComboBox* GetDataArrayList() const { return dataArrayList_; }
    QComboBox* GetKindList() const { return kinds_; }
    // The page shown, null for none.
    QWidget* GetShownPage() const;
    CDlgVariableDADB* GetDbPage() const { return db_; }
    CDlgVariableDATemp* GetTempPage() const { return temp_; }
    CDlgVariableDAArray* GetArrayPage() const { return array_; }

    // The kind entry of the last successful OK, while the program runs.
    static int RememberedEntry();

private:
    void KindChanged();

    const DataArrayVariableSources& sources_;
    std::function<void()> loadAttributeLists_;
    std::vector<std::string> dataArrays_;
    VariableItem current_;
    std::string currentDataArray_;
    std::vector<ConstantPropertiesData> results_;
    QComboBox* dataArrayList_;
    QComboBox* kinds_;
    QStackedWidget* pages_;
    QWidget* none_;
    CDlgVariableDADB* db_;
    CDlgVariableDATemp* temp_;
    CDlgVariableDAArray* array_;
};

} // namespace studio
