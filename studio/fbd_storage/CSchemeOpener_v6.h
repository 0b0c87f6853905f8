#pragma once
// A scheme of format version 6 in memory, read from a version-6 file or converted from version 5. Version 6 added
// the expressions and their style in the properties; its comments still lack the fields that place them in a
// block, and its expressions their pattern code. Nothing is ever written.

#include "studio/fbd_storage/OldSchemeRecords.h"
#include "studio/fbd_storage/SchemeOpenerErrors.h"

#include <cstdint>
#include <span>
#include <string>

namespace studio {

class CSchemeOpener_v5;

class CSchemeOpener_v6 {
public:
    using Error = SchemeOpenerError;
    using FileNotFound = SchemeFileNotFound;
    using FileFormatError = SchemeFileFormatError;
    using FileVersionError = SchemeFileVersionError;

    static constexpr int32_t Version = 6;

    // Reads the whole file and closes it; FileNotFound, FileFormatError, FileVersionError or SchemeTableError.
    explicit CSchemeOpener_v6(const std::string& fileName);
    // The version-5 records with the expression style of a new file, no expressions, and every constant of the
    // pattern 1.
    explicit CSchemeOpener_v6(const CSchemeOpener_v5& previous);

    const fbdformat::FbdRecord& Properties() const { return records_.Properties(); }
    // The rows of one of the version's tables; std::out_of_range for a table version 6 has not.
    const OldSchemeRecords::RecordList& Records(int32_t instance) const { return records_.Records(instance); }
    // The version's tables in the order they are read: 301 to 316, the breaks, the four dictionaries, then the
    // expressions.
    std::span<const int32_t> Tables() const { return records_.Tables(); }
    const OldSchemeRecords& Content() const { return records_; }

private:
    OldSchemeRecords records_;
};

} // namespace studio
