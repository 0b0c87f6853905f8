/*
 * Asks a SCADA server for its version and turns the answer into an on/off mode with the log lines
 * that explain it. The result of QueryServerVersion goes to DecideAttributeMode, which works on
 * the plain value, so a missing version is an ordinary case there.
 */
#include "common/AttributeMode.h"

#include "common/PrintfText.h"
#include "common/ServerBDVersionControl.h"
#include "common/VLServerDB.h"

namespace common {

namespace {

constexpr std::uint32_t ScadaProduct = 1;

constexpr const char* Unsupported = "SCADA Tamoplex не поддерживает режим передачи атрибутов переменных на сервер";
constexpr const char* Off = "Режим передачи атрибутов переменных на сервер выключен";
constexpr const char* On = "Режим передачи атрибутов переменных на сервер включен";
constexpr const char* VersionLine = "Версия СКАДА Tamoplex:  %d.%d.%d.%d";

} // namespace

std::optional<ServerVersion> QueryServerVersion(VLServerDB& database) {
    ServerVersion version{};
    // A return of 0 means no version, and whatever the four parts then hold is dropped.
    if (database.GetServerVersion(version[0], version[1], version[2], version[3]) == 0) {
        return std::nullopt;
    }
    return version;
}

AttributeMode DecideAttributeMode(const std::optional<ServerVersion>& version, bool wanted) {
    if (!version) {
        return {false, {Unsupported, Off}};
    }
    const auto [major, minor, release, build] = *version;
    if (!ServerBDVersionControl().IsSupported(ScadaProduct, major, minor, release, build)) {
        return {false, {Unsupported, Off, PrintfText(VersionLine, major, minor, release, build)}};
    }
    return {wanted, {wanted ? On : Off}};
}

} // namespace common
