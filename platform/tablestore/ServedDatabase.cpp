#include "platform/tablestore/ServedDatabase.h"

#include "platform/dde/DdeConnection.h"
#include "platform/dde/DdeSocketPath.h"
#include "platform/win/Registry.h"

#include <filesystem>
#include <system_error>

namespace tablestore {

namespace {

// A server that runs listens at its site; the socket of one that died refuses the connection.
bool ServerAnswers(const std::string& name) {
    try {
        return dde::DdeConnection::Connect(dde::DdeSocketPath(name)).has_value();
    } catch (const std::system_error&) {
        return false;
    }
}

} // namespace

std::string ServedDatabasePath(const std::string& name) {
    return win::VelmorHome() + "/tablestore/" + name + ".tsdb";
}

std::string FindServedDatabase(const std::string& name) {
    std::string path = ServedDatabasePath(name);
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && ServerAnswers(name) ? path : std::string();
}

} // namespace tablestore
