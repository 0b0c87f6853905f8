#pragma once
// A scheme of format version 5 in memory, read from a version-5 file or converted from version 4. Version 5
// gave the message element its type, dictionary, event and parameters; the next version's converter takes the
// records from here. Nothing is ever written.

#include "studio/fbd_storage/OldSchemeRecords.h"
#include "studio/fbd_storage/SchemeOpenerErrors.h"

#include <cstdint>
#include <span>
#include <string>

namespace studio {

class CSchemeOpener_v4;

class CSchemeOpener_v5 {
public:
    using Error = SchemeOpenerError;
    using FileNotFound = SchemeFileNotFound;
    using FileFormatError = SchemeFileFormatError;
    using FileVersionError = SchemeFileVersionError;

    static constexpr int32_t Version = 5;

    // Reads the whole file and closes it; FileNotFound, FileFormatError, FileVersionError or SchemeTableError.
    explicit CSchemeOpener_v5(const std::string& fileName);
    // The version-4 records with each message grown to the version-5 record: a text message without dictionary,
    // event or parameters.
    explicit CSchemeOpener_v5(const CSchemeOpener_v4& previous);

    const fbdformat::FbdRecord& Properties() const { return records_.Properties(); }
    // The rows of one of the version's tables; std::out_of_range for a table version 5 has not.
    const OldSchemeRecords::RecordList& Records(int32_t instance) const { return records_.Records(instance); }
    // The version's tables in the order they are read: 301 to 316, the breaks, then the four dictionaries.
    std::span<const int32_t> Tables() const { return records_.Tables(); }
    const OldSchemeRecords& Content() const { return records_; }

private:
    OldSchemeRecords records_;
};

} // namespace studio
