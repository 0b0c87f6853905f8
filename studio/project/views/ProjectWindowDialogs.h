#pragma once
// The dialogs of the project manager's file commands, as functions: the IDE shows its windows, tests answer
// from a script.

#include "studio/project/ProjectEntries.h"
#include "studio/project/ProjectEnvironment.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace studio {

struct NewFileChoice {
    // 0 FBD program, 1 FBD procedure, 2 FBD function, 3 FBD algoblock, 4 text program.
    int kind = 0;
    std::string fileName;
};

struct ChosenFiles {
    std::vector<std::string> paths;
    // 0 the diagram filter, 1 the text filter.
    int filter = 0;
};

// What the program-properties dialog shows; for a file, its unit kind may be changed.
struct ProgramPropertiesRequest {
    std::string name;
    FrameState frameState;
    std::string folder;
    std::string platform;
    int executionOrder = 0;
    bool fileMode = false;
    bool readOnly = false;
};

struct ProjectWindowDialogs {
    std::function<std::optional<NewFileChoice>(const std::string& projectFolder)> chooseNewFile;
    // Several files; starts in the project folder.
    std::function<std::optional<ChosenFiles>(const std::string& projectFolder)> chooseFilesToAdd;
    // The filter first chosen: 0 diagrams, 1 texts.
    std::function<std::optional<std::string>(const std::string& projectFolder, int filter)> chooseSaveAsPath;
    std::function<std::optional<std::string>()> chooseProjectFile;
    // The project property sheet in its create mode and the properties dialog of a project whose platform the
    // catalogue lacks; without them no project is made and a missing platform is replaced by the default.
    std::function<bool(ProjectSettings&)> askNewProjectSettings;
    std::function<bool(const VLTargetCode& preselected, MissingPlatformChoice&)> askMissingPlatform;
    // The unit kind chosen on OK; nothing on Cancel.
    std::function<std::optional<std::int32_t>(const ProgramPropertiesRequest&)> showProgramProperties;

    // The IDE's windows, owned by the parent.
    static ProjectWindowDialogs Windows(QWidget* parent);
};

} // namespace studio
