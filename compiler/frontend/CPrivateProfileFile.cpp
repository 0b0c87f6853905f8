/*
 * Answers lookups by section and key from a profile document held in memory. Open reads the
 * document, and the getters work on that copy until Close replaces it with an empty one. Numbers
 * are fetched as text through GetString and then converted.
 */
#include "compiler/frontend/CPrivateProfileFile.h"

#include "common/CPrivateProfileFile.h"
#include "platform/win/PrivateProfile.h"

namespace frontend {

namespace {

// The size passed to GetString for the text of a number.
constexpr std::size_t NumberBufferSize = 260;

} // namespace

bool CPrivateProfileFile::Open(const std::string& path, int mode) {
    // Read once here, so later changes to the file are not seen until the next Open.
    document_ = win::ReadPrivateProfileDocument(path);
    mode_ = mode;
    return true;
}

bool CPrivateProfileFile::Close() {
    document_ = win::PrivateProfileDocument();
    return true;
}

std::size_t CPrivateProfileFile::GetString(std::string_view section, std::string_view key, std::string& out,
                                           std::size_t size, std::string_view defaultValue) const {
    return win::GetPrivateProfileString(document_, section, key, defaultValue, out, size);
}

std::string CPrivateProfileFile::NumberText(std::string_view section, std::string_view key,
                                            std::string_view defaultValue) const {
    std::string text;
    GetString(section, key, text, NumberBufferSize, defaultValue);
    return text;
}

int32_t CPrivateProfileFile::GetInt(std::string_view section, std::string_view key, int32_t defaultValue) const {
    // The default takes the same path as a stored value: 5 becomes "5" and is converted back when
    // the key is missing.
    return common::ProfileTextToLong(NumberText(section, key, std::to_string(defaultValue)));
}

double CPrivateProfileFile::GetDouble(std::string_view section, std::string_view key, double defaultValue) const {
    // A marker no number starts with tells a missing key from a present one.
    const std::string text = NumberText(section, key, "\x01");
    // Returns the default itself, so it loses no digits in a trip through text.
    return text == "\x01" ? defaultValue : common::ProfileTextToDouble(text);
}

int32_t CPrivateProfileFile::CountEntries(std::string_view section, std::initializer_list<std::string_view> prefixes,
                                          int32_t count) const {
    return common::CountedEntries(document_, section, prefixes, count);
}

} // namespace frontend
