/*
 * Describes local files by time, size and checksum so that they can be compared with the
 * controller's. OfLocalFile takes the time first, then reads the whole content once for both size
 * and CRC.
 */
#include "netprobe/FileInfo.h"

#include "netprobe/protocol/Crc16.h"
#include "netprobe/protocol/FileInputStream.h"

#include <chrono>
#include <ctime>
#include <sys/stat.h>

namespace netprobe {

namespace {

// The C calendar counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
netprotocol::FileTime FromCalendar(const std::tm& calendar) {
    netprotocol::FileTime info;
    info.year = static_cast<std::uint16_t>(calendar.tm_year + 1900);
    info.month = static_cast<std::uint8_t>(calendar.tm_mon + 1);
    info.day = static_cast<std::uint8_t>(calendar.tm_mday);
    info.hour = static_cast<std::uint8_t>(calendar.tm_hour);
    info.minute = static_cast<std::uint8_t>(calendar.tm_min);
    info.second = static_cast<std::uint8_t>(calendar.tm_sec);
    return info;
}

} // namespace

std::optional<netprotocol::FileTime> FileInfo::DateOfLocalFile(const std::string& path) {
    struct stat status {};
    // A directory or device also counts as a file that cannot be opened; the exception's message
    // is the bare path.
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        throw CannotOpen(path);
    }
    std::tm calendar{};
    if (!::localtime_r(&status.st_mtime, &calendar)) {
        return std::nullopt;
    }
    return FromCalendar(calendar);
}

std::optional<FileInfo> FileInfo::OfLocalFile(const std::string& path) {
    const std::optional<netprotocol::FileTime> time = DateOfLocalFile(path);
    if (!time) {
        return std::nullopt;
    }
    FileInfo info;
    info.time = *time;
    netprotocol::FileInputStream in(path);
    if (!in.IsOpen()) {
        throw CannotOpen(path);
    }
    netprotocol::Crc16 crc;
    std::uint64_t size = 0;
    char block[65536];
    // A short read ends the loop: 150000 bytes arrive as 65536, 65536 and 18928. A file of exactly
    // 65536 bytes takes a second, empty read.
    for (std::size_t got = sizeof block; got == sizeof block;) {
        got = in.Read(block, sizeof block);
        crc.Add(block, got);
        size += got;
    }
    // Counting in 64 bits lets an oversized file be detected instead of wrapping.
    if (in.HasFailed() || size > UINT32_MAX) {
        return std::nullopt;
    }
    info.size = static_cast<std::uint32_t>(size);
    info.crc = crc.Value();
    return info;
}

netprotocol::FileTime FileInfo::NowUtc() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm calendar{};
    ::gmtime_r(&now, &calendar);
    return FromCalendar(calendar);
}

} // namespace netprobe
