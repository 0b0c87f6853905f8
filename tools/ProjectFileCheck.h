#pragma once
// Why a path given on a command line cannot be a project to translate or run, before a component is asked to
// read it (the components fail on such files without saying why).

#include <optional>
#include <string>

namespace tools {

// None when the path is a readable file with a [PROJECT] section that names its version; otherwise the reason:
// "no such file", "is a folder", "is not a regular file" (a device, a FIFO), "cannot be read: <reason>", "is stored
// in UTF-8, not in the Windows-1251 code page of project files" or "is not a project file (no [PROJECT] section with
// a version)".
std::optional<std::string> ProjectFileProblem(const std::string& path);

} // namespace tools
