#pragma once
// A scheme file of format version 6 in memory, read from such a file: the first version with expressions, whose
// comments still lack the fields that place them in a block and whose expressions lack their pattern code. It never
// writes a file.

#include "studio/fbd_storage/CFbdSchemeBuilder.h"
#include "studio/fbd_storage/FbdSchemeContent.h"

#include <cstdint>
#include <string>

namespace studio {

class CSchemeOpener_v6 {
public:
    using Error = CFbdSchemeBuilder::Error;
    using FileNotFound = CFbdSchemeBuilder::FileNotFound;
    using FileFormatError = CFbdSchemeBuilder::FileFormatError;
    using FileVersionError = CFbdSchemeBuilder::FileVersionError;
    using TableError = FbdSchemeContent::TableError;

    static constexpr int32_t Version = 6;

    // Reads the whole file; the expression style of its properties is a new file's. FileNotFound, FileFormatError,
    // FileVersionError or TableError.
    explicit CSchemeOpener_v6(const std::string& fileName);

    const FbdSchemeContent& Content() const { return content_; }

private:
    FbdSchemeContent content_;
};

} // namespace studio
