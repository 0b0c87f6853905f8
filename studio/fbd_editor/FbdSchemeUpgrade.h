#pragma once
// The conversion of a scheme file of an older format version to the current one, in its place.

#include "studio/fbd_model/catalogue/CFbdTypeConverter.h"

#include <cstdint>
#include <functional>
#include <string>

namespace studio {

// Reads the file at the path as a scheme of the version, converts it step by step to the current version and
// writes it in the place of the old file, keeping a copy of the old file under the path with ".old" appended
// when asked to; the unit kind (2 program, 4 procedure, 8 function, 9 algoblock) is what a file of version 3 does
// not tell. Throws what the readers throw; the user's breaking off the conversion is a ProjectConversionBreak.
void UpgradeSchemeFile(const std::string& path, std::int32_t version, std::int32_t unitKind, bool backup,
                       const CFbdTypeConverter& converter);

// The document converts through this, so that a caller may put another conversion in its place.
using SchemeUpgrade = std::function<void(const std::string& path, std::int32_t version, std::int32_t unitKind,
                                         bool backup, const CFbdTypeConverter& converter)>;

} // namespace studio
