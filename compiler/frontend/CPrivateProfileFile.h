#pragma once
// The translator's reader of private-profile (INI) files. The file is read once when it is opened, and every read
// looks it up as the private-profile functions would: a project file lists every source file and every dictionary
// entry, and reading it again for each key made the read quadratic in the size of the project. A missing file
// shows itself as missing keys. Numbers are converted as the shared profile file converts them.

#include "platform/win/PrivateProfileDocument.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace frontend {

class CPrivateProfileFile {
public:
    virtual ~CPrivateProfileFile() = default;

    // Reads the file and keeps the mode (which nothing uses).
    bool Open(const std::string& path, int mode);
    bool Close();

    // The value, cut to size - 1 characters, or the default when the key is missing. Returns the number of
    // characters delivered: 0 for a missing key with an empty default and for an empty value alike.
    std::size_t GetString(std::string_view section, std::string_view key, std::string& out, std::size_t size,
                          std::string_view defaultValue) const;
    // The leading decimal number of the value (blanks and a sign allowed, 0 without digits), saturated to the
    // 32-bit range; the default when the key is missing.
    int32_t GetInt(std::string_view section, std::string_view key, int32_t defaultValue) const;
    // The leading real number of the value, with a decimal point; the default when the key is missing.
    double GetDouble(std::string_view section, std::string_view key, double defaultValue) const;
    // The file is stored in UTF-8 with a byte-order mark, not in Windows-1251: its reads are not to be trusted.
    bool StoredInUtf8() const { return document_.StoredInUtf8(); }
    // A count of numbered entries read from the file, cut to the entries the section holds.
    int32_t CountEntries(std::string_view section, std::initializer_list<std::string_view> prefixes,
                         int32_t count) const;

private:
    // What a number is read from: the value as text, cut as a 260-character buffer cuts it.
    std::string NumberText(std::string_view section, std::string_view key, std::string_view defaultValue) const;

    win::PrivateProfileDocument document_;
    int mode_ = 0;
};

} // namespace frontend
