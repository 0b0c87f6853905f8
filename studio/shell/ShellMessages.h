#pragma once
// The shell's texts by string id, formatted and shown: the formatting follows the rules of the system's
// wvsprintf (see WindowsFormat.h), the boxes carry the application's title.

#include "studio/shell/WindowsFormat.h"

#include <cstdint>
#include <string>

namespace studio {

// Message-box types as the window framework combined them: buttons in the low four bits, the icon above.
namespace MessageBoxType {
inline constexpr std::uint32_t Ok = 0x00;
inline constexpr std::uint32_t OkCancel = 0x01;
inline constexpr std::uint32_t YesNoCancel = 0x03;
inline constexpr std::uint32_t YesNo = 0x04;
inline constexpr std::uint32_t IconError = 0x10;
inline constexpr std::uint32_t IconQuestion = 0x20;
inline constexpr std::uint32_t IconExclamation = 0x30;
inline constexpr std::uint32_t IconInformation = 0x40;
} // namespace MessageBoxType

// The text of the application's string table; empty for an id without one.
const std::string& LoadShellString(std::uint32_t id);

// Shows the text of the string id in the application's message box; returns the answer (1 OK, 2 Cancel,
// 6 Yes, 7 No).
int ShowResourceMessage(std::uint32_t id, std::uint32_t type);

template <typename... Arguments>
std::string& FormatString(std::string& buffer, const char* format, const Arguments&... arguments) {
    buffer = FormatWindowsText(format, arguments...);
    return buffer;
}

// An id without a text gives an empty buffer.
template <typename... Arguments>
std::string& FormatResourceString(std::string& buffer, std::uint32_t id, const Arguments&... arguments) {
    buffer = FormatWindowsText(LoadShellString(id), arguments...);
    return buffer;
}

} // namespace studio
