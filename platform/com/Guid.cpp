/*
 * Writes a GUID in its registry form and hashes one for unordered containers.
 */
#include "platform/com/Guid.h"

#include <cstdio>

namespace com {

std::string GuidToString(const GUID& guid) {
    // 32 digits, 4 dashes, 2 braces and the terminator.
    char text[39];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", guid.Data1, guid.Data2,
                  guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5],
                  guid.Data4[6], guid.Data4[7]);
    return text;
}

} // namespace com

size_t std::hash<GUID>::operator()(const GUID& guid) const noexcept {
    // The three fields take bits 0-31, 32-47 and 48-63, so none overlap before the bytes of Data4
    // are mixed in.
    uint64_t value = guid.Data1 ^ (uint64_t{guid.Data2} << 32) ^ (uint64_t{guid.Data3} << 48);
    for (const uint8_t byte : guid.Data4)
        value = value * 1099511628211u ^ byte;
    return static_cast<size_t>(value);
}
