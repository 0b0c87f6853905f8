#pragma once
// The file functions of the shell. Paths may use "\\" as read from Windows files; names are matched
// ignoring letter case, as the files of a project were named on Windows.

#include <string>
#include <string_view>

namespace studio {

// True when a file or folder matches the path; "*" and "?" in its last part match as in a file search.
bool FileExists(std::string_view path);
// Deletes every file in the folder; sub-folders stay. Always 1.
int DeleteFolderFiles(std::string_view folder);
// The folder of the running program, ending with "/".
std::string GetModuleFolder();
// A path the project stores, taken from the project's folder when it is relative, so that it names the same folder
// wherever the IDE was started; an empty path stays empty.
std::string ResolveProjectPath(const std::string& projectFolder, const std::string& path);

} // namespace studio
