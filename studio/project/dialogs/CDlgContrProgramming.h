#pragma once
// "Программирование контроллера": what the programming command sends to the controller — the programs (and which
// of them), the controller database, the initialisation of the run-time environment. The program entries start
// from the units' stored marks, so a programming that loads only the database keeps them. While the programs are
// not to be loaded, the list stands disabled and shows the parked marks grey; OK still stores them.

#include "studio/project/ProjectDebugSession.h"

#include <QDialog>
#include <vector>

class QCheckBox;
class QDialogButtonBox;
class QListWidget;

namespace studio {

class CProjectManager;

class CDlgContrProgramming : public QDialog {
    Q_OBJECT
public:
    CDlgContrProgramming(CProjectManager& manager, const ControllerProgrammingChoice& choice,
                         QWidget* parent = nullptr);

    const ControllerProgrammingChoice& GetChoice() const { return choice_; }
    bool IsAnyProgramChosen() const { return anyProgramChosen_; }
    void accept() override;

private:
    void OnUpdateProgramsClicked();
    void OnUpdateDbClicked();
    void UpdateOkButton();

    CProjectManager& manager_;
    ControllerProgrammingChoice choice_;
    std::vector<Qt::CheckState> savedChecks_;
    QCheckBox* updatePrograms_;
    QCheckBox* updateDb_;
    QCheckBox* initEnvironment_;
    QListWidget* programs_;
    QDialogButtonBox* buttons_;
    bool anyProgramChosen_ = false;
};

} // namespace studio
