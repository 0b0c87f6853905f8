/*
 * Opens a path for reading, keeps the descriptor only if it leads to a regular file, and reads it
 * to the end. The constructor does not throw on a failed open but records the error, so callers
 * check IsOpen before reading.
 */
#include "platform/win/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win {

RegularFile::RegularFile(const std::string& path) {
    // Without O_NONBLOCK the open of a FIFO waits for a writer; O_NOCTTY keeps a terminal from becoming ours.
    int descriptor;
    do {
        descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        error_ = errno;
        return;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        error_ = errno;
    } else if (!S_ISREG(status.st_mode)) {
        notRegular_ = true;
        error_ = EINVAL;
    } else if (const int flags = ::fcntl(descriptor, F_GETFL);
               flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        error_ = errno;
    } else {
        // Ownership passes to the object only here, after every check; the other branches save
        // errno first and then fall through to the close.
        descriptor_ = descriptor;
        return;
    }
    ::close(descriptor);
}

RegularFile::~RegularFile() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

// Afterwards IsOpen is false and the destructor closes nothing.
int RegularFile::Release() {
    const int descriptor = descriptor_;
    descriptor_ = -1;
    return descriptor;
}

bool RegularFile::ReadToEnd(std::string& content) {
    char block[65536];
    for (;;) {
        const ssize_t count = ::read(descriptor_, block, sizeof block);
        if (count == 0) {
            return true;
        }
        if (count < 0) {
            // A signal arrived before any data was read, so the read is simply repeated.
            if (errno == EINTR) {
                continue;
            }
            error_ = errno;
            return false;
        }
        content.append(block, static_cast<std::size_t>(count));
    }
}

std::optional<std::string> ReadRegularFile(const std::string& path) {
    RegularFile file(path);
    std::string content;
    // Bytes read before a failure are dropped with the local string.
    if (!file.IsOpen() || !file.ReadToEnd(content)) {
        return std::nullopt;
    }
    return content;
}

} // namespace win
