/*
 * Converts the UTF-8 name to ANSI bytes first, then lower-cases those bytes in place.
 */
#include "shelfdesk/core/SortKey.h"

#include "platform/win/AnsiCase.h"
#include "platform/win/CodePage.h"

namespace shelfdesk {

std::string LowerSortKey(std::string_view utf8) {
    std::string key = win::Utf8ToAnsi(utf8);
    win::CharLowerAnsiInPlace(key);
    return key;
}

} // namespace shelfdesk
