#pragma once
// The folder of the shared data files, ending with '/'. With an installed SCADA system older than version
// 4.1 (value "Version" of the install key) the data files live beside the executable; with a newer or
// unknown installation, and without one, in "SPC TAMO/Tamoplex/" below $VELMOR_HOME.
//
// Construction leaves the module's folder in the path; the caller calls Refresh once and reads GetPath.

#include "common/ExecutePath.h"

#include <string_view>

namespace common {

class ProgramDataPath : public ExecutePath {
public:
    explicit ProgramDataPath(void* module = nullptr) : ExecutePath(module) {}

    // Never throws; an empty path means that no folder could be determined.
    bool Refresh() override;

    // The installed version as the install key states it: the number at the start of the text, read with a
    // point as the decimal separator whatever the locale, in single precision; 0 when there is none.
    static float ParseVersion(std::string_view text);
};

} // namespace common
