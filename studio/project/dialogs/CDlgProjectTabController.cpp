/*
 * Edits the controller's address and port and the remote debugging options. The controls depend on
 * each other: the remote check opens the mode list, and the mode decides whether the two checks
 * below it are free or ticked and locked. The same controls are also switched as a whole by the
 * platform selected on the common page, asked through the sheet, and by a running debug session.
 * Validate leaves the parsed port in port_, which Store writes, so Validate has to come first.
 */
#include "studio/project/dialogs/CDlgProjectTabController.h"

#include "studio/project/CProjectManager.h"
#include "studio/project/ProjectCommandTexts.h"
#include "studio/project/ProjectPropertyChecks.h"
#include "studio/project/ProjectSettings.h"
#include "studio/project/dialogs/CDlgProjectProperty.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace studio {

CDlgProjectTabController::CDlgProjectTabController(CDlgProjectProperty& sheet, int mode)
    : CProjectPropertyPage(sheet, mode) {
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("IP-адрес:", this), 0, 0);
    layout->addWidget(Named(new QLineEdit(this), AddressEdit), 0, 1);
    layout->addWidget(new QLabel("Порт:", this), 1, 0);
    auto* port = Named(new QLineEdit(this), PortEdit);
    // The validator keeps anything but digits out while typing but lets an empty field through;
    // the number itself is judged by CheckPort in Validate.
    port->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), port));
    layout->addWidget(port, 1, 1);
    auto* remote = Named(new QCheckBox("Удаленная отладка", this), RemoteDebugCheck);
    layout->addWidget(remote, 2, 0, 1, 2);
    layout->addWidget(Named(new QLabel("Режим отладки:", this), DebugModeLabel), 3, 0);
    auto* modes = Named(new QComboBox(this), DebugModeList);
    modes->addItems({"С остановкой контроллера", "Без остановки контроллера"});
    layout->addWidget(modes, 3, 1);
    layout->addWidget(Named(new QCheckBox("Инициализация среды исполнения при запуске", this), InitEnvironmentCheck), 4,
                      0, 1, 2);
    layout->addWidget(Named(new QCheckBox("Автоматическое обновление программ", this), AutoUpdateCheck), 5, 0, 1, 2);
    layout->setRowStretch(6, 1);
    // Both signals report user actions only. Setting the check or the list from code does not send
    // them, which is why OnInitDialog and OnSetActive call the handlers themselves.
    connect(remote, &QCheckBox::clicked, this, &CDlgProjectTabController::OnRemoteDebugClicked);
    connect(modes, &QComboBox::activated, this, &CDlgProjectTabController::OnDebugModeChanged);
}

void CDlgProjectTabController::OnInitDialog() {
    auto* modes = GetControl<QComboBox>(DebugModeList);
    if (IsCreateMode()) {
        // Row 0 is the mode that stops the controller; Store writes it as debugContrStop 1.
        modes->setCurrentIndex(0);
        GetControl<QLineEdit>(PortEdit)->setText("3490");
    } else {
        const ProjectValues& values = Manager().Values();
        GetControl<QLineEdit>(AddressEdit)->setText(QString::fromStdString(values.ipController));
        GetControl<QLineEdit>(PortEdit)->setText(QString::number(values.portController));
        GetControl<QCheckBox>(RemoteDebugCheck)->setChecked(values.debugRemote != 0);
        GetControl<QCheckBox>(InitEnvironmentCheck)->setChecked(values.debugInitEnvOnRun != 0);
        GetControl<QCheckBox>(AutoUpdateCheck)->setChecked(values.debugAutoProgUpdate != 0);
        OnRemoteDebugClicked();
        SelectStoredDebugMode();
    }
    // This comes last because the steps above enable controls again; during debugging all of them
    // must end up disabled.
    if (IsDebugging())
        EnableControls({AddressEdit, PortEdit, RemoteDebugCheck, DebugModeLabel, DebugModeList, InitEnvironmentCheck,
                        AutoUpdateCheck},
                       false);
}

void CDlgProjectTabController::SelectStoredDebugMode() {
    const bool stops = Manager().Values().debugContrStop != 0;
    // The stored flag and the row run in opposite directions: a nonzero flag is row 0, and 0 is
    // row 1.
    GetControl<QComboBox>(DebugModeList)->setCurrentIndex(stops ? 0 : 1);
    if (!stops) {
        for (const int id : {InitEnvironmentCheck, AutoUpdateCheck}) {
            GetControl<QCheckBox>(id)->setChecked(true);
            GetControl<QCheckBox>(id)->setEnabled(false);
        }
    }
}

void CDlgProjectTabController::OnSetActive() {
    // The sheet answers 0 while the common page has not been shown. That is not 2, so the page
    // then stays usable unless a debug session is running.
    if (sheet_.QuerySiblings() == 2 || IsDebugging()) {
        EnableControls({AddressEdit, PortEdit, RemoteDebugCheck, DebugModeLabel, DebugModeList, InitEnvironmentCheck,
                        AutoUpdateCheck},
                       false);
        return;
    }
    EnableControls({AddressEdit, PortEdit, RemoteDebugCheck}, true);
    OnRemoteDebugClicked();
    SelectStoredDebugMode();
}

void CDlgProjectTabController::OnRemoteDebugClicked() {
    const bool remote = GetControl<QCheckBox>(RemoteDebugCheck)->isChecked();
    EnableControls({DebugModeLabel, DebugModeList}, remote);
    // The two checks need remote debugging and a mode other than row 1. With the remote check on
    // and row 1 selected, the list is open but the checks stay locked.
    EnableControls({InitEnvironmentCheck, AutoUpdateCheck},
                   remote && GetControl<QComboBox>(DebugModeList)->currentIndex() != 1);
}

// Choosing row 1 ticks and locks both checks. Choosing row 0 unlocks them and also clears them, so
// ticks set earlier under row 0 do not survive a new choice in the list.
void CDlgProjectTabController::OnDebugModeChanged() {
    const bool withoutStop = GetControl<QComboBox>(DebugModeList)->currentIndex() == 1;
    for (const int id : {InitEnvironmentCheck, AutoUpdateCheck}) {
        GetControl<QCheckBox>(id)->setChecked(withoutStop);
        GetControl<QCheckBox>(id)->setEnabled(!withoutStop);
    }
}

bool CDlgProjectTabController::Validate() {
    if (const auto refusal = property_checks::CheckAddress(GetControl<QLineEdit>(AddressEdit)->text().toStdString()))
        return Refuse(refusal->text, AddressEdit);
    // CheckPort also delivers the number through port_, so Store does not parse the text again.
    if (const auto refusal = property_checks::CheckPort(GetControl<QLineEdit>(PortEdit)->text().toStdString(), port_))
        return Refuse(refusal->text, PortEdit);
    const int mode = GetControl<QComboBox>(DebugModeList)->currentIndex();
    // The list has two rows, so this catches an empty selection, index -1.
    if (mode < 0 || mode > 1)
        return Refuse(project_texts::NoRemoteDebugMode, DebugModeList);
    return true;
}

void CDlgProjectTabController::Store() {
    const std::string address = GetControl<QLineEdit>(AddressEdit)->text().toStdString();
    const int remote = GetControl<QCheckBox>(RemoteDebugCheck)->isChecked() ? 1 : 0;
    // Row 0 gives 1 and row 1 gives 0, the reverse of the reading in SelectStoredDebugMode.
    const int stops = GetControl<QComboBox>(DebugModeList)->currentIndex() == 0 ? 1 : 0;
    const int initEnvironment = GetControl<QCheckBox>(InitEnvironmentCheck)->isChecked() ? 1 : 0;
    const int autoUpdate = GetControl<QCheckBox>(AutoUpdateCheck)->isChecked() ? 1 : 0;
    if (IsCreateMode()) {
        ProjectSettings& settings = Settings();
        settings.ipController = address;
        settings.portController = port_;
        settings.debugRemote = remote;
        settings.debugContrStop = stops;
        settings.debugInitEnvOnRun = initEnvironment;
        settings.debugAutoProgUpdate = autoUpdate;
        return;
    }
    // The hand mode tested below is read from the manager, not from the debug page's controls, so
    // it is the value in force at the time this page stores. Mode 3 is the debug page's third row
    // and 2 its second.
    CProjectManager& manager = Manager();
    manager.SetControllerIp(address);
    manager.SetControllerPort(port_);
    manager.SetRemoteDebug(remote);
    // Real-time running needs remote debugging; without it the debugger runs automatically.
    if (!remote && manager.Values().handMode == 3)
        manager.SetHandMode(2);
    manager.SetDebugContrStop(stops);
    manager.SetDebugInitEnvOnRun(initEnvironment);
    manager.SetDebugAutoProgUpdate(autoUpdate);
}

} // namespace studio
