/*
 * Converts text between UTF-8, UTF-16 and two single-byte code pages, with Unicode code points as
 * the common middle step. Each conversion decodes one character at a time from its input, looks it
 * up in a CodePageTable where a code page is involved, and appends the encoded result. Malformed
 * input never stops a conversion: the decoders hand back a replacement and consume at least one
 * byte or unit, so the loops always move forward. Translation between the two code pages goes
 * through byte tables built once, on first use.
 */
#include "platform/win/CodePage.h"

#include "platform/win/CodePageTable.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace win {

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

bool IsSurrogate(char32_t codePoint) {
    return codePoint >= 0xD800 && codePoint <= 0xDFFF;
}

std::string SingleByteToUtf8(std::string_view text, const CodePageTable& table) {
    std::string out;
    // Two bytes per character covers everything below U+0800; characters above that take three,
    // and the string then grows by itself if needed.
    out.reserve(text.size() * 2);
    for (char byte : text) {
        // Most text is ASCII, one byte in UTF-8 too.
        const char32_t codePoint = table.ToUnicode(static_cast<unsigned char>(byte));
        if (codePoint < 0x80) {
            out.push_back(static_cast<char>(codePoint));
        } else {
            AppendUtf8(out, codePoint);
        }
    }
    return out;
}

// The decoder itself, which the conversions here call directly: the exported DecodeUtf8 may be interposed, so
// the compiler would call it once per character instead of inlining it.
Utf8Char Decode(std::string_view text) {
    // The first byte is read unchecked, so the text must not be empty.
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) {
        return {lead, 1, true};
    }
    // The well-formed sequences: the lead byte fixes the length and the range of the second byte,
    // which rules out overlong forms, surrogates and code points above U+10FFFF.
    std::size_t length = 0;
    // These bounds apply to the second byte and are widened to the full continuation range after
    // it.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    char32_t codePoint = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        // After E0, a second byte below A0 would spell a value under U+0800; after ED, one above
        // 9F would spell a surrogate.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        // After F0, a second byte below 90 would spell a value under U+10000; after F4, one above
        // 8F would pass U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {kReplacementCharacter, 1, false};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= text.size()) {
            return {kReplacementCharacter, i, false};
        }
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < low || byte > high) {
            // The offending byte is not counted: E2 41 yields length 1, and the 41 is then decoded
            // afresh as the letter A.
            return {kReplacementCharacter, i, false};
        }
        // Each continuation byte adds six bits: D0 96 starts as 0x10 and becomes 0x10 << 6 | 0x16,
        // which is U+0416.
        codePoint = codePoint << 6 | (byte & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    return {codePoint, length, true};
}

char ToSingleByte(char32_t codePoint, const CodePageTable& table) {
    return static_cast<char>(table.FromUnicode(codePoint).value_or('?'));
}

// Copies the run of ASCII at the position, whole words of it at a time, into a page that keeps ASCII as it is.
void CopyAsciiRun(std::string_view utf8, std::size_t& position, char*& to) {
    // One test covers the top bits of eight bytes, whatever the machine's byte order.
    constexpr std::uint64_t HighBits = 0x8080808080808080u;
    for (std::uint64_t word = 0; position + sizeof word <= utf8.size(); position += sizeof word, to += sizeof word) {
        // memcpy reads the word from any alignment; a plain pointer cast would not be allowed to.
        std::memcpy(&word, utf8.data() + position, sizeof word);
        if ((word & HighBits) != 0) {
            break;
        }
        std::memcpy(to, &word, sizeof word);
    }
    // Copies what the word loop left: a tail shorter than eight bytes, or the ASCII bytes ahead of
    // the first non-ASCII one in the word that stopped it.
    while (position < utf8.size() && static_cast<unsigned char>(utf8[position]) < 0x80) {
        *to++ = utf8[position++];
    }
}

std::string Utf8ToSingleByte(std::string_view utf8, const CodePageTable& table) {
    // Every character takes at least one byte of the input and gives exactly one byte.
    std::string out(utf8.size(), '\0');
    char* to = out.data();
    const bool keepsAscii = table.KeepsAscii();
    for (std::size_t position = 0; position < utf8.size();) {
        // Most text is ASCII, whose bytes need no decoding.
        const auto byte = static_cast<unsigned char>(utf8[position]);
        if (byte < 0x80) {
            if (keepsAscii) {
                // Advances both position and the output pointer, by at least one byte, since the
                // current byte is already known to be ASCII.
                CopyAsciiRun(utf8, position, to);
                continue;
            }
            *to++ = ToSingleByte(byte, table);
            ++position;
            continue;
        }
        // The letters of both code pages take two bytes in UTF-8; such a pair is taken apart here.
        if (byte >= 0xC2 && byte <= 0xDF && position + 1 < utf8.size()) {
            // With a lead of at least C2, checking the continuation bits is enough for a valid
            // pair. D0 96 gives U+0416, which is byte C6 in Windows-1251.
            if (const auto second = static_cast<unsigned char>(utf8[position + 1]); (second & 0xC0) == 0x80) {
                *to++ = ToSingleByte(static_cast<char32_t>((byte & 0x1F) << 6 | (second & 0x3F)), table);
                position += 2;
                continue;
            }
        }
        // Longer, truncated and malformed sequences end up here. A malformed one gives a single
        // '?' for all the bytes it covers, so E2 82 at the end of the text becomes one '?'.
        const Utf8Char next = Decode(utf8.substr(position));
        *to++ = next.valid ? ToSingleByte(next.codePoint, table) : '?';
        position += next.length;
    }
    // Cuts off the unused tail, since multi-byte characters shrink to one byte each.
    out.resize(static_cast<std::size_t>(to - out.data()));
    return out;
}

void AppendUtf16(std::u16string& out, char32_t codePoint) {
    if (codePoint < 0x10000) {
        out.push_back(static_cast<char16_t>(codePoint));
        return;
    }
    // U+1F600 leaves 0xF600 here: its upper ten bits, 0x3D, give D83D and its lower ten, 0x200,
    // give DE00.
    codePoint -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
}

// The character at the start of UTF-16 text that is not empty; a lone surrogate gives U+FFFD.
char32_t NextUtf16(std::u16string_view& text) {
    const char32_t first = text.front();
    text.remove_prefix(1);
    if (!IsSurrogate(first)) {
        return first;
    }
    // Only a high surrogate directly followed by a low one forms a pair. Otherwise just the first
    // unit is consumed, and the next is read on its own.
    if (first < 0xDC00 && !text.empty() && text.front() >= 0xDC00 && text.front() <= 0xDFFF) {
        const char32_t second = text.front();
        text.remove_prefix(1);
        return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
    }
    return kReplacementCharacter;
}

using ByteTable = std::array<char, 256>;

ByteTable MakeByteTable(const CodePageTable& from, const CodePageTable& to) {
    ByteTable table{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        // A character missing from the target page is stored as '?', so that loss is settled when
        // the table is built.
        table[byte] = ToSingleByte(from.ToUnicode(static_cast<unsigned char>(byte)), to);
    }
    return table;
}

std::string TranslateBytes(std::string_view text, const ByteTable& table) {
    std::string out(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        out[i] = table[static_cast<unsigned char>(text[i])];
    }
    return out;
}

} // namespace

Utf8Char DecodeUtf8(std::string_view text) {
    return Decode(text);
}

std::size_t EncodeUtf8(char32_t codePoint, char* out) {
    // Must come before the length is chosen, so that the replacement is encoded in its own three
    // bytes.
    if (codePoint > 0x10FFFF || IsSurrogate(codePoint)) {
        codePoint = kReplacementCharacter;
    }
    if (codePoint < 0x80) {
        out[0] = static_cast<char>(codePoint);
        return 1;
    }
    if (codePoint < 0x800) {
        out[0] = static_cast<char>(0xC0 | codePoint >> 6);
        out[1] = static_cast<char>(0x80 | (codePoint & 0x3F));
        return 2;
    }
    if (codePoint < 0x10000) {
        out[0] = static_cast<char>(0xE0 | codePoint >> 12);
        out[1] = static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
        out[2] = static_cast<char>(0x80 | (codePoint & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | codePoint >> 18);
    out[1] = static_cast<char>(0x80 | (codePoint >> 12 & 0x3F));
    out[2] = static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
    out[3] = static_cast<char>(0x80 | (codePoint & 0x3F));
    return 4;
}

void AppendUtf8(std::string& out, char32_t codePoint) {
    char encoded[4];
    out.append(encoded, EncodeUtf8(codePoint, encoded));
}

std::string AnsiToUtf8(std::string_view ansi) {
    return SingleByteToUtf8(ansi, CodePageTable::Ansi());
}

std::string Utf8ToAnsi(std::string_view utf8) {
    return Utf8ToSingleByte(utf8, CodePageTable::Ansi());
}

std::string OemToUtf8(std::string_view oem) {
    return SingleByteToUtf8(oem, CodePageTable::Oem());
}

std::string Utf8ToOem(std::string_view utf8) {
    return Utf8ToSingleByte(utf8, CodePageTable::Oem());
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    // Enough for any input: a four-byte character gives two units, and every shorter or malformed
    // sequence gives one.
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        const Utf8Char next = Decode(utf8);
        AppendUtf16(out, next.codePoint);
        utf8.remove_prefix(next.length);
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    // A single unit needs at most three bytes, and a surrogate pair needs four for its two units,
    // so this is an upper bound.
    out.reserve(utf16.size() * 3);
    while (!utf16.empty()) {
        AppendUtf8(out, NextUtf16(utf16));
    }
    return out;
}

std::u16string AnsiToUtf16(std::string_view ansi) {
    const CodePageTable& table = CodePageTable::Ansi();
    std::u16string out(ansi.size(), u'\0');
    for (std::size_t i = 0; i < ansi.size(); ++i) {
        out[i] = static_cast<char16_t>(table.ToUnicode(static_cast<unsigned char>(ansi[i])));
    }
    return out;
}

std::string Utf16ToAnsi(std::u16string_view utf16) {
    const CodePageTable& table = CodePageTable::Ansi();
    std::string out;
    out.reserve(utf16.size());
    while (!utf16.empty()) {
        // A surrogate pair becomes one byte, so the result can be shorter than the input.
        out.push_back(ToSingleByte(NextUtf16(utf16), table));
    }
    return out;
}

std::string CharToOem(std::string_view ansi) {
    // Built on the first call and shared by later ones; the language makes this initialisation
    // happen once even with several threads.
    static const ByteTable table = MakeByteTable(CodePageTable::Ansi(), CodePageTable::Oem());
    return TranslateBytes(ansi, table);
}

std::string OemToChar(std::string_view oem) {
    static const ByteTable table = MakeByteTable(CodePageTable::Oem(), CodePageTable::Ansi());
    return TranslateBytes(oem, table);
}

} // namespace win
