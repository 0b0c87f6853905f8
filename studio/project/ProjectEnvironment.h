#pragma once
// What the project manager needs of the IDE around it: the platform catalogue, whether the SCADA system is
// installed, the reader of text unit headers, and the dialogs of the lifecycle commands. The windows of the
// IDE fill it; tests script it.

#include "interfaces/VLTargetCode.h"
#include "studio/project/ProjectEntries.h"
#include "studio/project/ProjectSettings.h"
#include "studio/project/ProjectUnitInterfaces.h"

#include <functional>
#include <optional>
#include <string>

namespace studio {

class CVLTarget;
class UnitHeaderReader;

// The choice of the project properties dialog when the project's platform is not in the catalogue.
struct MissingPlatformChoice {
    VLTargetCode target{0, 0, 0};
    std::string dbPath;
    std::int32_t variableControl = 0;
    // The DB computer's address and port, asked for controller platforms only.
    std::optional<std::string> dbIp;
    std::optional<std::int32_t> dbPort;
};

// What the diagram editor does for the conversion of old projects: their schemes are converted one by one, and
// the engineer may break a conversion off.
struct OldSchemeConversion {
    // A scheme of the first format, made a unit of that kind; false when broken off.
    std::function<bool(const std::string& path, std::int32_t unitKind)> convertOldScheme;
    // Opens a scheme the way the editor does, converting a later old format with its own questions; false when
    // broken off.
    std::function<bool(const std::string& path)> openScheme;
    // Lets the first scheme of a conversion run ask again whether constants are replaced.
    std::function<void()> resetConstantReplacement;
};

// What the editors tell the project manager about the units in their documents.
struct UnitDocuments {
    // The current text of a text file open in an editor, unsaved changes included; nothing when it is not open.
    std::function<std::optional<std::string>(const ProjectFileEntry&)> openText;
    // The dictionaries of a scheme at the path: its editor's when it is open, else those of a document opened
    // for the purpose and closed again. False when that document could not be closed (the dictionaries are
    // read all the same).
    std::function<bool(const std::string& path, ProjectFileEntry&, SchemeInterface&)> readScheme;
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
    // Without it an old project that holds schemes is not converted.
    OldSchemeConversion schemes;
    // Without readScheme a scheme's interface cannot be read.
    UnitDocuments documents;
    // Asks to save and closes the open documents of the project; false when the engineer keeps one open.
    std::function<bool()> closeDocuments;
};

} // namespace studio
