#pragma once
// What the project manager needs of the IDE around it: the platform catalogue, whether the SCADA system is
// installed, the reader of text unit headers, and the dialogs of the lifecycle commands. The windows of the
// IDE fill it; tests script it.

#include "interfaces/VLTargetCode.h"
#include "studio/project/ProjectSettings.h"

#include <functional>
#include <optional>
#include <string>

class CVLTarget;
class UnitHeaderReader;

// The choice of the project properties dialog when the project's platform is not in the catalogue.
struct MissingPlatformChoice {
    VLTargetCode target{0, 0, 0};
    std::string dbPath;
    std::int32_t variableControl = 0;
};

struct ProjectEnvironment {
    // Null: an empty catalogue.
    const CVLTarget* catalogue = nullptr;
    bool standalone = false;
    const UnitHeaderReader* headers = nullptr;
    // The property sheet in its create mode; false unless OK.
    std::function<bool(ProjectSettings&)> askNewProjectSettings;
    // The file-open dialog for projects; nothing on Cancel.
    std::function<std::optional<std::string>()> chooseProjectFile;
    // The properties dialog for a missing platform, preselecting the given target; false on Cancel.
    std::function<bool(const VLTargetCode& preselected, MissingPlatformChoice&)> askMissingPlatform;
};
