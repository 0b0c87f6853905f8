/*
 * Orders group keys and member names by their bytes in the ANSI code page, so that the catalogue's
 * maps both list and find them in that order.
 */
#include "studio/fbd_model/catalogue/CatalogueItem.h"

#include "platform/win/AnsiCase.h"
#include "platform/win/CodePage.h"

#include <algorithm>
#include <cstring>

namespace studio {

namespace {

// memcmp weighs bytes as unsigned, so Cyrillic letters follow the Latin ones as in the code page.
int CompareAnsiBytes(std::string_view left, std::string_view right) {
    const std::string leftAnsi = win::Utf8ToAnsi(left);
    const std::string rightAnsi = win::Utf8ToAnsi(right);
    if (const int bytes = std::memcmp(leftAnsi.data(), rightAnsi.data(), std::min(leftAnsi.size(), rightAnsi.size()));
        bytes != 0) {
        return bytes;
    }
    // The common bytes are equal here, so the shorter name comes first: "Add" before "Add_i16".
    return leftAnsi.size() < rightAnsi.size() ? -1 : (leftAnsi.size() > rightAnsi.size() ? 1 : 0);
}

} // namespace

bool CatalogueKeyLess::operator()(const CatalogueKey& left, const CatalogueKey& right) const {
    if (const int names = CompareAnsiBytes(win::CharLowerA(left.Name), win::CharLowerA(right.Name)); names != 0) {
        return names < 0;
    }
    // Reached when the folded names are equal: "Neg" with one argument comes before "Neg" with
    // two.
    if (left.ArgCount != right.ArgCount) {
        return left.ArgCount < right.ArgCount;
    }
    return left.RetCount < right.RetCount;
}

bool AnsiByteLess::operator()(std::string_view left, std::string_view right) const {
    // Without folding, "MAX" comes before "Max", since 'A' is 0x41 and 'a' is 0x61.
    return CompareAnsiBytes(left, right) < 0;
}

} // namespace studio
