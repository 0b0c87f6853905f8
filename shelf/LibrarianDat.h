#pragma once
// The target catalogue "librarian.dat": the names of the types, run-time systems, operating systems and versions
// that make up valid target codes, the checked target codes, and per type the target codes on which functions of
// that type can be supported (the columns of a library's bind table of that type). Read only.

#include "shelf/CTargetCode.h"
#include "shelf/DefaultLibrarianDatErrorHandler.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace shelf {

class LibrarianDat : public DefaultLibrarianDatErrorHandler {
public:
    static constexpr const char* FileName = "librarian.dat";

    // Throws FileBase errors when the file cannot be opened, the read error of FileBaseEx when it ends early,
    // UnknownFileVersionError for a format other than 3 and 4, and the NotFound errors for a target whose parts
    // the tables lack. What was read before a failure stays.
    void Load(const std::string& path);

    // True, or one of TypeNotFoundError, RtsNotFoundError, OsNotFoundError, VersionNotFoundError in that order.
    bool CheckTargetCode(const CTargetCode& code) const;

    // The types that have a target list, ascending.
    std::vector<std::uint32_t> GetTypes() const;
    // TableNotFoundError when the type has no list.
    const std::vector<CTargetCode>& GetTypeTargets(std::uint32_t type) const;
    const std::vector<CTargetCode>& GetTargets() const { return targets_; }

    // The names; the NotFound error of the table when the id is absent.
    const std::string& GetTypeName(std::uint8_t type) const;
    const std::string& GetRtsName(std::uint8_t rts) const;
    const std::string& GetOsName(std::uint8_t os) const;
    const std::string& GetVersionName(std::uint32_t version) const;

    // A format-3 version number (major << 16 | minor << 8 | build) as the catalogue names it: "1.02",
    // "2.01 СПО 5".
    static std::string VersionNumberName(std::uint32_t number);

private:
    struct NameTable {
        std::map<std::uint8_t, std::string> names;
        std::vector<std::uint8_t> ids;
    };

    static void ReadNames(ShelfFile& file, NameTable& table);
    void ReadFormat3Targets(ShelfFile& file);
    void ReadFormat4Versions(ShelfFile& file);
    void ReadFormat4Targets(ShelfFile& file);
    void ReadTypeTargets(ShelfFile& file);

    NameTable types_;
    NameTable runTimeSystems_;
    NameTable operatingSystems_;
    std::map<std::uint32_t, std::string> versions_;
    std::vector<CTargetCode> targets_;
    std::map<std::uint32_t, std::vector<CTargetCode>> typeTargets_;
};

} // namespace shelf
