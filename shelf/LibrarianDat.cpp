/*
 * Loads the target catalogue into tables in memory and answers lookups from them. Load reads the
 * sections in file order: name tables, then targets with their versions, then target lists by
 * type. The order also serves the checks, since targets_ takes a code only after its parts are
 * found in the tables filled before it.
 */
#include "shelf/LibrarianDat.h"

#include "common/LibraryFileVersion.h"

#include <cstdio>

namespace shelf {

namespace {

// The reference points into the map, so it is valid only as long as the entry is; the key becomes
// the value the error carries.
template <class Error, class Map, class Key> const typename Map::mapped_type& Find(const Map& entries, Key id) {
    const auto found = entries.find(id);
    if (found == entries.end()) {
        throw Error(id);
    }
    return found->second;
}

} // namespace

void LibrarianDat::Load(const std::string& path) {
    ShelfFile file(path, common::FileBase::ReadFlags, 0);
    const std::uint16_t version = file.ReadWord();
    if (!LibraryFileVersion::IsCatalogue(version)) {
        throw UnknownFileVersionError(version);
    }
    ReadNames(file, types_);
    ReadNames(file, runTimeSystems_);
    ReadNames(file, operatingSystems_);
    if (version == LibraryFileVersion::OldCatalogue) {
        ReadFormat3Targets(file);
    } else {
        ReadFormat4Versions(file);
        ReadFormat4Targets(file);
    }
    ReadTypeTargets(file);
}

void LibrarianDat::ReadNames(ShelfFile& file, NameTable& table) {
    const std::uint32_t count = file.ReadDword();
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t id = file.ReadByte();
        std::string name = file.ReadString();
        // A repeated id is listed again in ids, which keeps file order, while emplace leaves the
        // first name in place.
        table.ids.push_back(id);
        table.names.emplace(id, std::move(name));
    }
}

// 0x00020105 splits into major 2, minor 1 and build 5. The top eight bits are ignored, and each
// part is at most 255, so the text fits the buffer.
std::string LibrarianDat::VersionNumberName(std::uint32_t number) {
    const unsigned major = (number >> 16) & 0xFF;
    const unsigned minor = (number >> 8) & 0xFF;
    const unsigned build = number & 0xFF;
    char name[32];
    if (build == 0) {
        std::snprintf(name, sizeof name, "%u.%02u", major, minor);
    } else {
        std::snprintf(name, sizeof name, "%u.%02u СПО %u", major, minor, build);
    }
    return name;
}

// Old catalogues give each target a version number of its own; the targets are numbered from 1 and the numbers
// become the version identifiers.
void LibrarianDat::ReadFormat3Targets(ShelfFile& file) {
    const std::uint32_t count = file.ReadDword();
    // The counter is 64 bits wide because a 32-bit one could never pass a count of 0xFFFFFFFF and
    // the loop would not end.
    for (std::uint64_t n = 1; n <= count; ++n) {
        CTargetCode code = CTargetCode::Read(file);
        const auto identifier = static_cast<std::uint32_t>(n);
        // The name is made from the packed number before m_ver is overwritten; the check below
        // then finds the new identifier in versions_.
        versions_.emplace(identifier, VersionNumberName(code.m_ver));
        code.m_ver = identifier;
        CheckTargetCode(code);
        targets_.push_back(code);
    }
}

void LibrarianDat::ReadFormat4Versions(ShelfFile& file) {
    const std::uint32_t count = file.ReadDword();
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t id = file.ReadDword();
        std::string name = file.ReadString();
        versions_.emplace(id, std::move(name));
    }
}

void LibrarianDat::ReadFormat4Targets(ShelfFile& file) {
    const std::uint32_t count = file.ReadDword();
    for (std::uint32_t i = 0; i < count; ++i) {
        const CTargetCode code = CTargetCode::Read(file);
        CheckTargetCode(code);
        targets_.push_back(code);
    }
}

void LibrarianDat::ReadTypeTargets(ShelfFile& file) {
    const std::uint32_t count = file.ReadDword();
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t type = file.ReadDword();
        // Indexing creates the list even when n is 0, so such a type has an empty list rather than
        // TableNotFoundError; a type that occurs twice gets both runs in one list.
        auto& targets = typeTargets_[type];
        const std::uint32_t n = file.ReadDword();
        for (std::uint32_t j = 0; j < n; ++j) {
            targets.push_back(CTargetCode::Read(file));
        }
    }
}

// The lookups are made for their exceptions and their results dropped, so false is never returned.
bool LibrarianDat::CheckTargetCode(const CTargetCode& code) const {
    GetTypeName(code.Type());
    GetRtsName(code.Rts());
    GetOsName(code.Os());
    GetVersionName(code.m_ver);
    return true;
}

std::vector<std::uint32_t> LibrarianDat::GetTypes() const {
    std::vector<std::uint32_t> types;
    for (const auto& entry : typeTargets_) {
        types.push_back(entry.first);
    }
    return types;
}

const std::vector<CTargetCode>& LibrarianDat::GetTypeTargets(std::uint32_t type) const {
    return Find<TableNotFoundError>(typeTargets_, type);
}

const std::string& LibrarianDat::GetTypeName(std::uint8_t type) const {
    return Find<TypeNotFoundError>(types_.names, type);
}

const std::string& LibrarianDat::GetRtsName(std::uint8_t rts) const {
    return Find<RtsNotFoundError>(runTimeSystems_.names, rts);
}

const std::string& LibrarianDat::GetOsName(std::uint8_t os) const {
    return Find<OsNotFoundError>(operatingSystems_.names, os);
}

const std::string& LibrarianDat::GetVersionName(std::uint32_t version) const {
    return Find<VersionNotFoundError>(versions_, version);
}

} // namespace shelf
