#pragma once
// A scheme file of format version 8 in memory: read from such a file.
// Its records all have their current layouts and its content is what the current format stores, under another
// version number; the scheme builder writes it out as a current file. It never writes a file itself.

#include "studio/fbd_storage/CFbdSchemeBuilder.h"
#include "studio/fbd_storage/FbdSchemeContent.h"

#include <cstdint>
#include <string>

namespace studio {

class CSchemeOpener_V8 {
public:
    using Error = CFbdSchemeBuilder::Error;
    using FileNotFound = CFbdSchemeBuilder::FileNotFound;
    using FileFormatError = CFbdSchemeBuilder::FileFormatError;
    using FileVersionError = CFbdSchemeBuilder::FileVersionError;
    using TableError = FbdSchemeContent::TableError;

    static constexpr int32_t Version = 8;

    // Reads the whole file; the expression style of its properties is a new file's. FileNotFound, FileFormatError,
    // FileVersionError or TableError.
    explicit CSchemeOpener_V8(const std::string& fileName);

    const FbdSchemeContent& Content() const { return content_; }

private:
    FbdSchemeContent content_;
};

} // namespace studio
