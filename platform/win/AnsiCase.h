#pragma once
// The letter-case rules of the Windows-1251 code page as the Russian locale applies them
// (CharLowerA, CharUpperA, IsCharAlphaA): names in the language are lower-cased and tested
// with these rules everywhere. The UTF-8 forms change only the characters that code page has;
// every other character and every byte that is not valid UTF-8 passes unchanged.

#include <array>
#include <string>
#include <string_view>

namespace win {

std::string CharLowerA(std::string_view utf8);
std::string CharUpperA(std::string_view utf8);
void CharLowerInPlace(std::string& utf8);
void CharUpperInPlace(std::string& utf8);
// 0 when the texts are equal ignoring letter case (Cyrillic included), else their order as strcmp gives it
// on the lower-cased texts.
int CompareNoCase(std::string_view left, std::string_view right);

char32_t CharLowerCodePoint(char32_t codePoint);
char32_t CharUpperCodePoint(char32_t codePoint);

// True for the Latin and Cyrillic letters of Windows-1251 (and digits for IsCharAlphaNumeric).
bool IsCharAlpha(char32_t codePoint);
bool IsCharAlphaNumeric(char32_t codePoint);
bool IsCharUpper(char32_t codePoint);
bool IsCharLower(char32_t codePoint);

// The same rules on raw Windows-1251 bytes.
char CharLowerAnsiByte(unsigned char byte);
// Every byte lower-cased, by its value: for a loop that lowers many bytes without a call for each.
const std::array<char, 256>& CharLowerAnsiBytes();
char CharUpperAnsiByte(unsigned char byte);
bool IsCharAlphaAnsiByte(unsigned char byte);
bool IsCharAlphaNumericAnsiByte(unsigned char byte);
void CharLowerAnsiInPlace(std::string& ansi);
void CharUpperAnsiInPlace(std::string& ansi);

} // namespace win
