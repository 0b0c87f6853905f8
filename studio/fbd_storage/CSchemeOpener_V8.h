#pragma once
// A scheme of format version 8 in memory, read from a version-8 file or converted from version 7. Every record of
// version 8 has its current layout, and the scheme builder writes them into a current file under the same ids.
// Nothing is ever written here.

#include "studio/fbd_storage/OldSchemeOpener.h"

#include <cstdint>
#include <string>

namespace studio {

class CSchemeOpener_v7;

class CSchemeOpener_V8 : public OldSchemeOpener<8> {
public:
    // Reads the whole file and closes it; FileNotFound, FileFormatError, FileVersionError or SchemeTableError.
    explicit CSchemeOpener_V8(const std::string& fileName);
    // The version-7 records as they are.
    explicit CSchemeOpener_V8(const CSchemeOpener_v7& previous);
};

} // namespace studio
