#pragma once
// The registry: a hierarchy of keys with typed values, one file per hive under $VELMOR_HOME.
// Key paths use backslashes as on Windows ("SOFTWARE\\TAMO\\INSTALL\\"; leading and trailing
// backslashes are ignored) and are matched ignoring case. Text is UTF-8. Every write goes to
// the hive file at once, atomically and under a lock shared by all processes.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace win {

enum class RegistryHive { LocalMachine, CurrentUser };

// The value types in use, numbered as on Windows.
enum class RegistryValueType : uint32_t { String = 1, Binary = 3, Dword = 4 };

class RegistryKey {
public:
    // A hive file that cannot be parsed, or that cannot be written; also a value written to a key
    // that another handle or process has deleted meanwhile.
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Opens an existing key; no value when the key does not exist. A missing hive reads as empty.
    static std::optional<RegistryKey> Open(RegistryHive hive, std::string_view path);
    // Opens a key, creating it and every missing key above it.
    static RegistryKey Create(RegistryHive hive, std::string_view path);
    // Deletes a key with everything below it; false when it did not exist.
    static bool DeleteTree(RegistryHive hive, std::string_view path);

    // Reads fail with no value when the value is missing or of another type.
    std::optional<std::string> QueryString(std::string_view name) const;
    std::optional<uint32_t> QueryDword(std::string_view name) const;
    std::optional<std::vector<uint8_t>> QueryBinary(std::string_view name) const;
    std::optional<RegistryValueType> QueryType(std::string_view name) const;

    // The empty name is the key's default value.
    void SetString(std::string_view name, std::string_view value);
    void SetDword(std::string_view name, uint32_t value);
    void SetBinary(std::string_view name, const std::vector<uint8_t>& value);
    bool DeleteValue(std::string_view name);

    // Names as stored (their original case), in the order they were created.
    std::vector<std::string> EnumerateSubkeys() const;
    std::vector<std::string> EnumerateValues() const;

    // Opens or creates a key below this one.
    std::optional<RegistryKey> OpenSubkey(std::string_view path) const;
    RegistryKey CreateSubkey(std::string_view path) const;

    RegistryHive Hive() const { return hive_; }
    const std::string& Path() const { return path_; }

private:
    RegistryKey(RegistryHive hive, std::string path) : hive_(hive), path_(std::move(path)) {}

    RegistryHive hive_;
    std::string path_; // normalised: no leading or trailing backslash
};

// $VELMOR_HOME, or ~/.local/share/velmor when it is not set; ends without a slash.
std::string VelmorHome();

} // namespace win
