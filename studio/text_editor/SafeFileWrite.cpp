/*
 * Replaces a file's content by writing a temporary file beside it and handing both paths to the
 * replace step. The target is not written to before that, so a failed write leaves the old content
 * in place.
 */
#include "studio/text_editor/SafeFileWrite.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace studio {

bool RenameOver(const std::string& temporary, const std::string& target) {
    return std::rename(temporary.c_str(), target.c_str()) == 0;
}

bool WriteFileSafely(const std::string& path, std::string_view bytes, const ReplaceStep& replace) {
    const std::filesystem::path target(path);
    // Rename cannot cross file systems, so the temporary file shares the target's folder.
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::string temporary = (folder / "CREXXXXXX").string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        return false;
    }
    // The new file keeps the permissions of the one it replaces; a new one gets the usual ones.
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) {
        ::fchmod(fd, status.st_mode & 07777);
    } else {
        // The mask can only be read by setting it, so it is put back at once.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    bool written = true;
    // A write may take fewer bytes than asked; the rest goes round again.
    while (written && !bytes.empty()) {
        const ssize_t count = ::write(fd, bytes.data(), bytes.size());
        written = count > 0;
        if (written) {
            bytes.remove_prefix(static_cast<std::size_t>(count));
        }
    }
    // The call stands first so that it runs even after a failed write.
    written = ::fsync(fd) == 0 && written;
    written = ::close(fd) == 0 && written;
    if (!written || !replace(temporary, path)) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace studio
