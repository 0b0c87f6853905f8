/*
 * Wraps a POSIX file descriptor behind open flags and modes in the Windows style. The constructor
 * translates the flags and opens the file, taking a separate path for plain reading, and the
 * object then owns the descriptor until its destructor closes it. Failed system calls go through
 * ThrowError, which picks the exception class by the error number.
 */
#include "common/FileBase.h"

#include "platform/win/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace common {

namespace {

// Text translation and the Windows access hints have no POSIX counterpart; a read-write combination of
// both access bits is refused as the Windows run time refuses it.
int PosixOpenFlags(int flags) {
    // Keeps the descriptor from being inherited by a program started with exec.
    int result = O_CLOEXEC;
    switch (flags & 0x3) {
    case FileBase::OpenReadOnly:
        result |= O_RDONLY;
        break;
    case FileBase::OpenWriteOnly:
        result |= O_WRONLY;
        break;
    case FileBase::OpenReadWrite:
        result |= O_RDWR;
        break;
    default:
        // Valid flag sets are never negative, so -1 can mark the refused combination; the
        // constructor reports it as EINVAL.
        return -1;
    }
    if (flags & FileBase::OpenAppend) {
        result |= O_APPEND;
    }
    if (flags & FileBase::OpenCreate) {
        result |= O_CREAT;
    }
    if (flags & FileBase::OpenTruncate) {
        result |= O_TRUNC;
    }
    if (flags & FileBase::OpenExclusive) {
        result |= O_EXCL;
    }
    return result;
}

// The Windows modes grant to everybody; the process's umask narrows them as for any new file.
mode_t PosixMode(int mode) {
    mode_t result = 0;
    if (mode & FileBase::PermissionRead) {
        result |= S_IRUSR | S_IRGRP | S_IROTH;
    }
    if (mode & FileBase::PermissionWrite) {
        result |= S_IWUSR | S_IWGRP | S_IWOTH;
    }
    return result;
}

} // namespace

FileBase::FileBase(std::string name, int flags, int mode) : name_(std::move(name)) {
    const int posixFlags = PosixOpenFlags(flags);
    if (posixFlags < 0) {
        ThrowError(EINVAL);
    }
    // Only reading without any further flag goes this way; reading combined with creation, for
    // example, uses the plain open below.
    if (posixFlags == (O_RDONLY | O_CLOEXEC)) {
        OpenForReading();
        return;
    }
    // A signal can interrupt the open before it finishes, in which case it is simply tried again.
    do {
        fd_ = ::open(name_.c_str(), posixFlags, PosixMode(mode));
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) {
        ThrowError(errno);
    }
}

void FileBase::OpenForReading() {
    win::RegularFile file(name_);
    if (file.IsNotRegular()) {
        throw NotRegularError(name_);
    }
    if (!file.IsOpen()) {
        ThrowError(file.Error());
    }
    // The descriptor now belongs to this object, and its destructor closes it.
    fd_ = file.Release();
}

FileBase::~FileBase() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

std::size_t FileBase::Read(void* buffer, std::size_t size) {
    auto* bytes = static_cast<char*>(buffer);
    std::size_t done = 0;
    // One read call may bring less than asked, so it is repeated. A result below size therefore
    // means the end of the file was reached; an error throws even after some bytes have arrived.
    while (done < size) {
        const ssize_t count = ::read(fd_, bytes + done, size - done);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            ThrowError(errno);
        }
        if (count == 0) {
            break;
        }
        done += static_cast<std::size_t>(count);
    }
    return done;
}

std::size_t FileBase::Write(const void* buffer, std::size_t size) {
    const auto* bytes = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t count = ::write(fd_, bytes + done, size - done);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        // An error after part of the data was written is not thrown, so the caller learns how much
        // went out. If 60 of 100 bytes fit on a full disk, 60 is returned; writing the other 40
        // then throws if the disk is still full.
        if (count < 0 && done == 0) {
            ThrowError(errno);
        }
        if (count <= 0) {
            break;
        }
        done += static_cast<std::size_t>(count);
    }
    return done;
}

std::int64_t FileBase::Seek(std::int64_t offset, int origin) {
    const off_t position = ::lseek(fd_, offset, origin);
    if (position < 0) {
        ThrowError(errno);
    }
    return position;
}

bool FileBase::IsEof() const {
    // Moving by zero from the current place only reports the position. A file that cannot seek,
    // such as a pipe, throws here.
    const off_t position = ::lseek(fd_, 0, SEEK_CUR);
    if (position < 0) {
        ThrowError(errno);
    }
    // A position beyond the end counts as well: with 100 bytes, both 100 and 150 give true, and an
    // empty file is at its end from the start.
    return position >= Size();
}

std::int64_t FileBase::Size() const {
    struct stat status {};
    if (::fstat(fd_, &status) != 0) {
        ThrowError(errno);
    }
    return status.st_size;
}

// Never returns, and callers rely on that: they go on to use their result without another check.
// The error number is passed in because later calls may change errno.
void FileBase::ThrowError(int error) const {
    const std::string reason = std::strerror(error);
    switch (error) {
    case ENOENT:
        throw NoentError(name_, reason);
    case EACCES:
        throw AccessError(name_, reason);
    case EEXIST:
        throw ExistError(name_, reason);
    case EINVAL:
        throw InvalError(name_, reason);
    case EMFILE:
        throw EmFileError(name_, reason);
    default:
        throw Error(name_, reason);
    }
}

} // namespace common
