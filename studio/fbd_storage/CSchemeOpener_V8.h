#pragma once
// A scheme file of format version 8 in memory: read from such a file, or converted from the content of version 7.
// Its records all have their current layouts and its content is what the current format stores, under another
// version number; the scheme builder writes it out as a current file. It never writes a file itself.

#include "studio/fbd_storage/CFbdSchemeBuilder.h"
#include "studio/fbd_storage/FbdSchemeContent.h"

#include <cstdint>
#include <string>

namespace studio {

class CSchemeOpener_v7;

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
    // Every record as version 7 holds it; only the version number changes.
    explicit CSchemeOpener_V8(const CSchemeOpener_v7& previous);

    const FbdSchemeContent& Content() const { return content_; }

private:
    FbdSchemeContent content_;
};

} // namespace studio
