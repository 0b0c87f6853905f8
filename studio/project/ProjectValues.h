#pragma once
// The settings of an open project that its project file stores, with the defaults of a closed project.

#include "interfaces/VLTargetCode.h"

#include <cstdint>
#include <map>
#include <string>

namespace studio {

// Orders the DB_COMMON captions as the Windows Cyrillic bytes compare.
struct Cp1251Less {
    bool operator()(const std::string& left, const std::string& right) const;
};

struct DbCommonEntry {
    std::string key;
    std::int32_t flag = 0;
};

struct ProjectValues {
    using DbCommonMap = std::map<std::string, DbCommonEntry, Cp1251Less>;

    VLTargetCode target{0, 0, 0};
    std::int32_t variableControl = 0;
    std::string dbPath;
    std::string ip;
    std::int32_t port = 0;
    std::string ipController;
    std::int32_t portController = 3490;
    std::int32_t showGrid = 0;
    std::int32_t attachToGrid = 0;
    std::int32_t verticalGridStep = 10;
    std::int32_t horisontalGridStep = 10;
    std::int32_t gridColor = 255;
    std::int32_t pageMarking = 0;
    std::int32_t autoStart = 0;
    std::int32_t debugRemote = 0;
    std::int32_t debugContrStop = 0;
    std::int32_t debugInitEnvOnRun = 0;
    std::int32_t debugAutoProgUpdate = 0;
    std::int32_t debugStopRunCursor = 0;
    std::int32_t contrAutoProgUpdate = 0;
    std::int32_t controllerDbUpdate = 0;
    std::int32_t contrRunEnvInit = 0;
    std::int32_t handMode = 1;
    std::int32_t stepMode = 1;
    std::int32_t cycleCountMode = 0;
    std::int32_t cycleCount = 1000;
    std::int32_t cycleTime = 1000;
    std::int32_t stepTime = 500;
    std::int32_t leftMargin = 100;
    std::int32_t topMargin = 100;
    std::int32_t rightMargin = 100;
    std::int32_t bottomMargin = 100;
    DbCommonMap dbCommon;

    // The five DB_COMMON entries, each with flag 0.
    static DbCommonMap DefaultDbCommon();
};

} // namespace studio
