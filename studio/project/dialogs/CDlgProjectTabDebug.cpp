/*
 * Edits how the debugger runs programs: the mode, the step or cycle timing, an optional cycle
 * count and automatic start. OnInitDialog loads the values and then runs the handlers that enable
 * the controls, and the same handlers answer the user's clicks. The timing controls are open only
 * in the automatic mode, and there only the time of the chosen radio button. Values in disabled
 * controls are still checked by Validate and written by Store. The rows of the mode list are the
 * stored hand mode less one.
 */
#include "studio/project/dialogs/CDlgProjectTabDebug.h"

#include "studio/project/CProjectManager.h"
#include "studio/project/ProjectPropertyChecks.h"
#include "studio/project/ProjectSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

namespace studio {

namespace {

// The times and the count are typed as numbers of up to five digits; their ranges are checked on OK.
QSpinBox* MakeNumberEdit(QWidget* parent) {
    auto* edit = new QSpinBox(parent);
    // A spin box pulls a value set from code into its range, so a stored 150000 would appear, and
    // be stored again, as 99999.
    edit->setRange(0, 99999);
    return edit;
}

} // namespace

CDlgProjectTabDebug::CDlgProjectTabDebug(CDlgProjectProperty& sheet, int mode) : CProjectPropertyPage(sheet, mode) {
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("Режим:", this), 0, 0);
    auto* modes = Named(new QComboBox(this), ModeList);
    modes->addItems({"Ручной", "Автоматический", "Выполнение в реальном времени"});
    layout->addWidget(modes, 0, 1);
    auto* step = Named(new QRadioButton("Выполнение по шагам", this), StepRadio);
    auto* cycle = Named(new QRadioButton("Выполнение по циклам", this), CycleRadio);
    layout->addWidget(step, 1, 0, 1, 2);
    layout->addWidget(Named(new QLabel("Время между шагами (мс):", this), StepTimeLabel), 2, 0);
    layout->addWidget(Named(MakeNumberEdit(this), StepTimeEdit), 2, 1);
    layout->addWidget(cycle, 3, 0, 1, 2);
    layout->addWidget(Named(new QLabel("Время между циклами (мс):", this), CycleTimeLabel), 4, 0);
    layout->addWidget(Named(MakeNumberEdit(this), CycleTimeEdit), 4, 1);
    auto* count = Named(new QCheckBox("Выполнение заданного количества циклов", this), CycleCountCheck);
    layout->addWidget(count, 5, 0, 1, 2);
    layout->addWidget(Named(new QLabel("Количество циклов:", this), CycleCountLabel), 6, 0);
    layout->addWidget(Named(MakeNumberEdit(this), CycleCountEdit), 6, 1);
    layout->addWidget(Named(new QCheckBox("Автостарт", this), AutoStartCheck), 7, 0, 1, 2);
    layout->setRowStretch(8, 1);
    // This signal also comes when code changes the row, while the clicked signals below come from
    // the user only. It is connected after the rows were added, so filling the list does not
    // trigger it.
    connect(modes, &QComboBox::currentIndexChanged, this, &CDlgProjectTabDebug::OnModeChanged);
    connect(step, &QRadioButton::clicked, this, &CDlgProjectTabDebug::OnStepModeClicked);
    connect(cycle, &QRadioButton::clicked, this, &CDlgProjectTabDebug::OnCycleModeClicked);
    connect(count, &QCheckBox::clicked, this, &CDlgProjectTabDebug::OnCycleCountClicked);
}

void CDlgProjectTabDebug::OnInitDialog() {
    const ProjectValues& values = Manager().Values();
    auto* modes = GetControl<QComboBox>(ModeList);
    // These are the starting values of a new project: step mode with 500 ms between steps, 1000 ms
    // between cycles and 1000 cycles, the count switched off. Edit mode replaces them all.
    int stepTime = 500;
    int cycleTime = 1000;
    int cycleCount = 1000;
    bool stepMode = true;
    bool counted = false;
    if (IsCreateMode()) {
        modes->setCurrentIndex(0);
    } else {
        // Hand modes 1 to 3 become rows 0 to 2, so 2 selects the automatic mode. Any other value
        // leaves no selection, and Store then keeps the hand mode as it is.
        modes->setCurrentIndex(values.handMode >= 1 && values.handMode <= 3 ? values.handMode - 1 : -1);
        stepMode = values.stepMode != 0;
        stepTime = values.stepTime;
        cycleTime = values.cycleTime;
        cycleCount = values.cycleCount;
        counted = values.cycleCountMode != 0;
    }
    GetControl<QCheckBox>(AutoStartCheck)->setChecked(values.autoStart != 0);
    GetControl<QCheckBox>(CycleCountCheck)->setChecked(counted);
    // The two radio buttons share a parent, so Qt unchecks one when the other is checked, and
    // setting the chosen one is enough.
    GetControl<QRadioButton>(stepMode ? StepRadio : CycleRadio)->setChecked(true);
    GetControl<QSpinBox>(StepTimeEdit)->setValue(stepTime);
    GetControl<QSpinBox>(CycleTimeEdit)->setValue(cycleTime);
    GetControl<QSpinBox>(CycleCountEdit)->setValue(cycleCount);
    // The call is needed even though the list has a handler: adding the rows already selected row
    // 0, so setting row 0 again sends no signal. If a signal did come above, it came before the
    // radio buttons were set, and this run corrects the result.
    OnModeChanged();
    OnCycleCountClicked();
}

void CDlgProjectTabDebug::OnModeChanged() {
    const bool automatic = GetControl<QComboBox>(ModeList)->currentIndex() == 1;
    // This opens both time fields at once in the automatic mode; the call below then closes the
    // one that does not belong to the checked radio button.
    EnableControls({StepRadio, CycleRadio, StepTimeLabel, CycleTimeLabel, StepTimeEdit, CycleTimeEdit}, automatic);
    if (!automatic)
        return;
    if (GetControl<QRadioButton>(StepRadio)->isChecked())
        OnStepModeClicked();
    else
        OnCycleModeClicked();
}

void CDlgProjectTabDebug::OnStepModeClicked() {
    EnableControls({StepTimeLabel, StepTimeEdit}, true);
    EnableControls({CycleTimeLabel, CycleTimeEdit}, false);
    // Checking the button from code does not send clicked, so the handler does not call itself.
    GetControl<QRadioButton>(StepRadio)->setChecked(true);
}

void CDlgProjectTabDebug::OnCycleModeClicked() {
    EnableControls({CycleTimeLabel, CycleTimeEdit}, true);
    EnableControls({StepTimeLabel, StepTimeEdit}, false);
    GetControl<QRadioButton>(CycleRadio)->setChecked(true);
}

void CDlgProjectTabDebug::OnCycleCountClicked() {
    // The count depends only on its own check and not on the mode, which is why OnModeChanged
    // leaves these two controls alone.
    EnableControls({CycleCountLabel, CycleCountEdit}, GetControl<QCheckBox>(CycleCountCheck)->isChecked());
}

bool CDlgProjectTabDebug::Validate() {
    // All three numbers are checked, whatever the mode. The refusal names its control by an id
    // that the page's number fields share with property_checks, so Refuse can be given it
    // directly.
    const auto refusal = property_checks::CheckDebugTimes(GetControl<QSpinBox>(StepTimeEdit)->value(),
                                                          GetControl<QSpinBox>(CycleTimeEdit)->value(),
                                                          GetControl<QSpinBox>(CycleCountEdit)->value());
    return refusal ? Refuse(refusal->text, refusal->control) : true;
}

void CDlgProjectTabDebug::Store() {
    const int mode = GetControl<QComboBox>(ModeList)->currentIndex();
    // One radio button is enough to tell the choice: 1 means steps and 0 means cycles.
    const int stepMode = GetControl<QRadioButton>(StepRadio)->isChecked() ? 1 : 0;
    const int stepTime = GetControl<QSpinBox>(StepTimeEdit)->value();
    const int cycleTime = GetControl<QSpinBox>(CycleTimeEdit)->value();
    const int counted = GetControl<QCheckBox>(CycleCountCheck)->isChecked() ? 1 : 0;
    const int cycleCount = GetControl<QSpinBox>(CycleCountEdit)->value();
    const int autoStart = GetControl<QCheckBox>(AutoStartCheck)->isChecked() ? 1 : 0;
    if (IsCreateMode()) {
        ProjectSettings& settings = Settings();
        // Without a selected row the hand mode is left untouched, because -1 would otherwise be
        // stored as 0, outside the modes 1 to 3.
        if (mode >= 0)
            settings.handMode = mode + 1;
        settings.stepMode = stepMode;
        settings.stepTime = stepTime;
        settings.cycleTime = cycleTime;
        settings.cycleCountMode = counted;
        settings.cycleCount = cycleCount;
        settings.autoStart = autoStart;
        return;
    }
    CProjectManager& manager = Manager();
    // The same rule holds in edit mode: a stored hand mode that the list could not show is kept.
    if (mode >= 0)
        manager.SetHandMode(mode + 1);
    manager.SetStepMode(stepMode);
    manager.SetStepTime(stepTime);
    manager.SetCycleTime(cycleTime);
    manager.SetCycleCountMode(counted);
    manager.SetCycleCount(cycleCount);
    manager.SetAutoStart(autoStart);
}

} // namespace studio
