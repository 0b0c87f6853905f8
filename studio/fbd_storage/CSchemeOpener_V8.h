#pragma once
// A scheme of format version 8 in memory, read from a version-8 file or converted from version 7. Every record of
// version 8 has its current layout, and the scheme builder writes them into a current file under the same ids.
// Nothing is ever written here.

#include "studio/fbd_storage/OldSchemeRecords.h"
#include "studio/fbd_storage/SchemeOpenerErrors.h"

#include <cstdint>
#include <span>
#include <string>

namespace studio {

class CSchemeOpener_v7;

class CSchemeOpener_V8 {
public:
    using Error = SchemeOpenerError;
    using FileNotFound = SchemeFileNotFound;
    using FileFormatError = SchemeFileFormatError;
    using FileVersionError = SchemeFileVersionError;

    static constexpr int32_t Version = 8;

    // Reads the whole file and closes it; FileNotFound, FileFormatError, FileVersionError or SchemeTableError.
    explicit CSchemeOpener_V8(const std::string& fileName);
    // The version-7 records as they are.
    explicit CSchemeOpener_V8(const CSchemeOpener_v7& previous);

    const fbdformat::FbdRecord& Properties() const { return records_.Properties(); }
    // The rows of one of the version's tables; std::out_of_range for a table version 8 has not.
    const OldSchemeRecords::RecordList& Records(int32_t instance) const { return records_.Records(instance); }
    // The version's tables in the order they are read: 301 to 316, the breaks, the four dictionaries, then the
    // expressions.
    std::span<const int32_t> Tables() const { return records_.Tables(); }
    const OldSchemeRecords& Content() const { return records_; }

private:
    OldSchemeRecords records_;
};

} // namespace studio
