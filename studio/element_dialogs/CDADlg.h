#pragma once
// "Назначение номеров переменных для массивов данных ": the variable numbers of the data arrays of one element or
// of a FOR block. Entries are taken over from a list of variables of a chosen kind, moved, removed, typed or given
// as a sequence text; an array's list is checked before another array is shown and on OK.

#include "studio/element_dialogs/CDAList.h"

#include <QDialog>
#include <array>
#include <map>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidgetItem;

namespace ui {
class CListCtrlEx;
}

namespace studio {

class CValueEdit5;

class CDADlg : public QDialog {
public:
    explicit CDADlg(QWidget* parent = nullptr);

    // Once per array, indexes from 0 in order; the third argument is not used.
    void AddArray(int index, const std::string& name, int, int count, const DataArrayEntries& numbers);
    // The variables of the database kinds 1..5 of the target, and the project's array variables.
    void SetDatabaseRows(int kindCode, std::vector<DataArrayDbRow> rows);
    void SetArrayVariables(std::vector<DataArrayVariable> arrays) { arrayVariables_ = std::move(arrays); }

    // After OK.
    std::string GetArrayName(int index) const;
    void GetArrayNumbers(int index, std::vector<std::string>& numbers) const;

    int exec() override;
    void accept() override;
    void reject() override;

    QComboBox* GetArrayList() const { return arrays_; }
    QComboBox* GetKindList() const { return kinds_; }
    ui::CListCtrlEx* GetEntryList() const { return entries_; }
    ui::CListCtrlEx* GetVariableList() const { return variables_; }
    QCheckBox* GetFilterBox() const { return filter_; }
    QLineEdit* GetFilterField(int column) const { return filterFields_[static_cast<std::size_t>(column)]; }
    QPushButton* GetButton(const char* name) const;
    CValueEdit5* GetCellEditor() const { return cellEditor_; }
    void EditCell(int row);

private:
    CDAList* Current();
    int CurrentKind() const;
    DataArrayEntries ListedEntries() const;
    // The position text of an entry under the kind, or nothing when a database kind lacks the number.
    std::optional<std::string> FindPosition(const std::string& entry) const;
    void SetPositionColumn(QTreeWidgetItem& row);
    void OnKindChanged();
    void FillVariableList();
    bool OnArrayChanged(int index);
    bool ValidateListed();
    void ShowEntries(const DataArrayEntries& entries);
    void Renumber();
    void TakeOver();
    void RemoveSelected();
    void Move(int step);
    void InsertInterval();
    void EditAsText();
    void Rename();
    void OnFilterField(int column);
    void OnFilterBox(bool on);
    bool FinishCellEdit();
    void CancelCellEdit();
    QTreeWidgetItem* InsertEntryRow(int at, const QString& entry, const QString& position);

    std::vector<CDAList> records_;
    std::map<int, std::vector<DataArrayDbRow>> databaseRows_;
    std::vector<DataArrayVariable> arrayVariables_;
    int shownArray_ = -1;
    bool skipValidation_ = true;
    bool filtering_ = false;
    int filterColumn_ = 0;
    std::array<std::string, 4> patterns_;
    std::array<std::string, 4> searchTexts_;
    int searchRange_ = 0;
    int editedRow_ = -1;

    QComboBox* arrays_;
    ui::CListCtrlEx* entries_;
    QComboBox* kinds_;
    QCheckBox* filter_;
    std::array<QLineEdit*, 4> filterFields_{};
    ui::CListCtrlEx* variables_;
    CValueEdit5* cellEditor_;
};

} // namespace studio
