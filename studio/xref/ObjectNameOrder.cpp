#include "studio/xref/ObjectNameOrder.h"

#include "platform/win/CodePage.h"

namespace studio {

namespace {

// The character's Windows-1251 byte for ASCII and Russian letters; characters outside the code page sort after it,
// by their code points.
char32_t Rank(char32_t codePoint) {
    if (codePoint < 0x80)
        return codePoint;
    if (codePoint >= 0x410 && codePoint <= 0x44F)
        return 0xC0 + (codePoint - 0x410);
    if (codePoint == 0x401)
        return 0xA8;
    if (codePoint == 0x451)
        return 0xB8;
    return 0x100 + codePoint;
}

} // namespace

bool ObjectNameOrder::operator()(std::string_view left, std::string_view right) const {
    while (!left.empty() && !right.empty()) {
        const win::Utf8Char a = win::DecodeUtf8(left);
        const win::Utf8Char b = win::DecodeUtf8(right);
        const char32_t rankA = Rank(a.codePoint);
        const char32_t rankB = Rank(b.codePoint);
        if (rankA != rankB)
            return rankA < rankB;
        left.remove_prefix(a.length);
        right.remove_prefix(b.length);
    }
    return left.empty() && !right.empty();
}

} // namespace studio
