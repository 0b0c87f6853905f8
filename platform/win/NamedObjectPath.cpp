#include "platform/win/NamedObjectPath.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace win {
namespace {

[[noreturn]] void FailFolder(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

// The folder of the object files, private to the user: another user must neither take our objects nor plant
// files or links in the folder.
std::string ObjectFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string folder =
        runtime && *runtime ? std::string(runtime) + "/velmor-locks" : "/tmp/velmor-locks-" + std::to_string(getuid());
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        FailFolder("cannot create the lock folder " + folder);
    }
    struct stat status {};
    if (lstat(folder.c_str(), &status) != 0) {
        FailFolder("cannot inspect the lock folder " + folder);
    }
    if (!S_ISDIR(status.st_mode) || status.st_uid != getuid() || (status.st_mode & 0077) != 0) {
        errno = EPERM;
        FailFolder("the lock folder " + folder + " is not a private folder of this user");
    }
    return folder;
}

// Object names may hold any character, and are case-sensitive; the file name keeps letters, digits and "_.-" and
// writes every other byte as %HH. The suffix keeps "." and ".." from naming folders.
std::string ObjectFileName(const std::string& name) {
    constexpr std::string_view digits = "0123456789ABCDEF";
    std::string file;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '.' || c == '-';
        if (plain) {
            file += c;
        } else {
            file += '%';
            file += digits[byte >> 4];
            file += digits[byte & 0xF];
        }
    }
    return file;
}

} // namespace

std::string NamedObjectPath(const std::string& name, const std::string& suffix) {
    return ObjectFolder() + "/" + ObjectFileName(name) + suffix;
}

} // namespace win
