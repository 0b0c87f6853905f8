#pragma once
// "Список функций": the function or algoblock a function element calls, its algoblock number and its additional
// inputs. OK hands the editor the chosen function's call template; when the catalogue cannot describe the function
// the dialog says so and stays open rather than hand over a half-filled template.

#include "studio/element_dialogs/FunctionListHost.h"
#include "studio/element_dialogs/FunctionRows.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace ui {
class CListCtrlEx;
}

namespace studio {

class CFuncsListDlg : public QDialog {
public:
    explicit CFuncsListDlg(FunctionListHost& host, QWidget* parent = nullptr);

    // Set only when an existing element is edited.
    void SetInitialFunction(const std::string& functionName, const std::string& libraryName);
    void SetInitialAlgoblockNumber(const std::string& text) { initialNumber_ = text; }
    void SetInitialInputCount(int count) { initialInputCount_ = count; }
    // The chosen function, after OK.
    bool GetSelectedFunction(FunctionCallTemplate& callTemplate) const;

    int exec() override;
    void accept() override;

    QListWidget* GetLibraryList() const { return libraries_; }
    ui::CListCtrlEx* GetFunctionList() const { return functions_; }
    QLineEdit* GetSearchEdit() const { return search_; }
    QLineEdit* GetNumberEdit() const { return number_; }
    QLineEdit* GetInputCountEdit() const { return inputCount_; }
    QCheckBox* GetTypedBox() const { return typed_; }

private:
    void OnLibraryChanged(int index);
    void FillFunctionList();
    void OnRowChanged();
    void OnSearch(const QString& text);
    void SelectFunction(const std::string& functionName, const std::string& libraryName);
    void SelectRow(int row);
    const CatalogueItem* SelectedItem() const;

    FunctionListHost& host_;
    std::string initialFunction_;
    std::string initialLibrary_;
    std::string initialNumber_;
    std::optional<int> initialInputCount_;
    std::string selectedLibrary_;
    int libraryIndex_ = -1;
    std::string selectedName_;
    std::string selectedDescription_;
    FunctionRows rows_;
    FunctionCallTemplate result_;

    QListWidget* libraries_;
    QPlainTextEdit* libraryDescription_;
    QLineEdit* search_;
    ui::CListCtrlEx* functions_;
    QLineEdit* number_;
    QLineEdit* inputCount_;
    QCheckBox* typed_;
};

} // namespace studio
