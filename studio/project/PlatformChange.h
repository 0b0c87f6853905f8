#pragma once
// A change of the open project's target platform as the property sheet carries it out once every page has
// accepted its values: the questions first (Prepare, while the sheet can still stay open), then the change itself
// (Execute): a backup of the project's files before any scheme or text is converted, the new target stored and
// saved, the windows of the old platform's data closed, and the program files converted or reopened. A backup
// that cannot be made stops the change before anything has changed.

#include "interfaces/VLTargetCode.h"
#include "studio/project/ProjectEntries.h"

#include <functional>
#include <optional>
#include <string>

namespace studio {

class CProjectManager;
class CVLTarget;

// What the change asks of the IDE's windows and of the converters of schemes and texts; a missing service is
// a step left out.
struct PlatformChangeServices {
    // True when a dictionary window of the project or of one of its schemes is open.
    std::function<bool()> dictionariesOpen;
    std::function<void()> closeCrossReferences;
    // The function catalogue's libraries and the keyword store, for the project's new target.
    std::function<void()> reloadForTarget;
    // Saves the modified documents and the project file; without it the project file is written.
    std::function<bool()> saveAll;
    std::function<void()> closeDictionaryWindows;
    std::function<void(const ProjectFileEntry&)> closeDocument;
    std::function<bool(const ProjectFileEntry&)> openDocument;
    // On an open scheme: the standard function names of the newer generation, or only the libraries' names.
    std::function<void(const ProjectFileEntry&)> convertFunctionNames;
    std::function<void(const ProjectFileEntry&)> convertLibraryNames;
    // Rewrites the type names of a text program file on disk.
    std::function<void(const std::string& path)> convertTextFile;
};

class PlatformChange {
public:
    PlatformChange(CProjectManager& manager, const CVLTarget& catalogue, PlatformChangeServices services);

    // Whether the code differs from the project's target in run-time code, OS code or version.
    bool Differs(const VLTargetCode& target) const;
    // The questions of the change to the target; false when the engineer cancelled one.
    bool Prepare(const VLTargetCode& target);
    // No change is pending any more.
    void Forget() { target_.reset(); }
    // Carries out the prepared change; false, with the reason shown and nothing changed, when the backup failed.
    bool Execute();

    // Copies the project file, its profile and every file of the project into the folder "Back_Up" of the
    // project folder, replacing earlier copies; false as soon as one copy fails.
    static bool BackUpProjectFiles(const CProjectManager& manager);

private:
    CProjectManager& manager_;
    const CVLTarget& catalogue_;
    PlatformChangeServices services_;
    std::optional<VLTargetCode> target_;
    bool convertSchemes_ = false;
};

} // namespace studio
