#pragma once
// A scheme of format version 3, the oldest still accepted, read whole from its file into memory. Such a file is
// never edited: the conversion to version 4 takes its records from here. Nothing is ever written.

#include "studio/fbd_storage/OldSchemeOpener.h"

#include <cstdint>
#include <string>

namespace studio {

class CSchemeOpener_v3 : public OldSchemeOpener<3> {
public:
    // Reads the whole file and closes it; FileNotFound, FileFormatError, FileVersionError or SchemeTableError.
    explicit CSchemeOpener_v3(std::string fileName);

    // As the constructor received it: the conversion shows it as where a constant occurs.
    const std::string& FileName() const { return fileName_; }

private:
    std::string fileName_;
};

} // namespace studio
