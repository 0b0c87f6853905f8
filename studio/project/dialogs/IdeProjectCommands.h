#pragma once
// The project's translate, find and properties commands and its dialogs, put into the IDE's project manager.
// The commands live as long as the returned object.

#include "studio/project/dialogs/ProjectCommands.h"
#include "studio/project/dialogs/ProjectDebugCommands.h"

#include <memory>

namespace studio {

class CIdeProjectManager;
class CMainFrame;

// `dictionaryChecks` gives the checks of the open dictionary windows, which "Проверить словари" and every
// translation run. `services` brings what the editors and tools offer the commands (find in files, the hits of an
// open scheme); the rest is filled here.
std::unique_ptr<ProjectCommands>
InstallProjectCommands(CIdeProjectManager& ide, CMainFrame& frame,
                       std::function<std::vector<std::function<bool()>>()> dictionaryChecks = {},
                       ProjectCommandServices services = {});

// The menu "Отладка" over the project's debugging session, translating through the project's commands.
std::unique_ptr<ProjectDebugCommands> InstallDebugCommands(CIdeProjectManager& ide, CMainFrame& frame,
                                                           ProjectCommands& translation);

} // namespace studio
