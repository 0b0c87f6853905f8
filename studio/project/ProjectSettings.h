#pragma once
// The values chosen for a new project in the project property sheet, applied by New.

#include <cstdint>
#include <string>

namespace studio {

struct ProjectSettings {
    std::string path;
    std::uint16_t targetRts = 0;
    std::uint16_t targetOs = 0;
    std::uint32_t targetVersion = 0;
    std::int32_t variableControl = 0;
    std::string dbPath;
    std::string ip;
    std::int32_t port = 4000;
    std::int32_t handMode = 1;
    std::int32_t stepMode = 1;
    std::int32_t stepTime = 500;
    std::int32_t cycleTime = 1000;
    std::int32_t cycleCountMode = 0;
    std::int32_t cycleCount = 1000;
    std::string ipController;
    std::int32_t portController = 3490;
    std::int32_t debugRemote = 0;
    std::int32_t debugContrStop = 1;
    std::int32_t debugInitEnvOnRun = 0;
    std::int32_t debugAutoProgUpdate = 0;
    std::int32_t autoStart = 0;
};

} // namespace studio
