#pragma once
// A scheme of format version 5 in memory, read from a version-5 file or converted from version 4. Version 5
// gave the message element its type, dictionary, event and parameters; the next version's converter takes the
// records from here. Nothing is ever written.

#include "studio/fbd_storage/OldSchemeOpener.h"

#include <cstdint>
#include <string>

namespace studio {

class CSchemeOpener_v4;

class CSchemeOpener_v5 : public OldSchemeOpener<5> {
public:
    // Reads the whole file and closes it; FileNotFound, FileFormatError, FileVersionError or SchemeTableError.
    explicit CSchemeOpener_v5(const std::string& fileName);
    // The version-4 records with each message grown to the version-5 record: a text message without dictionary,
    // event or parameters.
    explicit CSchemeOpener_v5(const CSchemeOpener_v4& previous);
};

} // namespace studio
