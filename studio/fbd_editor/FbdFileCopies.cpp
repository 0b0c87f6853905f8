/*
 * Compares paths and replaces a file in two steps: CopyBeside makes a finished copy in the
 * target's folder, then MoveOver renames it onto the target or deletes it.
 */
#include "studio/fbd_editor/FbdFileCopies.h"

#include <fcntl.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace studio {

namespace fs = std::filesystem;

bool IsSameFile(const fs::path& first, const fs::path& second) {
    std::error_code error;
    if (fs::equivalent(first, second, error))
        return true;
    // equivalent cannot match files that do not exist yet, so the resolved names are compared
    // instead.
    const fs::path firstName = fs::weakly_canonical(first, error);
    if (error)
        return false;
    const fs::path secondName = fs::weakly_canonical(second, error);
    return !error && firstName == secondName;
}

std::optional<fs::path> CopyBeside(const fs::path& source, const fs::path& target) {
    // A bare a.fbd has no parent folder and gives the pattern ./.a.fbd.XXXXXX.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int descriptor = mkstemp(pattern.data());
    if (descriptor < 0)
        return std::nullopt;
    close(descriptor);
    const fs::path copy(pattern);
    std::error_code error;
    // mkstemp has already created the empty file, so without overwrite_existing this copy would
    // fail.
    if (!fs::copy_file(source, copy, fs::copy_options::overwrite_existing, error) || error) {
        fs::remove(copy, error);
        return std::nullopt;
    }
    return copy;
}

bool MoveOver(const fs::path& copy, const fs::path& target) {
    std::error_code error;
    fs::rename(copy, target, error);
    if (!error)
        return true;
    fs::remove(copy, error);
    return false;
}

} // namespace studio
