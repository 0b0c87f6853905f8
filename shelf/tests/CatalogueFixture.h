#pragma once
// A small target catalogue for the library tests: types 3 and 4, run-time system 1, Windows, Linux and QNX,
// versions 7 and 8; bind type 1 lists the Windows and Linux targets, bind type 2 the QNX one.

#include "shelf/LibrarianDat.h"
#include "shelf/tests/ShelfTestFiles.h"

#include <filesystem>

namespace shelf::testing {

inline constexpr CTargetCode WindowsController{0x0103, 0x0101, 7};
inline constexpr CTargetCode LinuxStation{0x0104, 0x0202, 8};
inline constexpr CTargetCode QnxStation{0x0104, 0x0203, 8};

inline Bytes CatalogueNames() {
    Bytes bytes;
    bytes.U32(2).U8(3).Str("Контроллер").U8(4).Str("Станция");
    bytes.U32(1).U8(1).Str("ТКС");
    bytes.U32(3).U8(1).Str("Windows").U8(2).Str("Linux").U8(3).Str("QNX");
    return bytes;
}

inline Bytes CatalogueV4() {
    Bytes bytes;
    bytes.U16(4).Append(CatalogueNames());
    bytes.U32(2).U32(7).Str("1.00").U32(8).Str("2.00");
    bytes.U32(3).Code(0x0103, 0x0101, 7).Code(0x0104, 0x0202, 8).Code(0x0104, 0x0203, 8);
    bytes.U32(2);
    bytes.U32(1).U32(2).Code(0x0103, 0x0101, 7).Code(0x0104, 0x0202, 8);
    bytes.U32(2).U32(1).Code(0x0104, 0x0203, 8);
    return bytes;
}

inline LibrarianDat LoadCatalogue(const std::filesystem::path& folder) {
    const auto path = folder / "librarian.dat";
    WriteBytes(path, CatalogueV4().Data());
    LibrarianDat catalogue;
    catalogue.Load(path.string());
    return catalogue;
}

} // namespace shelf::testing
