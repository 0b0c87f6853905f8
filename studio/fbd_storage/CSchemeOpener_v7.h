#pragma once
// A scheme of format version 7 in memory, read from a version-7 file or converted from version 6. Version 7 gave
// comments the fields that place them in a block (0 for those of version 6: in no block) and expressions their
// pattern code (0 for those of version 6). Nothing is ever written.

#include "studio/fbd_storage/OldSchemeRecords.h"
#include "studio/fbd_storage/SchemeOpenerErrors.h"

#include <cstdint>
#include <span>
#include <string>

namespace studio {

class CSchemeOpener_v6;

class CSchemeOpener_v7 {
public:
    using Error = SchemeOpenerError;
    using FileNotFound = SchemeFileNotFound;
    using FileFormatError = SchemeFileFormatError;
    using FileVersionError = SchemeFileVersionError;

    static constexpr int32_t Version = 7;

    // Reads the whole file and closes it; FileNotFound, FileFormatError, FileVersionError or SchemeTableError.
    explicit CSchemeOpener_v7(const std::string& fileName);
    // The version-6 records, each comment and expression grown to its current record.
    explicit CSchemeOpener_v7(const CSchemeOpener_v6& previous);

    const fbdformat::FbdRecord& Properties() const { return records_.Properties(); }
    // The rows of one of the version's tables; std::out_of_range for a table version 7 has not.
    const OldSchemeRecords::RecordList& Records(int32_t instance) const { return records_.Records(instance); }
    // The version's tables in the order they are read: 301 to 316, the breaks, the four dictionaries, then the
    // expressions.
    std::span<const int32_t> Tables() const { return records_.Tables(); }
    const OldSchemeRecords& Content() const { return records_; }

private:
    OldSchemeRecords records_;
};

} // namespace studio
