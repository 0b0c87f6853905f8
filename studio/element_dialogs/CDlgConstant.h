#pragma once
// "Выберите константу": the constants that constant elements of a scheme stand for. A combo box chooses the
// group (global, local, the data arrays the element may read) and the type; the list shows the constants of that
// choice, filtered by the column filter above it. OK collects the chosen rows and stays open while there are none.

#include "studio/element_dialogs/ConstantChoice.h"

#include <QDialog>

class QComboBox;

namespace studio {

class VariablePageFilter;
class VariablePageList;

// What the picker lists.
struct ConstantSources {
    const std::vector<DictionaryRow>& projectConstants;
    // The scheme's constants, then the data arrays the element may read.
    const std::vector<DictionaryRow>& schemeConstants;
    const CKeyWordsStore& keywords;
};

class CDlgConstant : public QDialog {
public:
    explicit CDlgConstant(const ConstantSources& sources, QWidget* parent = nullptr);

    void SetCurrentConstant(const ElementDialogPair& current) { current_ = current; }
    const std::vector<ElementDialogName>& GetResults() const { return results_; }

    int exec() override;
    void accept() override;

    QComboBox* GetGroupList() const { return groups_; }
    VariablePageList* GetList() const { return list_; }
    VariablePageFilter* GetFilter() const { return filter_; }

    // The combo box entry of the last OK, while the program runs.
    static int RememberedEntry();

private:
    void GroupChanged();
    void FillList();

    const ConstantSources& sources_;
    ElementDialogPair current_;
    std::optional<ConstantGroupEntry> entry_;
    std::vector<ElementDialogName> results_;
    QComboBox* groups_;
    VariablePageFilter* filter_;
    VariablePageList* list_;
};

} // namespace studio
