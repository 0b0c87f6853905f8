#pragma once
// The page "Отладка": how the debugger runs the programs (mode, steps or cycles, their times, a count of cycles,
// automatic start).

#include "studio/project/ProjectPropertyChecks.h"
#include "studio/project/dialogs/CProjectPropertyPage.h"

namespace studio {

class CDlgProjectTabDebug : public CProjectPropertyPage {
    Q_OBJECT
public:
    static constexpr int ModeList = 1741;
    static constexpr int StepRadio = 1743;
    static constexpr int CycleRadio = 1744;
    static constexpr int StepTimeEdit = property_checks::StepTimeControl;
    static constexpr int CycleTimeEdit = property_checks::CycleTimeControl;
    static constexpr int CycleCountEdit = property_checks::CycleCountControl;
    static constexpr int StepTimeLabel = 1745;
    static constexpr int CycleTimeLabel = 1746;
    static constexpr int CycleCountLabel = 1742;
    static constexpr int CycleCountCheck = 1747;
    static constexpr int AutoStartCheck = 1792;

    CDlgProjectTabDebug(CDlgProjectProperty& sheet, int mode);

    bool Validate() override;
    void Store() override;

protected:
    void OnInitDialog() override;

private:
    void OnModeChanged();
    void OnStepModeClicked();
    void OnCycleModeClicked();
    void OnCycleCountClicked();
};

} // namespace studio
