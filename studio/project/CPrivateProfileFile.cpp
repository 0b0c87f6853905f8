/*
 * Reads and writes INI values by two separate routes. Reads go to the file at the path each time,
 * while writes gather in a pending document and reach the disk only on Commit. Call BeginWrite
 * first, then the writes, then Commit; until then reads do not see the new values.
 */
#include "studio/project/CPrivateProfileFile.h"

#include "platform/win/AnsiCompare.h"
#include "platform/win/PrivateProfile.h"

#include <limits>

std::string CPrivateProfileFile::GetString(std::string_view section, std::string_view key, std::size_t size,
                                           std::string_view defaultValue) const {
    std::string out;
    win::GetPrivateProfileString(section, key, defaultValue, out, size, path_);
    return out;
}

std::int32_t CPrivateProfileFile::GetInt(std::string_view section, std::string_view key,
                                         std::int32_t defaultValue) const {
    // The default travels as text and is parsed back, so a missing key yields it unchanged, while
    // a value that is not a number yields 0.
    return TextToLong(GetString(section, key, 260, std::to_string(defaultValue)));
}

bool CPrivateProfileFile::BeginWrite(bool startEmpty) {
    if (startEmpty) {
        pending_ = win::PrivateProfileDocument();
        return true;
    }
    auto loaded = win::PrivateProfileDocument::Load(path_);
    // A failed load leaves the pending document as it was.
    if (!loaded) {
        return false;
    }
    pending_ = std::move(*loaded);
    return true;
}

void CPrivateProfileFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    pending_.SetValue(section, key, value);
}

void CPrivateProfileFile::WriteInt(std::string_view section, std::string_view key, std::int32_t value) {
    pending_.SetValue(section, key, std::to_string(value));
}

void CPrivateProfileFile::ClearSection(std::string_view section) {
    pending_.ReplaceEntries(section, {});
}

bool CPrivateProfileFile::HasSection(std::string_view section) const {
    for (std::string_view name : pending_.SectionNames()) {
        // Section names match regardless of case, so "Main" finds "MAIN".
        if (win::lstrcmpiA(name, section) == 0) {
            return true;
        }
    }
    return false;
}

bool CPrivateProfileFile::Commit() {
    return pending_.Save(path_);
}

// Parses leading whitespace, one sign and then digits up to the first other character: " -12ab"
// gives -12, and "ab" or a lone sign gives 0.
std::int32_t TextToLong(std::string_view text) {
    std::size_t at = text.find_first_not_of(" \t\r\n\v\f");
    if (at == std::string_view::npos) {
        return 0;
    }
    bool negative = false;
    if (text[at] == '+' || text[at] == '-') {
        negative = text[at] == '-';
        ++at;
    }
    std::int64_t value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        value = value * 10 + (text[at] - '0');
        // Checking after each digit keeps the 64-bit value from overflowing. "3000000000" gives
        // 2147483647, and "-2147483648" also leaves here, with the exact minimum.
        if (value > std::numeric_limits<std::int32_t>::max()) {
            return negative ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<std::int32_t>::max();
        }
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}
