#pragma once
// The key by which names are listed: lower-cased with the Windows-1251 letter rules and compared as that code
// page's bytes, so that Latin names come before Cyrillic ones and "A" before "b".

#include <string>
#include <string_view>

namespace shelfdesk {

std::string LowerSortKey(std::string_view utf8);

} // namespace shelfdesk
