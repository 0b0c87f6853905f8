#pragma once
// What the about box shows: the version of this build of the IDE and the one the function library core reports.

#include <optional>
#include <string>

namespace studio {

struct AboutTexts {
    std::string libraryVersion;
    std::string ideVersion;
};

inline constexpr const char* UnknownVersion = "Не известно";

// The IDE's version carries a note of whether the SCADA system is installed beside it; the library's is
// "Не известно" without a version of the library core.
AboutTexts MakeAboutTexts(const std::optional<std::string>& libraryCoreVersion, bool standalone);

// The version the module of the registered library core reports; none when it is not registered or reports none.
std::optional<std::string> LibraryCoreVersion();

} // namespace studio
