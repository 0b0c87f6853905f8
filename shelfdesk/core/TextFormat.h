#pragma once
// The messages with one "%s" or "%d" in them, filled in.

#include <cstdint>
#include <string>

namespace shelfdesk {

std::string FormatText(const std::string& pattern, const std::string& value);
std::string FormatNumber(const std::string& pattern, std::uint32_t value);

} // namespace shelfdesk
