#pragma once
// What every reader of an older scheme version holds and shows: the records of its version, read whole from a file
// of that version or converted from the version before it. Nothing is ever written.

#include "studio/fbd_storage/OldSchemeRecords.h"
#include "studio/fbd_storage/SchemeOpenerErrors.h"

#include <cstdint>
#include <span>
#include <utility>

namespace studio {

template <int32_t SchemeVersion> class OldSchemeOpener {
public:
    using Error = SchemeOpenerError;
    using FileNotFound = SchemeFileNotFound;
    using FileFormatError = SchemeFileFormatError;
    using FileVersionError = SchemeFileVersionError;

    static constexpr int32_t Version = SchemeVersion;

    const fbdformat::FbdRecord& Properties() const { return records_.Properties(); }
    // The rows of one of the version's tables; std::out_of_range for a table the version has not.
    const OldSchemeRecords::RecordList& Records(int32_t instance) const { return records_.Records(instance); }
    // The version's tables in the order they are read.
    std::span<const int32_t> Tables() const { return records_.Tables(); }
    const OldSchemeRecords& Content() const { return records_; }

protected:
    explicit OldSchemeOpener(OldSchemeRecords records) : records_(std::move(records)) {}

    OldSchemeRecords records_;
};

} // namespace studio
