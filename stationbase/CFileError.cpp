/*
 * Builds the message of a file failure by putting the path in place of the format's %s and adding
 * any reason below.
 */
#include "stationbase/CFileError.h"

#include <string_view>

namespace stationbase {

CFileError::CFileError(const char* format, const std::string& path, const std::string& reason) : message_(format) {
    constexpr std::string_view placeholder = "%s";
    // The search runs once, so a %s within the path itself stays.
    if (const auto at = message_.find(placeholder); at != std::string::npos) {
        message_.replace(at, placeholder.size(), path);
    }
    if (!reason.empty()) {
        message_ += "\n" + reason;
    }
}

} // namespace stationbase
