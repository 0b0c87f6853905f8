#pragma once
// Access to an INI-style file (project file, project profile, pane layouts) through the private-profile
// functions; a missing file reads as missing keys. The file is parsed on the first read after Open and read from
// memory after that: a project file is read key by key, and reading the file again for each key made opening a
// large project take minutes. What this process writes to the file (through this object, another one or the
// profile functions) is seen by the next read, which then finds the file changed on disk (its identity, size or
// times); a change made by another program is seen after the next Open.
// Numbers are written and read with a decimal point whatever the process's locale.

#include "platform/win/PrivateProfileDocument.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace common {

class CPrivateProfileFile {
public:
    virtual ~CPrivateProfileFile() = default;

    // Keeps the path and the mode (which nothing interprets) and clears the last error; touches no file.
    bool Open(const std::string& path, int mode);
    // Forgets the path, the file read and the last error.
    bool Close();

    // The value cut to size - 1 characters, or the default when the section or key is missing. Returns the
    // number of characters delivered: 0 for a missing key with an empty default and for an empty value alike.
    std::size_t ReadString(std::string_view section, std::string_view key, std::string& out, std::size_t size,
                           std::string_view defaultValue) const;
    // The leading decimal number of the value (blanks and a sign allowed, 0 without digits), saturated to the
    // 32-bit range; the default when the key is missing.
    std::int32_t ReadInt(std::string_view section, std::string_view key, std::int32_t defaultValue) const;
    // The leading real number of the value; the default, exactly as given, when the key is missing.
    double ReadDouble(std::string_view section, std::string_view key, double defaultValue) const;
    float ReadFloat(std::string_view section, std::string_view key, float defaultValue) const;
    // A count of the section's numbered entries, read from the file, as far as the section bears it out (see
    // CountedEntries).
    std::int32_t CountEntries(std::string_view section, std::initializer_list<std::string_view> prefixes,
                              std::int32_t count) const;
    // The file began with the UTF-8 byte-order mark: its reads are not to be trusted, as they take the text for
    // Windows-1251.
    bool StoredInUtf8() const;
    // Bytes kept in the checksummed hexadecimal form; false, the buffer untouched, when the key is missing or
    // its text is not size bytes with a right checksum.
    bool ReadStruct(std::string_view section, std::string_view key, void* buffer, std::size_t size) const;

    // Each write creates the file, the section and the key as needed; false when the file cannot be written.
    bool WriteString(std::string_view section, std::string_view key, std::string_view text);
    bool WriteInt(std::string_view section, std::string_view key, std::int32_t value);
    bool WriteStruct(std::string_view section, std::string_view key, const void* buffer, std::size_t size);
    // Leaves the section in place with no entries.
    bool ClearSection(std::string_view section);

    const std::string& GetPath() const { return path_; }
    int GetMode() const { return mode_; }
    // The system's error number of the last read or write; 0 when it succeeded.
    int GetLastError() const { return lastError_; }

private:
    struct Snapshot;

    // The file as read, read again when this process saved a profile file since and this one changed on disk.
    const win::PrivateProfileDocument& Document() const;
    // The value as a number is read from: cut as a 260-character buffer cuts it; empty for a missing key.
    std::string NumberText(std::string_view section, std::string_view key, bool& found) const;
    // Records the result of a write, which leaves the file read before behind.
    bool Keep(bool succeeded);

    std::string path_;
    int mode_ = 0;
    mutable int lastError_ = 0;
    // Copies share it: it is never changed, only replaced.
    mutable std::shared_ptr<const Snapshot> snapshot_;
    // The process's count of saves when the snapshot was last found current.
    mutable std::uint64_t checkedAtSave_ = 0;
};

// A count of numbered entries (keys such as "var7_name", a prefix then the entry's number) cut to the number of the
// last entry that has a key in the section, counting only numbers up to the number of keys the section has. A
// file's count is not to be trusted: a reader that took 2,000,000,000 for it would loop for hours over entries
// that are not there. A sound file's count stands, as each of its entries has a key of its own.
std::int32_t CountedEntries(const win::PrivateProfileDocument& document, std::string_view section,
                            std::initializer_list<std::string_view> prefixes, std::int32_t count);

// The C library's conversions as a 32-bit Windows program sees them: atol (leading blanks, a sign, the digits
// up to the first other character, saturated to 32 bits) and atof with a decimal point in any locale.
std::int32_t ProfileTextToLong(std::string_view text);
double ProfileTextToDouble(std::string_view text);

} // namespace common
