#pragma once
// The translator's reader of private-profile (INI) files: the shared profile file under the names the
// translator reads it with.

#include "common/CPrivateProfileFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace frontend {

class CPrivateProfileFile : public ::CPrivateProfileFile {
public:
    std::size_t GetString(std::string_view section, std::string_view key, std::string& out, std::size_t size,
                          std::string_view defaultValue) const {
        return ReadString(section, key, out, size, defaultValue);
    }
    int32_t GetInt(std::string_view section, std::string_view key, int32_t defaultValue) const {
        return ReadInt(section, key, defaultValue);
    }
    double GetDouble(std::string_view section, std::string_view key, double defaultValue) const {
        return ReadDouble(section, key, defaultValue);
    }
};

} // namespace frontend
