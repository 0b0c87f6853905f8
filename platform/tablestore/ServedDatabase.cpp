#include "platform/tablestore/ServedDatabase.h"

#include "platform/win/Registry.h"

#include <filesystem>

namespace tablestore {

std::string ServedDatabasePath(const std::string& name) {
    return win::VelmorHome() + "/tablestore/" + name + ".tsdb";
}

std::string FindServedDatabase(const std::string& name) {
    std::string path = ServedDatabasePath(name);
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) ? path : std::string();
}

} // namespace tablestore
