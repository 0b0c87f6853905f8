#pragma once
// The Windows private-profile functions over INI files: bracketed section headers and
// "key=value" lines in Windows-1251 with CR LF line ends. Arguments and results are UTF-8;
// sections and keys match ignoring case (lstrcmpiA). Reads never fail: a missing or unreadable
// file, section or key gives the default. Writes replace the file atomically and keep every
// line they do not change; a failed write returns false and leaves errno telling why.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace win {

class PrivateProfileDocument;

// With a section and a key: the value without its outer blanks and one pair of enclosing quotes
// ("..." or '...'), or the default without its trailing blanks when there is none. Without a
// key: the key names of the section; without a section: the section names; each name ends with
// '\0'. The result is cut to fit a buffer of bufferSize characters with its terminator, as
// Windows cuts it: a value keeps bufferSize - 1 characters, a list that does not fit keeps
// bufferSize - 2. Returns the number of characters (code-page characters, not UTF-8 bytes) in
// out, which holds them without the final terminator.
std::size_t GetPrivateProfileString(std::optional<std::string_view> section, std::optional<std::string_view> key,
                                    std::string_view defaultValue, std::string& out, std::size_t bufferSize,
                                    const std::string& path);
// The same lookup in a document read beforehand, for a reader that asks many keys of one file: each call above
// reads the whole file again.
std::size_t GetPrivateProfileString(const PrivateProfileDocument& document, std::optional<std::string_view> section,
                                    std::optional<std::string_view> key, std::string_view defaultValue,
                                    std::string& out, std::size_t bufferSize);
// The document of a file as the reads see it: empty when the file is missing or cannot be read.
PrivateProfileDocument ReadPrivateProfileDocument(const std::string& path);
// The same with no limit on the length.
std::string GetPrivateProfileString(std::optional<std::string_view> section, std::optional<std::string_view> key,
                                    std::string_view defaultValue, const std::string& path);

// The leading decimal number of the value, with an optional sign (0 when it has no digits);
// the default when the key is missing or its value empty.
int GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue, const std::string& path);

// Sets a key: an existing one keeps its place and its spelling; a new one follows the last
// entry of its section; a new section goes to the end of the file, which is created when
// missing. No value deletes the key; no key deletes the section with all its lines.
bool WritePrivateProfileString(std::optional<std::string_view> section, std::optional<std::string_view> key,
                               std::optional<std::string_view> value, const std::string& path);

// The entries of a section as "key=value" strings, each ending with '\0', cut as the lists of
// GetPrivateProfileString are.
std::size_t GetPrivateProfileSection(std::string_view section, std::string& out, std::size_t bufferSize,
                                     const std::string& path);
std::string GetPrivateProfileSection(std::string_view section, const std::string& path);

// Replaces the lines of a section with the given "key=value\0key2=value2\0\0" entries; an empty
// list leaves the section with no entries. The blank lines that end the section stay.
bool WritePrivateProfileSection(std::string_view section, std::string_view entries, const std::string& path);

// Binary data as upper-case hexadecimal digits followed by a checksum byte, the low byte of the
// sum of the data. Reading fails, leaving the buffer untouched, unless the length and the
// checksum match. Writing a null buffer deletes the key.
bool GetPrivateProfileStruct(std::string_view section, std::string_view key, void* buffer, std::size_t size,
                             const std::string& path);
bool GetPrivateProfileStruct(const PrivateProfileDocument& document, std::string_view section, std::string_view key,
                             void* buffer, std::size_t size);
bool WritePrivateProfileStruct(std::string_view section, std::string_view key, const void* buffer, std::size_t size,
                               const std::string& path);

} // namespace win
