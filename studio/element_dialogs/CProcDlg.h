#pragma once
// "Выберите процедуру": the procedure a procedure-call element calls, among the project's FBD and ST procedures.
// A name that breaks the naming rule is explained and the choice stays open.

#include "studio/element_dialogs/ProcedureChoice.h"

#include <QDialog>

class QComboBox;
class QListWidget;

namespace studio {

// The language code of the procedure chosen, and two zeros.
struct ProcRef {
    int language = 0;
    int reserved1 = 0;
    int reserved2 = 0;
};

class CProcDlg : public QDialog {
public:
    // The procedures are the project's list, rebuilt by the caller just before.
    CProcDlg(bool inserting, std::vector<ProcedureEntry> procedures, QWidget* parent = nullptr);

    void SetProcName(const std::string& name) { name_ = name; }
    const std::string& GetProcName() const { return name_; }
    ProcRef GetProcRef() const { return {language_, 0, 0}; }

    int exec() override;
    void accept() override;

    QComboBox* GetFilterList() const { return filters_; }
    QListWidget* GetList() const { return list_; }

private:
    void FillList();

    bool inserting_;
    std::vector<ProcedureEntry> procedures_;
    std::string name_;
    ProcedureFilter filter_ = ProcedureFilter::All;
    int language_ = 0;
    QComboBox* filters_;
    QListWidget* list_;
};

} // namespace studio
