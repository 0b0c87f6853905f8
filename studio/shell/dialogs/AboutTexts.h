#pragma once
// What the about box shows: the versions the installer wrote into the user's settings of the IDE.

#include "platform/ui/ApplicationProfile.h"

#include <string>

namespace studio {

struct AboutTexts {
    std::string libraryVersion;
    std::string ideVersion;
};

inline constexpr const char* UnknownVersion = "Не известно";

// The IDE's version carries a note of whether the SCADA system is installed beside it.
AboutTexts ReadAboutTexts(const ui::ApplicationProfile& profile, bool standalone);

} // namespace studio
