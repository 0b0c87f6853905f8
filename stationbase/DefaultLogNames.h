#pragma once
// The state-name file the editor puts into a folder that has none: a 10-byte head of zeros, then 255 names of 9
// bytes in the OEM code page, which the discrete variables' records refer to by number.

#include <string>

namespace stationbase {

inline constexpr const char* LogNameFile = "LOG_NAME.CFG";

// The whole file, 2305 bytes.
const std::string& DefaultLogNames();

} // namespace stationbase
