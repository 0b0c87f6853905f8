#pragma once
// The format versions of the function-library files, the first word of each. A library file (".kli", and each of
// its per-target copies, which the run-time kernel reads) is read in the old format, with 16-bit counts and flags
// and four fixed implementation files, and read and written in the current one. The target catalogue
// "librarian.dat" is read in the old format, whose targets carry their version numbers, and in the current one,
// which lists the versions first.

#include <cstdint>

namespace LibraryFileVersion {

inline constexpr std::uint16_t OldLibrary = 2;
inline constexpr std::uint16_t Library = 3;
inline constexpr std::uint16_t OldCatalogue = 3;
inline constexpr std::uint16_t Catalogue = 4;

constexpr bool IsLibrary(std::uint16_t version) {
    return version == OldLibrary || version == Library;
}

constexpr bool IsCatalogue(std::uint16_t version) {
    return version == OldCatalogue || version == Catalogue;
}

} // namespace LibraryFileVersion
