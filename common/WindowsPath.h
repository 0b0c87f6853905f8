#pragma once
// Paths written by Windows programs, met on a case-sensitive file system: folders separated by '\' and names
// whose letter case need not match the files on disk.

#include <string>
#include <string_view>

namespace common {

// The path with every '\' turned into '/'.
std::string ToPosixSeparators(std::string_view windowsPath);

// The path's last name, after its last separator of either kind ('\' or '/'); empty when the path ends with one.
std::string_view FileNameOf(std::string_view path);

// The path of an existing file or folder whose names equal those of `path` ignoring letter case (lstrcmpiA),
// an exact spelling preferred at each level. From the first name that nothing matches on, the rest of `path`
// is kept as given, so the result names the missing file in an error message.
std::string FindPathIgnoringCase(const std::string& path);

// True for a name that stands for a file of the folder it is joined to: no folder of its own, in either
// separator, no parent, no drive. Names read from files anyone may write pass this before they are opened.
bool IsPlainFileName(std::string_view name);

} // namespace common
