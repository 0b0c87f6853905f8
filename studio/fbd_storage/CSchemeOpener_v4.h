#pragma once
// A scheme of format version 4 in memory, read from a version-4 file or converted from version 3. The conversion
// gives the scheme its unit's type, the break style, variable patterns, procedure names instead of file names, a
// dictionary of the constants its elements use, and valid identifiers for every constant, asking the user for
// each name it cannot take as it is. Nothing is ever written.

#include "studio/fbd_storage/OldSchemeOpener.h"

#include <cstdint>
#include <string>

namespace studio {

class CSchemeOpener_v3;

class CSchemeOpener_v4 : public OldSchemeOpener<4> {
public:
    using ProjectConversionBreak = studio::ProjectConversionBreak;

    // Set by "Заменить все": invalid constant names are then replaced without asking. The driver of a conversion
    // run clears it first, so that the choice holds for every scheme of one run.
    static inline bool ReplaceAllConstantNames = false;

    // Reads the whole file and closes it; FileNotFound, FileFormatError, FileVersionError or SchemeTableError.
    explicit CSchemeOpener_v4(const std::string& fileName);
    // The unit kind of the scheme's entry in the project (2 program, 4 procedure, 8 function, 9 algoblock) gives
    // the scheme type; procedure files are looked for in the project folder. ProjectConversionBreak when the user
    // cancels the renaming of a constant.
    CSchemeOpener_v4(const CSchemeOpener_v3& previous, int32_t unitKind, const std::string& projectFolder);
};

} // namespace studio
