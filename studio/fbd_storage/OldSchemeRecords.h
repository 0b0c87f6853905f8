#pragma once
// A scheme of an older format version in memory: its properties record and the rows of each table the version
// has, as records of the version's layout. The readers of the older versions hold one, and each conversion to
// the next version builds the next one from it.

#include "fbdformat/FbdRecord.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace studio {

class OldSchemeRecords {
public:
    using RecordList = std::vector<fbdformat::FbdRecord>;

    // Every list empty and the properties record all zero.
    explicit OldSchemeRecords(int32_t version);

    // Opens the file, checks its version and reads its properties and every row of each of the version's tables,
    // each table in one bulk read; the file is closed on return. A table the file lacks leaves its list empty. The
    // properties take the expression style of a new file.
    // Throws SchemeFileNotFound, SchemeFileFormatError, SchemeFileVersionError or SchemeTableError.
    static OldSchemeRecords Read(const std::string& fileName, int32_t version);

    // The scheme in the layouts of the next version, every record keeping its bytes at their offsets: fields
    // the next version added are zero and its new tables empty. The properties record holds the next version.
    OldSchemeRecords CarriedTo(int32_t nextVersion) const;

    // The version whose layouts the records have; the builder writes only those of version 8 as a current file.
    int32_t Version() const { return version_; }
    // The version's tables in the order they are read, without the properties table.
    std::span<const int32_t> Tables() const;

    const fbdformat::FbdRecord& Properties() const { return properties_; }
    fbdformat::FbdRecord& Properties() { return properties_; }
    // The rows of a table, in the order of their record ids; std::out_of_range for a table the version has not.
    const RecordList& Records(int32_t instance) const { return lists_[ListIndex(instance)]; }
    RecordList& Records(int32_t instance) { return lists_[ListIndex(instance)]; }

private:
    std::size_t ListIndex(int32_t instance) const;

    int32_t version_;
    fbdformat::FbdRecord properties_;
    std::vector<RecordList> lists_;
};

} // namespace studio
