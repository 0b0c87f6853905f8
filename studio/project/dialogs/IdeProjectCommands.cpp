/*
 * Connects the project commands to the IDE's project manager in both directions. The commands
 * receive callbacks that reach the open documents through the manager, and the manager receives
 * the command handlers and the dialogs it asks for settings. The callbacks hold the manager and
 * the frame by reference, so both must outlive them.
 */
#include "studio/project/dialogs/IdeProjectCommands.h"

#include "studio/project/dialogs/CDlgProjectProperty.h"
#include "studio/project/dialogs/CProjectProperties.h"
#include "studio/project/views/CIdeProjectManager.h"
#include "studio/shell/CMainFrame.h"

namespace studio {

std::unique_ptr<ProjectCommands>
InstallProjectCommands(CIdeProjectManager& ide, CMainFrame& frame,
                       std::function<std::vector<std::function<bool()>>()> dictionaryChecks,
                       ProjectCommandServices services) {
    // These assignments replace what the caller put in the same fields, and must come before the
    // services are moved into the commands below.
    services.translation.openDictionaryChecks = std::move(dictionaryChecks);
    services.translation.saveAll = [&ide] { return ide.SaveAll(1); };
    services.updateProjectViews = [&ide] { ide.UpdateProjectViews(); };
    services.saveActiveDocument = [&ide] { ide.SaveActiveDocument(); };
    // Asked anew on each call, so a command acts on the program active at that moment. With none
    // active the answer is empty.
    services.activeProgram = [&ide]() -> std::optional<ActiveProgram> {
        const CProgramDoc* active = ide.GetActiveProgramDoc();
        if (active == nullptr) {
            return std::nullopt;
        }
        return ActiveProgram{active->GetName(), active->GetFileName(), active->GetFrameState()};
    };
    auto commands = std::make_unique<ProjectCommands>(ide.GetProject(), frame, std::move(services));
    // The manager gets a plain pointer while the caller receives the ownership.
    ide.AddCommandHandler(commands.get());
    // The capture refers to the object itself and not to the local unique_ptr, so it stays valid
    // when the pointer is returned.
    ide.SetUnitCommandHandler(
        [&commands = *commands](std::uint32_t id, const UnitKey& unit) { return commands.RunUnitCommand(id, unit); });
    // The sheet works on the caller's settings through their address.
    ide.GetDialogs().askNewProjectSettings = [&ide, &frame](ProjectSettings& settings) {
        CDlgProjectProperty sheet(CDlgProjectProperty::CreateMode, ide.GetProject(), &settings, {}, &frame);
        return sheet.exec() == QDialog::Accepted;
    };
    ide.GetDialogs().askMissingPlatform = [&ide, &frame](const VLTargetCode& preselected,
                                                         MissingPlatformChoice& choice) {
        CProjectProperties dialog(CProjectProperties::PropertiesMode, &frame);
        dialog.SetProjectFileName(ide.GetProject().GetProjectName());
        dialog.SetProjectFolder(ide.GetProject().GetProjectFolder());
        dialog.SetTargetCode(preselected);
        if (dialog.exec() != QDialog::Accepted) {
            return false;
        }
        // Copied only after acceptance, so a cancelled dialog leaves the caller's choice as it
        // was.
        choice = dialog.GetChoice();
        return true;
    };
    return commands;
}

std::unique_ptr<ProjectDebugCommands> InstallDebugCommands(CIdeProjectManager& ide, CMainFrame& frame,
                                                           ProjectCommands& translation) {
    auto commands = std::make_unique<ProjectDebugCommands>(ide, frame, translation);
    ide.AddCommandHandler(commands.get());
    return commands;
}

} // namespace studio
