#pragma once
// A copy of a project folder's files kept in a sub-folder while an old project is converted, so that the
// conversion can be undone. A backup that is not complete is no backup: Make fails then, and the conversion
// must not start. Restore puts back exactly the files that were copied, over whatever the conversion left.

#include <string>
#include <vector>

namespace studio {

class ProjectBackup {
public:
    ProjectBackup(std::string projectFolder, std::string backupFolder);

    // Empties (or creates) the backup folder and copies every file of the project folder into it; sub-folders
    // are not part of a project. False as soon as anything fails.
    bool Make();
    // Copies every backed-up file back over its original; files the conversion added stay. Tries every file and
    // answers false when any copy failed.
    bool Restore() const;

    const std::string& GetBackupFolder() const { return backupFolder_; }

private:
    std::string projectFolder_;
    std::string backupFolder_;
    std::vector<std::string> names_;
};

} // namespace studio
