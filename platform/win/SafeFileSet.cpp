#include "platform/win/SafeFileSet.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace win {
namespace {

namespace fs = std::filesystem;

// A name of our own beside the target, of the pattern a safe save of that target clears when nobody holds the file:
// what a save killed half-way leaves does not stay. The name is taken by an empty file, which the caller replaces.
bool TakeNameBeside(const std::string& target, std::string& name) {
    const fs::path path(target);
    name = (path.parent_path() / ("." + path.filename().string() + ".velmor-save-XXXXXX")).string();
    const int descriptor = ::mkstemp(name.data());
    if (descriptor < 0) {
        return false;
    }
    ::close(descriptor);
    return true;
}

// One file of the set: its target, the new file written beside it, and a second name of the file it replaces (empty
// when there was none).
struct Member {
    std::string target;
    std::string written;
    std::string previous;
};

// A second name for the file at the target, so that it can be put back; none when there is no file.
bool KeepPrevious(Member& member) {
    struct stat status {};
    if (::lstat(member.target.c_str(), &status) != 0) {
        return errno == ENOENT;
    }
    if (S_ISDIR(status.st_mode)) {
        errno = EISDIR;
        return false;
    }
    if (!TakeNameBeside(member.target, member.previous)) {
        return false;
    }
    if (::unlink(member.previous.c_str()) != 0 || ::link(member.target.c_str(), member.previous.c_str()) != 0) {
        const int error = errno;
        ::unlink(member.previous.c_str());
        member.previous.clear();
        errno = error;
        return false;
    }
    return true;
}

void FlushFolder(const fs::path& folder) {
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

// Puts the files back as they were: the first `replaced` targets get their previous files again (or go, when they
// had none), and every file the attempt made is removed.
void Undo(std::vector<Member>& members, std::size_t replaced) {
    const int error = errno;
    for (std::size_t index = 0; index < members.size(); ++index) {
        Member& member = members[index];
        if (index < replaced) {
            if (member.previous.empty()) {
                ::unlink(member.target.c_str());
            } else if (::rename(member.previous.c_str(), member.target.c_str()) == 0) {
                member.previous.clear();
            }
        } else if (!member.written.empty()) {
            ::unlink(member.written.c_str());
        }
        if (!member.previous.empty()) {
            ::unlink(member.previous.c_str());
        }
    }
    errno = error;
}

} // namespace

bool WriteFilesSafely(std::span<const FileToWrite> files, std::size_t& failed, const ReplaceStep& replace) {
    std::vector<Member> members(files.size());
    // Every new file in full on disk, under a name of its own, before any target is touched.
    for (failed = 0; failed < files.size(); ++failed) {
        Member& member = members[failed];
        const auto keepAside = [&member](const std::string& temporary, const std::string& target) {
            member.target = target;
            return TakeNameBeside(target, member.written) && RenameOver(temporary, member.written);
        };
        if (!WriteFileSafely(files[failed].path, files[failed].bytes, keepAside)) {
            if (!member.written.empty() && !fs::exists(member.written)) {
                member.written.clear();
            }
            Undo(members, 0);
            return false;
        }
    }
    for (failed = 0; failed < files.size(); ++failed) {
        if (!KeepPrevious(members[failed])) {
            Undo(members, 0);
            return false;
        }
    }
    for (failed = 0; failed < files.size(); ++failed) {
        if (!replace(members[failed].written, members[failed].target)) {
            Undo(members, failed);
            return false;
        }
    }
    std::set<fs::path> folders;
    for (const Member& member : members) {
        if (!member.previous.empty()) {
            ::unlink(member.previous.c_str());
        }
        folders.insert(fs::path(member.target).parent_path());
    }
    for (const fs::path& folder : folders) {
        FlushFolder(folder);
    }
    return true;
}

} // namespace win
