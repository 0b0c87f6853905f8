#include "platform/win/AnsiCompare.h"

#include "platform/win/AnsiCase.h"
#include "platform/win/CodePage.h"
#include "platform/win/CodePageTable.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace win {

namespace {

// Primary weights by group, each group above the one before it. Within the symbol group and
// among characters the code page lacks, code point order keeps the ordering total.
enum : uint32_t {
    kControlBase = 0,
    kPunctuationBase = 0x100,
    kSymbolBase = 0x1000,
    kDigitBase = 0x4000,
    kLatinBase = 0x4100,
    kCyrillicBase = 0x4200,
    kOtherBase = 0x10000,
    kInvalidByteBase = 0x200000,
};

// The word sort leaves these out of the first comparison.
enum Special : uint8_t { kNotSpecial, kApostrophe, kHyphen };

struct Element {
    uint32_t weight;
    Special special;
    bool upper;
};

// What lstrcmpiA weighs of an element: its primary weight, or which of the two specials it is (the specials' places
// among the other elements are the places of their keys in the sequence).
uint32_t EqualityKey(const Element& element) {
    constexpr uint32_t kSpecialKeys = 0x80000000;
    return element.special == kNotSpecial ? element.weight : kSpecialKeys | element.special;
}

// Space and ASCII punctuation in the order Windows sorts them: the signs + < = > come last.
constexpr std::string_view kPunctuationOrder = " !\"#$%&()*,./:;?@[\\]^_`{|}~+<=>";

// The Russian alphabet with Ё after Е; the Ukrainian, Belarusian and Serbian letters of the code
// page stand beside the Russian letters they grew from.
constexpr std::string_view kCyrillicOrder = "абвгґѓдђеёєжзѕиіїйјклљмнњопрстћќуўфхцчџшщъыьэюя";

constexpr char32_t kTableSize = 0x500;

class WeightTable {
public:
    static const WeightTable& Get() {
        static const WeightTable table;
        return table;
    }

    Element Lookup(char32_t codePoint) const {
        if (codePoint < kTableSize) {
            return elements_[codePoint];
        }
        return DefaultElement(codePoint);
    }

    uint32_t AsciiEqualityKey(unsigned char byte) const { return asciiEqualityKeys_[byte]; }

    // The primary weight plus one of a byte that is an ordinary ASCII element, 0 for any other byte.
    uint16_t OrdinaryAsciiKey(unsigned char byte) const { return ordinaryAsciiKeys_[byte]; }

private:
    WeightTable() {
        for (char32_t codePoint = 0; codePoint < kTableSize; ++codePoint) {
            elements_[codePoint] = DefaultElement(codePoint);
        }
        for (char32_t codePoint = 0; codePoint < 0x20; ++codePoint) {
            elements_[codePoint].weight = kControlBase + codePoint;
        }
        elements_[0x7F].weight = kControlBase + 0x7F;
        for (std::size_t i = 0; i < kPunctuationOrder.size(); ++i) {
            elements_[static_cast<unsigned char>(kPunctuationOrder[i])].weight = kPunctuationBase + i;
        }
        elements_[U'\''] = {0, kApostrophe, false};
        elements_[U'-'] = {0, kHyphen, false};
        for (char32_t digit = 0; digit < 10; ++digit) {
            elements_[U'0' + digit].weight = kDigitBase + digit;
        }
        for (char32_t letter = 0; letter < 26; ++letter) {
            SetLetter(U'a' + letter, kLatinBase + letter);
        }
        uint32_t rank = 0;
        for (std::string_view rest = kCyrillicOrder; !rest.empty(); ++rank) {
            const Utf8Char next = DecodeUtf8(rest);
            SetLetter(next.codePoint, kCyrillicBase + rank);
            rest.remove_prefix(next.length);
        }
        for (char32_t byte = 0; byte < 0x80; ++byte) {
            asciiEqualityKeys_[byte] = EqualityKey(elements_[byte]);
            if (elements_[byte].special == kNotSpecial) {
                ordinaryAsciiKeys_[byte] = static_cast<uint16_t>(elements_[byte].weight + 1);
            }
        }
    }

    static Element DefaultElement(char32_t codePoint) {
        const bool inAnsi = CodePageTable::Ansi().FromUnicode(codePoint).has_value();
        return {(inAnsi ? kSymbolBase : kOtherBase) + codePoint, kNotSpecial, false};
    }

    void SetLetter(char32_t small, uint32_t weight) {
        elements_[small] = {weight, kNotSpecial, false};
        elements_[CharUpperCodePoint(small)] = {weight, kNotSpecial, true};
    }

    std::array<Element, kTableSize> elements_{};
    std::array<uint32_t, 0x80> asciiEqualityKeys_{};
    std::array<uint16_t, 0x100> ordinaryAsciiKeys_{};
};

class ElementCursor {
public:
    explicit ElementCursor(std::string_view text) : rest_(text) {}

    bool Next(Element& element) {
        if (rest_.empty()) {
            return false;
        }
        const auto lead = static_cast<unsigned char>(rest_.front());
        if (lead < 0x80) {
            element = table_.Lookup(lead);
            rest_.remove_prefix(1);
            return true;
        }
        const Utf8Char next = DecodeUtf8(rest_);
        if (!next.valid) {
            // Byte by byte, so that two different malformed texts never weigh the same.
            element = {kInvalidByteBase + lead, kNotSpecial, false};
            rest_.remove_prefix(1);
            return true;
        }
        element = table_.Lookup(next.codePoint);
        rest_.remove_prefix(next.length);
        return true;
    }

    // The next element that the word sort weighs at once; counts them.
    bool NextOrdinary(Element& element) {
        while (Next(element)) {
            if (element.special == kNotSpecial) {
                ++ordinaryCount_;
                return true;
            }
        }
        return false;
    }

    // The next hyphen or apostrophe, with the number of ordinary elements before it.
    bool NextSpecial(Element& element, uint32_t& position) {
        while (Next(element)) {
            if (element.special != kNotSpecial) {
                position = ordinaryCount_;
                return true;
            }
            ++ordinaryCount_;
        }
        return false;
    }

private:
    const WeightTable& table_ = WeightTable::Get();
    std::string_view rest_;
    uint32_t ordinaryCount_ = 0;
};

template <typename T> int Sign(T left, T right) {
    return left < right ? -1 : (right < left ? 1 : 0);
}

// Walks the ordinary elements of both texts in step; a text that ends first sorts first.
template <typename Key> int CompareOrdinary(std::string_view left, std::string_view right, Key key) {
    ElementCursor leftCursor(left);
    ElementCursor rightCursor(right);
    Element leftElement{};
    Element rightElement{};
    for (;;) {
        const bool hasLeft = leftCursor.NextOrdinary(leftElement);
        const bool hasRight = rightCursor.NextOrdinary(rightElement);
        if (!hasLeft || !hasRight) {
            return Sign(hasLeft, hasRight);
        }
        if (const int order = Sign(key(leftElement), key(rightElement)); order != 0) {
            return order;
        }
    }
}

int CompareSpecials(std::string_view left, std::string_view right) {
    ElementCursor leftCursor(left);
    ElementCursor rightCursor(right);
    Element leftElement{};
    Element rightElement{};
    uint32_t leftPosition = 0;
    uint32_t rightPosition = 0;
    for (;;) {
        const bool hasLeft = leftCursor.NextSpecial(leftElement, leftPosition);
        const bool hasRight = rightCursor.NextSpecial(rightElement, rightPosition);
        if (!hasLeft || !hasRight) {
            return Sign(hasLeft, hasRight);
        }
        if (const int order = Sign(leftPosition, rightPosition); order != 0) {
            return order;
        }
        if (const int order = Sign(leftElement.special, rightElement.special); order != 0) {
            return order;
        }
    }
}

bool IsContinuationAt(std::string_view text, std::size_t position) {
    return position < text.size() && (static_cast<unsigned char>(text[position]) & 0xC0) == 0x80;
}

// Equal bytes weigh the same at every level, and every hyphen or apostrophe after them keeps its
// place relative to the other text, so a common start that ends between characters in both texts
// decides nothing and is skipped.
void SkipCommonStart(std::string_view& left, std::string_view& right) {
    std::size_t position = std::mismatch(left.begin(), left.end(), right.begin(), right.end()).first - left.begin();
    while (position > 0 && (IsContinuationAt(left, position) || IsContinuationAt(right, position))) {
        --position;
    }
    left.remove_prefix(position);
    right.remove_prefix(position);
}

// Most names are ASCII letters, digits and underscores, one element per byte: their primary weights are compared
// byte by byte without decoding. Empty when a byte the general walk must weigh (a hyphen, an apostrophe, a byte of a
// longer character) is met before the texts differ.
std::optional<int> CompareOrdinaryAscii(std::string_view left, std::string_view right) {
    const WeightTable& table = WeightTable::Get();
    const std::size_t common = std::min(left.size(), right.size());
    for (std::size_t i = 0; i < common; ++i) {
        const uint16_t leftKey = table.OrdinaryAsciiKey(static_cast<unsigned char>(left[i]));
        const uint16_t rightKey = table.OrdinaryAsciiKey(static_cast<unsigned char>(right[i]));
        if (leftKey == 0 || rightKey == 0) {
            return std::nullopt;
        }
        if (leftKey != rightKey) {
            return leftKey < rightKey ? -1 : 1;
        }
    }
    const std::string_view longer = left.size() > common ? left : right;
    if (!std::all_of(longer.begin() + common, longer.end(),
                     [&](char byte) { return table.OrdinaryAsciiKey(static_cast<unsigned char>(byte)) != 0; })) {
        return std::nullopt;
    }
    return Sign(left.size(), right.size());
}

uint32_t PrimaryWeight(const Element& element) {
    return element.weight;
}

bool CaseWeight(const Element& element) {
    return element.upper;
}

} // namespace

int lstrcmpiA(std::string_view left, std::string_view right) {
    if (const std::optional<int> order = CompareOrdinaryAscii(left, right)) {
        return *order;
    }
    SkipCommonStart(left, right);
    if (const int order = CompareOrdinary(left, right, PrimaryWeight); order != 0) {
        return order;
    }
    return CompareSpecials(left, right);
}

std::size_t HashNoCase(std::string_view text) {
    // FNV-1a over the elements' keys. Each ASCII byte is an element of its own, so the bytes up to the first that
    // starts a longer character are keyed from a table, and the walk that decodes takes over from there.
    constexpr uint64_t kPrime = 1099511628211ULL;
    uint64_t hash = 14695981039346656037ULL;
    const WeightTable& table = WeightTable::Get();
    std::size_t ascii = 0;
    for (; ascii < text.size() && static_cast<unsigned char>(text[ascii]) < 0x80; ++ascii) {
        hash = (hash ^ table.AsciiEqualityKey(static_cast<unsigned char>(text[ascii]))) * kPrime;
    }
    ElementCursor cursor(text.substr(ascii));
    Element element{};
    while (cursor.Next(element)) {
        hash = (hash ^ EqualityKey(element)) * kPrime;
    }
    return static_cast<std::size_t>(hash);
}

bool EqualNoCase(std::string_view left, std::string_view right) {
    return left == right || lstrcmpiA(left, right) == 0;
}

int lstrcmpA(std::string_view left, std::string_view right) {
    SkipCommonStart(left, right);
    if (const int order = CompareOrdinary(left, right, PrimaryWeight); order != 0) {
        return order;
    }
    if (const int order = CompareOrdinary(left, right, CaseWeight); order != 0) {
        return order;
    }
    return CompareSpecials(left, right);
}

} // namespace win
