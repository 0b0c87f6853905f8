#pragma once
// The description of a file by which the debugger decides whether the controller holds the same file as the
// project: its last-write time (local time), its size and the CRC of its bytes. Equal in all eight fields means
// the same file.

#include "netprobe/protocol/RemoteDebuggerProtocolClient.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace netprobe {

struct FileInfo {
    // The local file could not be opened or read.
    class CannotOpen : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    netprotocol::FileTime time;
    std::uint32_t size = 0;
    std::uint16_t crc = 0;

    friend bool operator==(const FileInfo&, const FileInfo&) = default;

    // The description of a local file; CannotOpen when it cannot be read, none when its time does not convert.
    static std::optional<FileInfo> OfLocalFile(const std::string& path);
    // The file's last-write time; CannotOpen when there is no such file, none when the time does not convert.
    static std::optional<netprotocol::FileTime> DateOfLocalFile(const std::string& path);
    static netprotocol::FileTime NowUtc();
};

} // namespace netprobe
