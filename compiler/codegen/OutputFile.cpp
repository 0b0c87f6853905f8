#include "compiler/codegen/OutputFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace codegen {

namespace {

// Small pieces are gathered up to this size so that a report of many sections costs few system calls.
constexpr std::size_t GatherBytes = std::size_t{1} << 20;

bool WriteAll(int file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(file, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

bool WriteOutputFile(const std::string& path, std::string_view bytes) {
    return WriteOutputFile(path, std::vector<std::string_view>{bytes});
}

bool WriteOutputFile(const std::string& path, const std::vector<std::string_view>& pieces) {
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (file < 0) {
        return false;
    }
    std::string gathered;
    bool written = true;
    for (const std::string_view piece : pieces) {
        if (gathered.size() + piece.size() > GatherBytes) {
            written = written && WriteAll(file, gathered) && WriteAll(file, piece);
            gathered.clear();
        } else {
            gathered += piece;
        }
    }
    written = written && WriteAll(file, gathered);
    return ::close(file) == 0 && written;
}

} // namespace codegen
