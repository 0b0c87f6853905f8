#pragma once
// A scheme of format version 3, the oldest still accepted, read whole from its file into memory. Such a file is
// never edited: the conversion to version 4 takes its records from here. Nothing is ever written.

#include "studio/fbd_storage/OldSchemeRecords.h"
#include "studio/fbd_storage/SchemeOpenerErrors.h"

#include <cstdint>
#include <span>
#include <string>

namespace studio {

class CSchemeOpener_v3 {
public:
    using Error = SchemeOpenerError;
    using FileNotFound = SchemeFileNotFound;
    using FileFormatError = SchemeFileFormatError;
    using FileVersionError = SchemeFileVersionError;

    static constexpr int32_t Version = 3;

    // Reads the whole file and closes it; FileNotFound, FileFormatError, FileVersionError or SchemeTableError.
    explicit CSchemeOpener_v3(std::string fileName);

    // As the constructor received it: the conversion shows it as where a constant occurs.
    const std::string& FileName() const { return fileName_; }
    const fbdformat::FbdRecord& Properties() const { return records_.Properties(); }
    // The rows of one of the version's tables; std::out_of_range for a table version 3 has not.
    const OldSchemeRecords::RecordList& Records(int32_t instance) const { return records_.Records(instance); }
    // The version's seventeen tables in the order they are read: 301 to 316, then the dictionary of constants.
    std::span<const int32_t> Tables() const { return records_.Tables(); }
    const OldSchemeRecords& Content() const { return records_; }

private:
    std::string fileName_;
    OldSchemeRecords records_;
};

} // namespace studio
