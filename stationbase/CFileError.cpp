#include "stationbase/CFileError.h"

#include <string_view>

namespace stationbase {

CFileError::CFileError(const char* format, const std::string& path) : message_(format) {
    constexpr std::string_view placeholder = "%s";
    if (const auto at = message_.find(placeholder); at != std::string::npos) {
        message_.replace(at, placeholder.size(), path);
    }
}

} // namespace stationbase
