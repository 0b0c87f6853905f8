/*
 * Finds files named by Windows paths on a file system that tells upper from lower case.
 * FindPathIgnoringCase walks a path from its root and asks FindEntry for the real names of its
 * parts. Where the file system library does not split at backslashes, ToPosixSeparators has to
 * come first.
 */
#include "common/WindowsPath.h"

#include "platform/win/AnsiCompare.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace common {

namespace {

namespace fs = std::filesystem;

// The entry of a folder named `name` ignoring case; of several, the first in byte order, so that the choice
// does not depend on the order in which the file system lists them.
std::optional<fs::path> FindEntry(const fs::path& folder, const std::string& name) {
    std::error_code error;
    if (fs::exists(folder / name, error))
        return folder / name;
    std::optional<std::string> found;
    // A folder that cannot be opened gives an empty loop. An empty folder path, the start of a
    // relative one, is listed as "." but the result stays relative.
    for (const auto& entry : fs::directory_iterator(folder.empty() ? fs::path(".") : folder, error)) {
        const std::string candidate = entry.path().filename().string();
        if (win::lstrcmpiA(candidate, name) == 0 && (!found || candidate < *found))
            found = candidate;
    }
    if (!found)
        return std::nullopt;
    return folder / *found;
}

} // namespace

std::string ToPosixSeparators(std::string_view windowsPath) {
    std::string path(windowsPath);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string_view FileNameOf(std::string_view path) {
    const std::size_t separator = path.find_last_of("\\/");
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

std::string FindPathIgnoringCase(const std::string& path) {
    std::error_code error;
    if (path.empty() || fs::exists(path, error))
        return path;
    const fs::path given(path);
    fs::path resolved = given.root_path();
    const fs::path relative = given.relative_path();
    auto part = relative.begin();
    const auto end = relative.end();
    for (; part != end; ++part) {
        const std::string name = part->string();
        if (name.empty() || name == "." || name == "..") {
            resolved /= *part;
            continue;
        }
        const auto entry = FindEntry(resolved, name);
        if (!entry)
            break;
        resolved = *entry;
    }
    // Parts from the first missing one on stay as given: with only "Data" present,
    // "data/New/a.txt" becomes "Data/New/a.txt".
    for (; part != end; ++part)
        resolved /= *part;
    return resolved.string();
}

bool IsPlainFileName(std::string_view name) {
    // The colon rules out names such as "c:a.txt", which have a drive but no separator.
    return name.find_first_of("/\\:") == std::string_view::npos && name != "." && name != "..";
}

} // namespace common
