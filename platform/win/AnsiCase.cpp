/*
 * Changes and tests letter case for the characters of the ANSI code page, in UTF-8 text and in
 * single code page bytes. CharLowerCodePoint and CharUpperCodePoint hold the rules: the UTF-8
 * functions apply them character by character, the byte functions through 256-entry tables made
 * from them. A letter whose other case the code page lacks stays as it is, and therefore counts as
 * neither upper nor lower.
 */
#include "platform/win/AnsiCase.h"

#include "platform/win/CodePage.h"
#include "platform/win/CodePageTable.h"

#include <array>
#include <cstring>

namespace win {

namespace {

bool InAnsi(char32_t codePoint) {
    return CodePageTable::Ansi().FromUnicode(codePoint).has_value();
}

// Unicode's simple case pairs among the letters of the two scripts the code page carries; the
// caller keeps only pairs whose both halves the code page has.
char32_t UnicodeLower(char32_t codePoint) {
    if ((codePoint >= U'A' && codePoint <= U'Z') || (codePoint >= 0x0410 && codePoint <= 0x042F)) {
        return codePoint + 0x20;
    }
    // This block lies 0x50 below its small letters: U+0401 becomes U+0451.
    if (codePoint >= 0x0400 && codePoint <= 0x040F) {
        return codePoint + 0x50;
    }
    // This pair stands side by side, so neither offset above fits it.
    if (codePoint == 0x0490) {
        return 0x0491;
    }
    return codePoint;
}

char32_t UnicodeUpper(char32_t codePoint) {
    if ((codePoint >= U'a' && codePoint <= U'z') || (codePoint >= 0x0430 && codePoint <= 0x044F)) {
        return codePoint - 0x20;
    }
    if (codePoint >= 0x0450 && codePoint <= 0x045F) {
        return codePoint - 0x50;
    }
    if (codePoint == 0x0491) {
        return 0x0490;
    }
    return codePoint;
}

// Keeps a mapping only when the code page has both halves; otherwise the character comes back
// unchanged.
char32_t WithinAnsi(char32_t codePoint, char32_t mapped) {
    return mapped != codePoint && InAnsi(codePoint) && InAnsi(mapped) ? mapped : codePoint;
}

using ByteMap = std::array<char, 256>;

// Takes each byte to Unicode, through the map and back to a byte. A result without a byte of its
// own leaves the byte as it was.
ByteMap MakeByteMap(char32_t (*map)(char32_t)) {
    const CodePageTable& table = CodePageTable::Ansi();
    ByteMap bytes{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        bytes[byte] =
            static_cast<char>(table.FromUnicode(map(table.ToUnicode(static_cast<unsigned char>(byte)))).value_or(byte));
    }
    return bytes;
}

// Made on the first call and kept until the program ends, so references to it stay valid.
const ByteMap& LowerBytes() {
    static const ByteMap bytes = MakeByteMap(CharLowerCodePoint);
    return bytes;
}

const ByteMap& UpperBytes() {
    static const ByteMap bytes = MakeByteMap(CharUpperCodePoint);
    return bytes;
}

// Every pair maps a character to one of the same UTF-8 length, so the text never moves.
void MapUtf8InPlace(std::string& utf8, char32_t (*map)(char32_t)) {
    std::size_t position = 0;
    while (position < utf8.size()) {
        const auto byte = static_cast<unsigned char>(utf8[position]);
        // An ASCII character maps to ASCII, so one byte is overwritten without decoding.
        if (byte < 0x80) {
            utf8[position] = static_cast<char>(map(byte));
            ++position;
            continue;
        }
        const Utf8Char next = DecodeUtf8(std::string_view(utf8).substr(position));
        // An invalid sequence keeps its bytes and is stepped over by its decoded length.
        const char32_t mapped = next.valid ? map(next.codePoint) : next.codePoint;
        if (mapped != next.codePoint) {
            // Four bytes hold the longest UTF-8 character. U+0401 (D0 81) becomes U+0451 (D1 91),
            // two bytes for two, so next.length still leads to the next character.
            char encoded[4];
            utf8.replace(position, next.length, encoded, EncodeUtf8(mapped, encoded));
        }
        position += next.length;
    }
}

void MapAnsiInPlace(std::string& ansi, const ByteMap& bytes) {
    for (char& byte : ansi) {
        // char may be signed; without the cast a byte above 0x7F would become an index outside the
        // table.
        byte = bytes[static_cast<unsigned char>(byte)];
    }
}

} // namespace

char32_t CharLowerCodePoint(char32_t codePoint) {
    // ASCII is answered without asking the code page table.
    if (codePoint < 0x80) {
        return codePoint >= U'A' && codePoint <= U'Z' ? codePoint + 0x20 : codePoint;
    }
    return WithinAnsi(codePoint, UnicodeLower(codePoint));
}

char32_t CharUpperCodePoint(char32_t codePoint) {
    if (codePoint < 0x80) {
        return codePoint >= U'a' && codePoint <= U'z' ? codePoint - 0x20 : codePoint;
    }
    return WithinAnsi(codePoint, UnicodeUpper(codePoint));
}

bool IsCharAlpha(char32_t codePoint) {
    if (codePoint < 0x80) {
        return (codePoint >= U'A' && codePoint <= U'Z') || (codePoint >= U'a' && codePoint <= U'z');
    }
    // The range takes in both cases of the letters; the code page then decides which of them
    // count.
    const bool cyrillic = (codePoint >= 0x0400 && codePoint <= 0x045F) || codePoint == 0x0490 || codePoint == 0x0491;
    return cyrillic && InAnsi(codePoint);
}

bool IsCharAlphaNumeric(char32_t codePoint) {
    return (codePoint >= U'0' && codePoint <= U'9') || IsCharAlpha(codePoint);
}

// A character is upper case when lowering changes it, so digits and signs are not.
bool IsCharUpper(char32_t codePoint) {
    return CharLowerCodePoint(codePoint) != codePoint;
}

bool IsCharLower(char32_t codePoint) {
    return CharUpperCodePoint(codePoint) != codePoint;
}

std::string CharLowerA(std::string_view utf8) {
    std::string out(utf8);
    CharLowerInPlace(out);
    return out;
}

std::string CharUpperA(std::string_view utf8) {
    std::string out(utf8);
    CharUpperInPlace(out);
    return out;
}

void CharLowerInPlace(std::string& utf8) {
    MapUtf8InPlace(utf8, CharLowerCodePoint);
}

void CharUpperInPlace(std::string& utf8) {
    MapUtf8InPlace(utf8, CharUpperCodePoint);
}

// Compares the lowered texts byte by byte, which for UTF-8 is the order of the code points: U+0451
// comes after U+044F, not at its place in the alphabet. strcmp ends at the first zero byte.
int CompareNoCase(std::string_view left, std::string_view right) {
    return std::strcmp(CharLowerA(left).c_str(), CharLowerA(right).c_str());
}

char CharLowerAnsiByte(unsigned char byte) {
    return LowerBytes()[byte];
}

// Hands out the whole table, so a caller with many bytes can index it directly.
const std::array<char, 256>& CharLowerAnsiBytes() {
    return LowerBytes();
}

char CharUpperAnsiByte(unsigned char byte) {
    return UpperBytes()[byte];
}

// Goes through Unicode, so a byte and its UTF-8 character get the same answer.
bool IsCharAlphaAnsiByte(unsigned char byte) {
    return IsCharAlpha(CodePageTable::Ansi().ToUnicode(byte));
}

bool IsCharAlphaNumericAnsiByte(unsigned char byte) {
    return IsCharAlphaNumeric(CodePageTable::Ansi().ToUnicode(byte));
}

// One byte gives one byte, so the length stays. The text must be in the code page; UTF-8 belongs
// to CharLowerInPlace.
void CharLowerAnsiInPlace(std::string& ansi) {
    MapAnsiInPlace(ansi, LowerBytes());
}

void CharUpperAnsiInPlace(std::string& ansi) {
    MapAnsiInPlace(ansi, UpperBytes());
}

} // namespace win
