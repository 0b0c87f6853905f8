#pragma once
// A scheme of format version 7 in memory, read from a version-7 file or converted from version 6. Version 7 gave
// comments the fields that place them in a block (0 for those of version 6: in no block) and expressions their
// pattern code (0 for those of version 6). Nothing is ever written.

#include "studio/fbd_storage/OldSchemeOpener.h"

#include <cstdint>
#include <string>

namespace studio {

class CSchemeOpener_v6;

class CSchemeOpener_v7 : public OldSchemeOpener<7> {
public:
    // Reads the whole file and closes it; FileNotFound, FileFormatError, FileVersionError or SchemeTableError.
    explicit CSchemeOpener_v7(const std::string& fileName);
    // The version-6 records, each comment and expression grown to its current record.
    explicit CSchemeOpener_v7(const CSchemeOpener_v6& previous);
};

} // namespace studio
