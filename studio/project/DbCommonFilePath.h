#pragma once
// Where a controller project finds the SCADA project's common database, and which channel of it the project's
// controller is: both follow from the channel folder, whose name is "KANAL." followed by the channel number, and
// which lies beside "DB_COMMON.DAT".

#include <cstdint>
#include <string>

namespace studio {

struct DbCommonFile {
    // The part of the path before "KANAL." followed by "DB_COMMON.DAT"; empty when the path names no channel
    // folder after its first character.
    std::string path;
    // The file at `path` exists.
    bool exists = false;
};

inline constexpr const char* DbCommonFileName = "DB_COMMON.DAT";

// "KANAL." is found whatever the letter case; the file name keeps that of the path before it.
DbCommonFile FindDbCommonFile(const std::string& channelFolder);
// The decimal number that begins the text after the channel folder's "KANAL.", or after the path's first full stop
// when it names no channel folder; 0 when there is none.
std::int32_t ChannelNumber(const std::string& channelFolder);

} // namespace studio
