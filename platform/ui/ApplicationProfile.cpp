/*
 * Reads and writes single values under the current user's registry hive, opening the section's key
 * anew in each call, so that the object keeps only a path between calls. Reads and the delete open
 * an existing key and take a missing one as a missing value, while writes create the key. The
 * paths come from SectionPath, which keeps the reads and writes of a section on the same key.
 */
#include "platform/ui/ApplicationProfile.h"

#include "platform/win/Registry.h"

namespace ui {

// The section becomes a subkey: key_ "Software\Demo" with section "View" gives
// "Software\Demo\View".
std::string ApplicationProfile::SectionPath(std::string_view section) const {
    return key_ + "\\" + std::string(section);
}

int ApplicationProfile::GetProfileInt(std::string_view section, std::string_view entry, int defaultValue) const {
    const auto key = win::RegistryKey::Open(win::RegistryHive::CurrentUser, SectionPath(section));
    const auto value = key ? key->QueryDword(entry) : std::nullopt;
    // The test is on the optional and not on its number, so a stored 0 is returned as 0 and not
    // replaced by the default.
    return value ? static_cast<int>(*value) : defaultValue;
}

void ApplicationProfile::WriteProfileInt(std::string_view section, std::string_view entry, int value) {
    // Negative numbers survive the round trip: -1 is stored as 0xFFFFFFFF, and the cast in
    // GetProfileInt turns it back into -1.
    win::RegistryKey::Create(win::RegistryHive::CurrentUser, SectionPath(section))
        .SetDword(entry, static_cast<std::uint32_t>(value));
}

std::string ApplicationProfile::GetProfileString(std::string_view section, std::string_view entry,
                                                 std::string_view defaultValue) const {
    const auto key = win::RegistryKey::Open(win::RegistryHive::CurrentUser, SectionPath(section));
    const auto value = key ? key->QueryString(entry) : std::nullopt;
    return value ? *value : std::string(defaultValue);
}

void ApplicationProfile::WriteProfileString(std::string_view section, std::string_view entry, std::string_view value) {
    win::RegistryKey::Create(win::RegistryHive::CurrentUser, SectionPath(section)).SetString(entry, value);
}

std::optional<std::vector<std::uint8_t>> ApplicationProfile::GetProfileBinary(std::string_view section,
                                                                              std::string_view entry) const {
    const auto key = win::RegistryKey::Open(win::RegistryHive::CurrentUser, SectionPath(section));
    return key ? key->QueryBinary(entry) : std::nullopt;
}

void ApplicationProfile::WriteProfileBinary(std::string_view section, std::string_view entry,
                                            const std::vector<std::uint8_t>& value) {
    win::RegistryKey::Create(win::RegistryHive::CurrentUser, SectionPath(section)).SetBinary(entry, value);
}

void ApplicationProfile::DeleteProfileEntry(std::string_view section, std::string_view entry) {
    // Opened rather than created, so that deleting from an absent section does not leave an empty
    // key behind.
    if (auto key = win::RegistryKey::Open(win::RegistryHive::CurrentUser, SectionPath(section))) {
        key->DeleteValue(entry);
    }
}

} // namespace ui
