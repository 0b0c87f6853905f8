#pragma once
// The database page of the variable picker: the variables of one table of the system database, from the SCADA
// server's database over DDE for a workstation target, from the project's controller database otherwise. The list
// is virtual: it holds only a count and asks the index for each cell when it shows it, so a table of any size
// opens at once. Four boxes (five with long names) search their column, or filter it by a mask in filter mode;
// a click on a column header sorts by it. The attribute list offers the table's attributes, or the variable
// itself.

#include "studio/dictionaries/CVarListSorter.h"
#include "studio/element_dialogs/CDlgVariable.h"
#include "studio/project/DbCommonFilePath.h"

#include <QAbstractTableModel>
#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QLineEdit;
class QTableView;

namespace ui {
class ApplicationProfile;
}

namespace debugging {
class CVariableList;
class ServerByDDE;
} // namespace debugging

namespace studio {

class CKeyWordsStore;
class DbVariableModel;
class VariablePageList;

// Whether a target of the run-time kind reads the SCADA server's database (kinds 4 and 2) rather than a
// controller's.
inline bool ReadsServerDatabase(int runTimeKind) {
    return runTimeKind == 4 || runTimeKind == 2;
}

// What the page reads and where it keeps the long-name choice.
struct DbPageSettings {
    // The target's run-time kind: 4 and 2 read the server's database, every other kind the controller's.
    int runTimeKind = 4;
    // The project's controller-database folder.
    std::string controllerFolder;
    debugging::CVariableList& registry;
    const CKeyWordsStore& keywords;
    // Refills the registry's attribute lists of the target's database; none leaves them as they are.
    std::function<void()> readAttributes;
    // The project's choice of long names per table, and how the project file is written after a change.
    std::array<bool, 5>& longNameFlags;
    std::function<void()> writeProject;
    // A workstation without the SCADA system offers no long names.
    bool scadaInstalled = true;
    // The SCADA project's common database beside the controller's channel folder, and the controller's channel in
    // it: they give a controller's variables their long names.
    DbCommonFile commonDatabase;
    std::int32_t channel = 0;
    // Remembers between pickers that a missing common database was reported; without it, each miss is reported.
    ui::ApplicationProfile* profile = nullptr;
};

class CDlgVariableDB2 : public VariableDbPage {
public:
    explicit CDlgVariableDB2(DbPageSettings settings, QWidget* parent = nullptr);
    ~CDlgVariableDB2() override;

    void SetMultiSelect(bool on) override { multiSelect_ = on; }
    void SetCurrent(const VariableItem& current) override { current_ = current; }
    void SetListKind(std::int32_t listCode) override;
    void FillList() override;
    void ExchangeLongNameFlag(bool store) override;
    void UpdateNameColumns() override;
    void CollectSelection() override;
    const std::vector<ElementPropertiesData>& Results() const override { return selected_; }

    // The boxes of the number, name, first and second name columns, and of the long name.
    QLineEdit* GetBox(int box) const { return boxes_[static_cast<std::size_t>(box)]; }
    QCheckBox* GetFilterCheck() const { return filter_; }
    QCheckBox* GetLongNameCheck() const { return longName_; }
    QTableView* GetVariableList() const { return variables_; }
    VariablePageList* GetAttributeList() const { return attributes_; }
    // The texts a variable row shows.
    std::vector<std::string> RowTexts(int row) const;

protected:
    // A box that gains the focus becomes the active one, as when its text changes.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ServerTarget() const { return ReadsServerDatabase(settings_.runTimeKind); }
    CVarListSorter& Index() const;
    void SetItemCount(std::int32_t count);
    void BoxChanged(int box);
    // Searches or filters the active box's column by its text.
    void ApplyColumnText(bool filterMode);
    void OnFilterClicked();
    void OnLongNameClicked();
    // Whether the controller's long names of the current kind may be shown; says why not, except for a missing
    // common database already reported.
    bool LoadLongNames();
    int FileNotFound() const;
    void SetFileNotFound(int value);
    void HeaderClicked(int column);
    // Makes the row the only selected one, focused and in view; none for -1.
    void SelectOnlyRow(int row);
    void SelectFirstRows();
    void Confirm();

    DbPageSettings settings_;
    std::int32_t kind_ = 0;
    int attrRow_ = 0;
    // 1 .. 5 for the boxes, 0 none.
    int activeEdit_ = 0;
    std::array<std::string, 5> filterMask_;
    std::array<std::string, 5> searchText_;
    std::vector<ElementPropertiesData> selected_;
    VariableItem current_;
    bool multiSelect_ = true;
    std::unique_ptr<debugging::ServerByDDE> serverSource_;
    std::unique_ptr<CVarListSorter> serverIndex_;
    std::array<QLineEdit*, 5> boxes_{};
    QCheckBox* filter_;
    QCheckBox* longName_;
    QTableView* variables_;
    DbVariableModel* model_;
    VariablePageList* attributes_;
};

} // namespace studio
