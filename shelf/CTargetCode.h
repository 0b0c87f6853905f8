#pragma once
// The key class of target codes: their order in every map keyed by them (and so in the library files), the
// matching rule by which an asked target selects functions and implementation modules, the constant codes of
// the per-target library copies, and their eight bytes in the files.

#include "common/FileBase.h"
#include "common/FileBaseEx.h"
#include "interfaces/VLTargetCode.h"

#include <compare>
#include <cstdint>

namespace shelf {

using ShelfFile = common::FileBaseEx<common::FileBase>;

class CTargetCode : public VLTargetCode {
public:
    constexpr CTargetCode() : VLTargetCode{0, 0, 0} {}
    constexpr CTargetCode(std::uint16_t rts, std::uint16_t os, std::uint32_t ver) : VLTargetCode{rts, os, ver} {}
    constexpr CTargetCode(const VLTargetCode& code) : VLTargetCode(code) {}

    constexpr std::uint8_t Type() const { return static_cast<std::uint8_t>(m_rts & 0xFF); }
    constexpr std::uint8_t Rts() const { return static_cast<std::uint8_t>(m_rts >> 8); }
    constexpr std::uint8_t Os() const { return static_cast<std::uint8_t>(m_os & 0xFF); }
    constexpr std::uint8_t OsFamily() const { return static_cast<std::uint8_t>(m_os >> 8); }

    // By m_rts, then m_ver, then m_os.
    friend constexpr std::strong_ordering operator<=>(const CTargetCode& a, const CTargetCode& b) {
        if (const auto order = a.m_rts <=> b.m_rts; order != 0) {
            return order;
        }
        if (const auto order = a.m_ver <=> b.m_ver; order != 0) {
            return order;
        }
        return a.m_os <=> b.m_os;
    }
    friend constexpr bool operator==(const CTargetCode& a, const CTargetCode& b) {
        return a.m_rts == b.m_rts && a.m_os == b.m_os && a.m_ver == b.m_ver;
    }

    // A code whose type and operating system are both 0 stands for every target.
    static constexpr bool IsAll(const CTargetCode& code) { return code.Type() == 0 && code.Os() == 0; }
    // Whether `code` is one of the targets `pattern` stands for; a zero field of the pattern means "any".
    static constexpr bool Matches(const CTargetCode& pattern, const CTargetCode& code) {
        if (IsAll(pattern)) {
            return true;
        }
        const auto fits = [](auto wanted, auto actual) { return wanted == 0 || wanted == actual; };
        return fits(pattern.Type(), code.Type()) && fits(pattern.Rts(), code.Rts()) && fits(pattern.Os(), code.Os()) &&
               fits(pattern.OsFamily(), code.OsFamily()) && fits(pattern.m_ver, code.m_ver);
    }
    // Texts of a copy for this target are stored in the OEM code page.
    constexpr bool UsesOemTexts() const { return OsFamily() == 2; }

    static CTargetCode Read(ShelfFile& file);
    void Write(ShelfFile& file) const;
};

inline constexpr CTargetCode AllTargets{0, 0, 0};
inline constexpr CTargetCode WindowsTarget{0, 0x0101, 0};
inline constexpr CTargetCode LinuxTarget{0, 0x0202, 0};
inline constexpr CTargetCode QnxTarget{0, 0x0203, 0};
// The key of the fourth implementation module of an old (format 2) library.
inline constexpr CTargetCode Format2FourthTarget{0, 0x0100, 0};

} // namespace shelf
