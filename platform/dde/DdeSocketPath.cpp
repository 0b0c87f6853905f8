/*
 * Maps a site name to a socket path in a folder that belongs to the user alone. The folder is
 * chosen from the environment, created if needed and checked each time a path is asked for, so a
 * path is returned only after that check has passed.
 */
#include "platform/dde/DdeSocketPath.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace dde {

namespace {

[[noreturn]] void FailSystem(int error, const std::string& what) {
    throw std::system_error(error, std::generic_category(), what);
}

std::string ChosenFolder() {
    // A variable that is set but empty counts as unset.
    if (const char* home = std::getenv("VELMOR_HOME"); home && *home) {
        return std::string(home) + "/dde";
    }
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        return std::string(runtime) + "/velmor-dde";
    }
    return "/tmp/velmor-dde-" + std::to_string(getuid());
}

} // namespace

std::string DdeSocketFolder() {
    const std::string folder = ChosenFolder();
    if (const char* home = std::getenv("VELMOR_HOME"); home && *home) {
        // mkdir makes one level only, so the parent comes first. Its result is ignored because a
        // parent that is still missing makes the next mkdir fail.
        mkdir(home, 0700);
    }
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        FailSystem(errno, "cannot create the DDE folder " + folder);
    }
    struct stat status {};
    // lstat does not follow a link, so a link in the folder's place fails the directory test
    // below.
    if (lstat(folder.c_str(), &status) != 0) {
        FailSystem(errno, "cannot inspect the DDE folder " + folder);
    }
    // Another user must not answer in the name of our server, nor plant sockets or links for us.
    if (!S_ISDIR(status.st_mode) || status.st_uid != getuid() || (status.st_mode & 0077) != 0) {
        FailSystem(EPERM, "the DDE folder " + folder + " is not a private folder of this user");
    }
    return folder;
}

std::string DdeSocketPath(const std::string& siteName) {
    constexpr std::string_view digits = "0123456789ABCDEF";
    std::string file;
    for (const char c : siteName) {
        // Unsigned, so that bytes from 0x80 up give digit indexes of 0 to 15.
        const auto byte = static_cast<unsigned char>(c);
        if (c >= 'a' && c <= 'z') {
            file += static_cast<char>(c - 'a' + 'A');
        } else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-') {
            file += c;
        } else {
            // "a.b" becomes "A%2EB". A slash becomes %2F and cannot lead out of the folder, and %
            // itself becomes %25, so names that differ in more than letter case never share a
            // file.
            file += '%';
            file += digits[byte >> 4];
            file += digits[byte & 0xF];
        }
    }
    return DdeSocketFolder() + "/" + file + ".sock";
}

} // namespace dde
