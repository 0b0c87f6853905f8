#pragma once
// The registry held in memory: a tree of keys, each with its values, both kept in creation order.
// Names keep the case they were created with and are looked up ignoring case.

#include "platform/win/Registry.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace win {

struct RegistryValue {
    using Data = std::variant<std::string, uint32_t, std::vector<uint8_t>>;

    std::string name;
    Data data;

    RegistryValueType Type() const;
};

struct RegistryNode {
    std::string name;
    std::vector<RegistryValue> values;
    std::vector<RegistryNode> subkeys;

    const RegistryNode* FindSubkey(std::string_view subkeyName) const;
    RegistryNode* FindSubkey(std::string_view subkeyName);
    // Appends a new subkey, or answers the one that exists.
    RegistryNode& ProvideSubkey(std::string_view subkeyName);
    bool RemoveSubkey(std::string_view subkeyName);

    // The key at the end of a path of subkey names; null when a key on the way is missing.
    const RegistryNode* Find(const std::vector<std::string>& path) const;
    RegistryNode* Find(const std::vector<std::string>& path);

    const RegistryValue* FindValue(std::string_view valueName) const;
    // Replaces the data of a value in place (keeping its name and position) or appends a new one;
    // false when the value already held exactly this data.
    bool SetValue(std::string_view valueName, RegistryValue::Data data);
    bool RemoveValue(std::string_view valueName);
};

// The subkey names of a key path; empty names (leading, trailing or doubled backslashes) are dropped.
std::vector<std::string> SplitKeyPath(std::string_view path);
std::string JoinKeyPath(const std::vector<std::string>& names);

} // namespace win
