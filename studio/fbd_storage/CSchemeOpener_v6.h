#pragma once
// A scheme of format version 6 in memory, read from a version-6 file or converted from version 5. Version 6 added
// the expressions and their style in the properties; its comments still lack the fields that place them in a
// block, and its expressions their pattern code. Nothing is ever written.

#include "studio/fbd_storage/OldSchemeOpener.h"

#include <cstdint>
#include <string>

namespace studio {

class CSchemeOpener_v5;

class CSchemeOpener_v6 : public OldSchemeOpener<6> {
public:
    // Reads the whole file and closes it; FileNotFound, FileFormatError, FileVersionError or SchemeTableError.
    explicit CSchemeOpener_v6(const std::string& fileName);
    // The version-5 records with the expression style of a new file, no expressions, and every constant of the
    // pattern 1.
    explicit CSchemeOpener_v6(const CSchemeOpener_v5& previous);
};

} // namespace studio
