#pragma once
// The per-user settings of an application under its registry key ("Software\\<key>" in the user's hive), by
// section and entry, as the window framework kept them. Integers are DWORD values, texts strings, binary
// blobs the saved window layouts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class ApplicationProfile {
public:
    explicit ApplicationProfile(std::string registryKey) : key_("Software\\" + std::move(registryKey)) {}

    int GetProfileInt(std::string_view section, std::string_view entry, int defaultValue) const;
    void WriteProfileInt(std::string_view section, std::string_view entry, int value);
    std::string GetProfileString(std::string_view section, std::string_view entry, std::string_view defaultValue) const;
    void WriteProfileString(std::string_view section, std::string_view entry, std::string_view value);
    std::optional<std::vector<std::uint8_t>> GetProfileBinary(std::string_view section, std::string_view entry) const;
    void WriteProfileBinary(std::string_view section, std::string_view entry, const std::vector<std::uint8_t>& value);
    // Removes the entry; nothing when it does not exist.
    void DeleteProfileEntry(std::string_view section, std::string_view entry);

    const std::string& GetKeyPath() const { return key_; }

private:
    std::string SectionPath(std::string_view section) const;

    std::string key_;
};

} // namespace ui
