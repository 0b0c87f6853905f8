#pragma once
// The decisions of a change of the open project's target platform: whether it may go on, the warnings about the
// extended data types (Цел8, Цел32, Вещ64) the new platform adds or lacks, and whether the project's FBD schemes
// are converted for the newer scheme generation. Platforms are named by their version ids.

#include <cstdint>
#include <map>

namespace studio {

class CVLTarget;

class CPlatformChanger {
public:
    // The type map is filled from the catalogue's platforms.
    CPlatformChanger(std::uint32_t oldVersion, std::uint32_t newVersion, bool dictionariesOpen,
                     const CVLTarget& catalogue);
    virtual ~CPlatformChanger() = default;

    // 1 to go on, 0 when the engineer cancelled a question (the page stays open).
    std::int32_t Check();
    bool IsChanged() const { return changed_; }
    // The answer to the scheme conversion question; 0 until asked.
    std::int32_t GetConvertSchemes() const { return convertSchemes_; }

    // Whether the platform of the version id has the extended data types; a version id the catalogue lacks
    // has only the basic ones.
    bool HasExtendedTypes(std::uint32_t version) const;

private:
    void FillTypeMap(const CVLTarget& catalogue);

    std::uint32_t oldVersion_;
    std::uint32_t newVersion_;
    bool changed_ = false;
    bool dictionariesOpen_;
    std::map<std::uint32_t, bool> typeMap_;
    std::int32_t convertSchemes_ = 0;
};

} // namespace studio
