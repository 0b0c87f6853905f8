#pragma once
// The IDE compares platform versions with the translator's own table, so both always agree on which target
// runs which version.

#include "common/TargetVersionTable.h"

namespace studio {

using PlatformVersionTable = common::TargetVersionTable;

inline const PlatformVersionTable& GetPlatformVersionTable() {
    return common::TargetVersionTable::Instance();
}

} // namespace studio
