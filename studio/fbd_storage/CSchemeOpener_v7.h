#pragma once
// A scheme file of format version 7 in memory: read from such a file, or converted from the content of version 6,
// whose comments gain the fields that place them in a block (none: 0) and whose expressions gain their pattern code.
// Its records have their current layouts. It never writes a file.

#include "studio/fbd_storage/CFbdSchemeBuilder.h"
#include "studio/fbd_storage/FbdSchemeContent.h"

#include <cstdint>
#include <string>

namespace studio {

class CSchemeOpener_v6;

class CSchemeOpener_v7 {
public:
    using Error = CFbdSchemeBuilder::Error;
    using FileNotFound = CFbdSchemeBuilder::FileNotFound;
    using FileFormatError = CFbdSchemeBuilder::FileFormatError;
    using FileVersionError = CFbdSchemeBuilder::FileVersionError;
    using TableError = FbdSchemeContent::TableError;

    static constexpr int32_t Version = 7;

    // Reads the whole file; the expression style of its properties is a new file's. FileNotFound, FileFormatError,
    // FileVersionError or TableError.
    explicit CSchemeOpener_v7(const std::string& fileName);
    explicit CSchemeOpener_v7(const CSchemeOpener_v6& previous);

    const FbdSchemeContent& Content() const { return content_; }

private:
    FbdSchemeContent content_;
};

} // namespace studio
