#include "compiler/codegen/OutputFileStream.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace codegen {

namespace {

constexpr std::size_t GatherBytes = std::size_t{1} << 18;

// Copies count bytes from source at offset to the current position of target by reading and writing, for file
// systems that cannot copy between the two files themselves.
bool ReadAndWrite(int source, off_t offset, std::uint64_t count, int target) {
    std::vector<char> buffer(GatherBytes);
    while (count > 0) {
        const ssize_t got = ::pread(source, buffer.data(), std::min<std::uint64_t>(count, buffer.size()), offset);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0 || !win::WriteAll(target, std::string_view(buffer.data(), static_cast<std::size_t>(got)))) {
            return false;
        }
        offset += got;
        count -= static_cast<std::uint64_t>(got);
    }
    return true;
}

} // namespace

OutputFileStream::OutputFileStream(const std::string& path) : file_(path) {
    if (!file_.IsOpen()) {
        Failed();
    }
}

void OutputFileStream::Failed() {
    if (error_ == 0) {
        error_ = errno != 0 ? errno : EIO;
    }
}

void OutputFileStream::Write(std::string_view bytes) {
    size_ += bytes.size();
    if (gathered_.size() + bytes.size() > GatherBytes) {
        Flush();
        if (bytes.size() >= GatherBytes) {
            WriteOut(bytes);
            return;
        }
    }
    // Room for a whole gather at once: growing by doubling would copy the gathered bytes again and again and, at the
    // last step, hold them twice, in memory that is new each time.
    if (gathered_.capacity() < GatherBytes) {
        gathered_.reserve(GatherBytes);
    }
    gathered_ += bytes;
}

bool OutputFileStream::CopyFrom(const std::string& path, std::uint64_t offset) {
    const int source = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0) {
        return false;
    }
    struct stat status {};
    if (::fstat(source, &status) != 0 || static_cast<std::uint64_t>(status.st_size) < offset) {
        ::close(source);
        return false;
    }
    Flush();
    std::uint64_t left = static_cast<std::uint64_t>(status.st_size) - offset;
    size_ += left;
    auto position = static_cast<off_t>(offset);
    while (left > 0 && error_ == 0) {
        const ssize_t copied = ::copy_file_range(source, &position, file_.Descriptor(), nullptr, left, 0);
        if (copied < 0 && errno == EINTR) {
            continue;
        }
        if (copied <= 0) {
            // Nothing copied (another file system, or a file system that cannot, or a full one, which the write
            // through memory then meets and names): the rest goes through memory.
            if (!ReadAndWrite(source, position, left, file_.Descriptor())) {
                Failed();
            }
            break;
        }
        left -= static_cast<std::uint64_t>(copied);
    }
    ::close(source);
    return error_ == 0;
}

bool OutputFileStream::Close() {
    Flush();
    if (error_ == 0 && !file_.Commit()) {
        Failed();
    }
    return error_ == 0;
}

void OutputFileStream::Flush() {
    WriteOut(gathered_);
    gathered_.clear();
}

void OutputFileStream::WriteOut(std::string_view bytes) {
    if (error_ == 0 && !bytes.empty() && !win::WriteAll(file_.Descriptor(), bytes)) {
        Failed();
    }
}

} // namespace codegen
