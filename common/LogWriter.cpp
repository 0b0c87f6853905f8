/*
 * Appends lines to a log that several processes may share. Write settles the path first, since
 * AppendLine uses it directly, then takes the named mutex, builds the converted line and has
 * AppendLine open the file just for it. Failures on the way, exceptions included, come back as 0.
 */
#include "common/LogWriter.h"

#include "common/ProgramDataPath.h"
#include "platform/win/CodePage.h"
#include "platform/win/NamedMutex.h"
#include "platform/win/SafeFileWrite.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace common {

namespace {

class Descriptor {
public:
    explicit Descriptor(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666)) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return fd_; }

private:
    int fd_;
};

// The -1 of a failed fstat is below the size limit, so such a file is appended to, not deleted.
std::int64_t FileSize(int fd) {
    struct stat status {};
    return ::fstat(fd, &status) == 0 ? status.st_size : -1;
}

// The descriptor is opened without O_APPEND, so the seek is what places the line; the mutex held
// by Write keeps the end from moving in between.
bool AppendAtEnd(int fd, const std::string& bytes) {
    return ::lseek(fd, 0, SEEK_END) >= 0 && win::WriteAll(fd, bytes);
}

std::string BuildPath(const std::string& fileName) {
    try {
        ProgramDataPath dataPath;
        dataPath.Refresh();
        const std::string& folder = dataPath.GetPath();
        return folder.empty() ? std::string() : folder + "LOG/" + fileName;
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

LogWriter::LogWriter(std::string fileName, std::string mutexName, std::chrono::milliseconds wait)
    : fileName_(std::move(fileName)), mutexName_(std::move(mutexName)), wait_(wait) {}

const std::string& LogWriter::GetPath() {
    // An empty result is kept too, so this writer does not look for the data folder again.
    std::call_once(pathOnce_, [this] { path_ = BuildPath(fileName_); });
    return path_;
}

std::string LogWriter::FormatStamp(const win::SYSTEMTIME& time) {
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "[ %02d.%02d.%04d %02d:%02d:%02d.%03d ] ", time.wDay, time.wMonth, time.wYear,
                  time.wHour, time.wMinute, time.wSecond, time.wMilliseconds);
    return stamp;
}

int LogWriter::Write(std::string_view text, bool withStamp) {
    try {
        if (GetPath().empty()) {
            return 0;
        }
        win::NamedMutex mutex(mutexName_);
        if (!mutex.Wait(wait_)) {
            return 0;
        }
        // Stamped under the mutex, so that the stamps of a log never go backwards.
        std::string line = withStamp ? FormatStamp(win::GetLocalTime()) : std::string();
        line += win::Utf8ToAnsi(text);
        line += "\r\n";
        const bool written = AppendLine(line);
        mutex.Release();
        return written ? 1 : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

bool LogWriter::AppendLine(const std::string& line) {
    std::error_code ignored;
    // An error here needs no handling: if the folder is still missing, the open below fails and
    // the line is dropped.
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ignored);
    {
        const Descriptor file(path_);
        if (file.Get() < 0) {
            return false;
        }
        // The size is tested before the line is added: a log of exactly 1048576 bytes still takes
        // one more line, and the line after that starts a new file.
        if (FileSize(file.Get()) <= SizeLimit) {
            return AppendAtEnd(file.Get(), line);
        }
    }
    ::unlink(path_.c_str());
    const Descriptor file(path_);
    return file.Get() >= 0 && AppendAtEnd(file.Get(), line);
}

} // namespace common
