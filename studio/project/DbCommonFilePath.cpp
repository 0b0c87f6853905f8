#include "studio/project/DbCommonFilePath.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <optional>
#include <system_error>

namespace studio {

namespace {

constexpr std::string_view ChannelFolderPrefix = "KANAL.";

// Where the channel folder's name begins; none when the path names no channel folder after its first character.
std::optional<std::size_t> ChannelFolderAt(const std::string& channelFolder) {
    std::string upper = channelFolder;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    const std::size_t at = upper.find(ChannelFolderPrefix);
    if (at == std::string::npos || at == 0) {
        return std::nullopt;
    }
    return at;
}

} // namespace

DbCommonFile FindDbCommonFile(const std::string& channelFolder) {
    const std::optional<std::size_t> at = ChannelFolderAt(channelFolder);
    if (!at) {
        return {};
    }
    DbCommonFile file{channelFolder.substr(0, *at) + DbCommonFileName, false};
    std::error_code error;
    file.exists = std::filesystem::is_regular_file(file.path, error);
    return file;
}

std::int32_t ChannelNumber(const std::string& channelFolder) {
    // A full stop in a folder above the channel's must not hide the channel's number.
    const std::optional<std::size_t> at = ChannelFolderAt(channelFolder);
    const std::size_t dot = at ? *at + ChannelFolderPrefix.size() - 1 : channelFolder.find('.');
    if (dot == std::string::npos) {
        return 0;
    }
    std::int32_t number = 0;
    const char* first = channelFolder.data() + dot + 1;
    const auto [end, error] = std::from_chars(first, channelFolder.data() + channelFolder.size(), number);
    return error == std::errc() ? number : 0;
}

} // namespace studio
