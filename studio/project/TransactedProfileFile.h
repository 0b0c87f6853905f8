#pragma once
// The project manager's INI files (project file, profile): reads go through the shared profile file, so the
// values are cut, trimmed and unquoted as the private-profile functions do it. Writes gather in an in-memory
// copy of the file that Commit puts in place at once: a save that fails half-way leaves the old file as it
// was, where writing key by key would leave a file with part of the project.

#include "common/CPrivateProfileFile.h"
#include "platform/win/PrivateProfileDocument.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace studio {

class TransactedProfileFile {
public:
    // Keeps the path; touches no file.
    void Open(const std::string& path) { file_.Open(path, 0); }
    const std::string& GetPath() const { return file_.GetPath(); }

    // The value cut to size - 1 characters; the default when the key is missing.
    std::string GetString(std::string_view section, std::string_view key, std::size_t size,
                          std::string_view defaultValue = {}) const;
    // The value read as text (default: the default's decimal text) and converted as the C library's atol does.
    std::int32_t GetInt(std::string_view section, std::string_view key, std::int32_t defaultValue) const;
    // A count of numbered entries read from the file, cut to the entries the section holds.
    std::int32_t CountEntries(std::string_view section, std::initializer_list<std::string_view> prefixes,
                              std::int32_t count) const {
        return file_.CountEntries(section, prefixes, count);
    }

    // The pending content starts as the file on disk (or empty with startEmpty, as after deleting the file).
    // False when the file exists but cannot be read.
    bool BeginWrite(bool startEmpty);
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInt(std::string_view section, std::string_view key, std::int32_t value);
    void ClearSection(std::string_view section);
    bool HasSection(std::string_view section) const;
    win::PrivateProfileDocument& Pending() { return pending_; }
    // Replaces the file with the pending content in one step; false (the file untouched) on failure.
    bool Commit();

private:
    common::CPrivateProfileFile file_;
    win::PrivateProfileDocument pending_;
};

} // namespace studio
