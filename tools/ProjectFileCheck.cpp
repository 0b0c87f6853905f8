/*
 * Runs a chain of checks from the cheapest to the most specific and returns the text of the first
 * that fails. Each step relies on the ones before it: the profile is parsed only once the path is
 * known to be a regular file that opens.
 */
#include "tools/ProjectFileCheck.h"

#include "platform/win/PrivateProfile.h"
#include "platform/win/PrivateProfileDocument.h"
#include "platform/win/RegularFile.h"

#include <cstring>
#include <filesystem>

namespace tools {

std::optional<std::string> ProjectFileProblem(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // Tested before the error code, which a missing path can set as well.
    if (status.type() == std::filesystem::file_type::not_found)
        return "no such file";
    if (error)
        return "cannot be read: " + error.message();
    if (std::filesystem::is_directory(status))
        return "is a folder";
    const win::RegularFile file(path);
    if (file.IsNotRegular())
        return "is not a regular file";
    if (!file.IsOpen())
        return std::string("cannot be read: ") + std::strerror(file.Error());
    const win::PrivateProfileDocument document = win::ReadPrivateProfileDocument(path);
    if (document.StoredInUtf8())
        return "is stored in UTF-8, not in the Windows-1251 code page of project files";
    std::string version;
    // An empty version is refused just like a missing one.
    if (win::GetPrivateProfileString(document, "PROJECT", "version", "", version, 260) == 0)
        return "is not a project file (no [PROJECT] section with a version)";
    return std::nullopt;
}

} // namespace tools
