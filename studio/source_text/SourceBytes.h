#pragma once
// Byte classes of a program's source text in Windows-1251: every byte from 0xC0 up is a Cyrillic letter.

namespace studio {

inline bool IsBlank(char byte) {
    return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n';
}

inline bool IsNameByte(unsigned char byte) {
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
           byte >= 0xC0 || byte == '_';
}

} // namespace studio
