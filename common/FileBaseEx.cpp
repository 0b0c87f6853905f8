/*
 * Picks the code page for stored texts: only AnsiToOem selects the OEM one, while None and
 * OemToAnsi share the Windows-1251 path.
 */
#include "common/FileBaseEx.h"

#include "platform/win/CodePage.h"

namespace common {

std::string FileTextToUtf8(std::string_view stored, StringConversion conversion) {
    return conversion == StringConversion::AnsiToOem ? win::OemToUtf8(stored) : win::AnsiToUtf8(stored);
}

std::string Utf8ToFileText(std::string_view text, StringConversion conversion) {
    return conversion == StringConversion::AnsiToOem ? win::Utf8ToOem(text) : win::Utf8ToAnsi(text);
}

} // namespace common
