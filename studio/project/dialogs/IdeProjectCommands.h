#pragma once
// The project's translate, find and properties commands and its dialogs, put into the IDE's project manager.
// The commands live as long as the returned object.

#include "studio/project/dialogs/ProjectCommands.h"

#include <memory>

namespace studio {

class CIdeProjectManager;
class CMainFrame;

std::unique_ptr<ProjectCommands> InstallProjectCommands(CIdeProjectManager& ide, CMainFrame& frame);

} // namespace studio
