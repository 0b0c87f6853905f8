#include "platform/win/SafeFileWrite.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view TemporaryMark = ".velmor-save-";
constexpr std::size_t TemporarySuffixLength = 6;
// As many links as the kernel follows before it gives up with ELOOP.
constexpr int MaximumLinks = 40;

// Keeps errno as the failure left it while a clean-up step runs.
class SavedErrno {
public:
    SavedErrno() : error_(errno) {}
    ~SavedErrno() { errno = error_; }
    SavedErrno(const SavedErrno&) = delete;
    SavedErrno& operator=(const SavedErrno&) = delete;

private:
    int error_;
};

// The file a chain of symbolic links ends at (which need not exist yet); the path itself when it is no link.
bool ResolveLinks(fs::path& path) {
    for (int hop = 0; hop < MaximumLinks; ++hop) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return true;
        }
        std::error_code error;
        const fs::path target = fs::read_symlink(path, error);
        if (error) {
            errno = error.value();
            return false;
        }
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    errno = ELOOP;
    return false;
}

std::string TemporaryPrefix(const fs::path& target) {
    return "." + target.filename().string() + std::string(TemporaryMark);
}

// A temporary file of an earlier save of the same target that nobody holds any more: a save keeps its own
// temporary file locked until it is renamed, so a locked one belongs to a save still running.
void RemoveStaleTemporaries(const fs::path& folder, const std::string& prefix) {
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.size() != prefix.size() + TemporarySuffixLength || !name.starts_with(prefix)) {
            continue;
        }
        const int descriptor = ::open(entry->path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0) {
            continue;
        }
        struct stat status {};
        if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
            ::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
            ::unlink(entry->path().c_str());
        }
        ::close(descriptor);
    }
}

// A new file with the given prefix, created with the permissions the process gives new files and locked.
int CreateTemporaryFile(const std::string& prefix, std::string& temporary) {
    static constexpr std::string_view letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device seed;
    std::minstd_rand random(seed());
    std::uniform_int_distribution<std::size_t> pick(0, letters.size() - 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = prefix;
        for (std::size_t index = 0; index < TemporarySuffixLength; ++index) {
            temporary += letters[pick(random)];
        }
        const int descriptor = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0) {
            if (::flock(descriptor, LOCK_EX) == 0) {
                return descriptor;
            }
            const SavedErrno saved;
            ::close(descriptor);
            ::unlink(temporary.c_str());
            return -1;
        }
        if (errno != EEXIST) {
            return -1;
        }
    }
    return -1;
}

// A file that is replaced keeps the permissions it had; a new one keeps those it was created with.
bool KeepPermissions(const std::string& target, int descriptor) {
    struct stat existing {};
    if (::stat(target.c_str(), &existing) != 0) {
        return errno == ENOENT;
    }
    return ::fchmod(descriptor, existing.st_mode & 07777) == 0;
}

bool SyncFolder(const fs::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    const bool synced = ::fsync(descriptor) == 0;
    const SavedErrno saved;
    ::close(descriptor);
    return synced;
}

} // namespace

bool WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(descriptor, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            if (count == 0) {
                errno = EIO;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

bool RenameOver(const std::string& temporary, const std::string& target) {
    return std::rename(temporary.c_str(), target.c_str()) == 0;
}

bool WriteFileSafely(const std::string& path, std::string_view bytes, const ReplaceStep& replace) {
    fs::path resolved(path);
    if (!ResolveLinks(resolved)) {
        return false;
    }
    const std::string target = resolved.string();
    const fs::path folder = resolved.has_parent_path() ? resolved.parent_path() : fs::path(".");
    const std::string prefix = TemporaryPrefix(resolved);
    RemoveStaleTemporaries(folder, prefix);
    std::string temporary;
    const int descriptor = CreateTemporaryFile((folder / prefix).string(), temporary);
    if (descriptor < 0) {
        return false;
    }
    // The descriptor, and with it the lock, is held until the rename, so no other save takes the file for stale.
    const bool replaced = WriteAll(descriptor, bytes) && KeepPermissions(target, descriptor) &&
                          ::fsync(descriptor) == 0 && replace(temporary, target);
    if (!replaced) {
        const SavedErrno saved;
        ::unlink(temporary.c_str());
        ::close(descriptor);
        return false;
    }
    return ::close(descriptor) == 0 && SyncFolder(folder);
}

} // namespace win
