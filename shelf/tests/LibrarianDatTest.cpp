/*
 * Writes small catalogues byte by byte, loads them and checks the tables that come out or the
 * error that stops the read. Load in the fixture puts the bytes in a temporary file and returns
 * the parsed catalogue, so an error of the parser passes straight through to the test. Formats 3
 * and 4 share the name tables from CatalogueNames and differ in what follows them.
 */
#include "shelf/LibrarianDat.h"

#include "shelf/tests/CatalogueFixture.h"
#include "shelf/tests/ShelfTestFiles.h"

#include <gtest/gtest.h>

namespace shelf {

namespace {

using namespace shelf::testing;

class LibrarianDatTest : public ::testing::Test {
protected:
    LibrarianDat Load(const Bytes& bytes) {
        WriteBytes(path, bytes.Data());
        LibrarianDat catalogue;
        catalogue.Load(path.string());
        return catalogue;
    }

    // Declared before path, whose initializer uses it.
    testing_peers::TemporaryFolder folder;
    std::filesystem::path path = folder / "librarian.dat";
};

// Format 3 numbers its targets from 1 and names those numbers after each target's version number.
TEST_F(LibrarianDatTest, Format3NumbersTheTargetsAndNamesTheirVersions) {
    Bytes bytes;
    bytes.U16(3).Append(CatalogueNames());
    // Format 3 has no version table; the third number packs the version in bytes. 0x010200 reads
    // as 1, 02 and 0, giving "1.02", and 0x020105 as 2, 01 and 5, giving "2.01 СПО 5".
    bytes.U32(2).Code(0x0103, 0x0101, 0x010200).Code(0x0104, 0x0202, 0x020105);
    // The type list refers to the target by its assigned number 1, not by 0x010200.
    bytes.U32(1).U32(1).U32(1).Code(0x0103, 0x0101, 1);
    const LibrarianDat catalogue = Load(bytes);
    EXPECT_EQ(catalogue.GetVersionName(1), "1.02");
    EXPECT_EQ(catalogue.GetVersionName(2), "2.01 СПО 5");
    EXPECT_EQ(catalogue.GetTargets(), (std::vector<CTargetCode>{{0x0103, 0x0101, 1}, {0x0104, 0x0202, 2}}));
    EXPECT_EQ(catalogue.GetTypeTargets(1), (std::vector<CTargetCode>{{0x0103, 0x0101, 1}}));
    EXPECT_EQ(catalogue.GetTypeName(3), "Контроллер");
    EXPECT_EQ(catalogue.GetRtsName(1), "ТКС");
}

TEST_F(LibrarianDatTest, Format4KeepsItsVersionTableAndTypeLists) {
    const LibrarianDat catalogue = Load(CatalogueV4());
    EXPECT_EQ(catalogue.GetVersionName(8), "2.00");
    EXPECT_EQ(catalogue.GetOsName(3), "QNX");
    EXPECT_EQ(catalogue.GetTypes(), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(catalogue.GetTypeTargets(1), (std::vector<CTargetCode>{WindowsController, LinuxStation}));
    EXPECT_EQ(catalogue.GetTypeTargets(2), (std::vector<CTargetCode>{QnxStation}));
    // Bind types are numbered apart from target types: target type 3 has a name in this catalogue,
    // but there is no bind type 3.
    EXPECT_THROW(catalogue.GetTypeTargets(3), LibrarianDat::TableNotFoundError);
    EXPECT_THROW(catalogue.GetVersionName(9), LibrarianDat::VersionNotFoundError);
}

TEST_F(LibrarianDatTest, ATypeNamedTwiceKeepsOneListWithTheTargetsOfBoth) {
    Bytes bytes;
    bytes.U16(4).Append(CatalogueNames()).U32(1).U32(7).Str("1.00").U32(0);
    // The target table is empty here, yet both lists load: the targets in a bind type's list are
    // not checked against the tables.
    bytes.U32(2).U32(5).U32(1).Code(1, 2, 3).U32(5).U32(1).Code(4, 5, 6);
    EXPECT_EQ(Load(bytes).GetTypeTargets(5), (std::vector<CTargetCode>{{1, 2, 3}, {4, 5, 6}}));
}

// Each part of a target is checked, in the order type, run-time system, operating system, version.
TEST_F(LibrarianDatTest, ATargetWithAPartTheTablesLackStopsTheRead) {
    const auto loadWithTarget = [this](CTargetCode code) {
        Bytes bytes;
        bytes.U16(4).Append(CatalogueNames()).U32(1).U32(7).Str("1.00");
        bytes.U32(1).Code(code.m_rts, code.m_os, code.m_ver).U32(0);
        Load(bytes);
    };
    // Several parts are wrong at once, so the error shows which is checked first. 0x0105 is type
    // 5, which is missing; 0x0903 is the known type 3 with the missing run-time system 9.
    EXPECT_THROW(loadWithTarget({0x0105, 0x0909, 9}), LibrarianDat::TypeNotFoundError);
    EXPECT_THROW(loadWithTarget({0x0903, 0x0909, 9}), LibrarianDat::RtsNotFoundError);
    EXPECT_THROW(loadWithTarget({0x0103, 0x0909, 9}), LibrarianDat::OsNotFoundError);
    EXPECT_THROW(loadWithTarget({0x0103, 0x0101, 9}), LibrarianDat::VersionNotFoundError);
    EXPECT_NO_THROW(loadWithTarget({0x0103, 0x0101, 7}));
}

TEST_F(LibrarianDatTest, RefusesOtherFormatsAndMissingFiles) {
    try {
        Load(Bytes().U16(5).U32(0));
        FAIL();
    } catch (const LibrarianDat::UnknownFileVersionError& error) {
        EXPECT_EQ(error.value, 5u);
    }
    LibrarianDat catalogue;
    EXPECT_THROW(catalogue.Load((folder / "absent.dat").string()), common::FileBase::NoentError);
}

// Every cut of a valid catalogue ends in the read error; none reads past the data.
TEST_F(LibrarianDatTest, ATruncatedCatalogueGivesTheReadError) {
    const Bytes valid = CatalogueV4();
    const auto& whole = valid.Data();
    // Starts with an empty file and stops one byte short of the whole, so the last byte is shown
    // to be needed too.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        WriteBytes(path, {whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size)});
        LibrarianDat catalogue;
        EXPECT_THROW(catalogue.Load(path.string()), ShelfFile::ReadError) << "cut at " << size;
    }
}

TEST_F(LibrarianDatTest, OversizedCountsEndInTheReadError) {
    // One complete entry follows a count of 0xFFFFFFFF, so the read has to end where the data
    // does. The next case gives a string length with no text behind it.
    EXPECT_THROW(Load(Bytes().U16(4).U32(0xFFFFFFFF).U8(1).Str("x")), ShelfFile::ReadError);
    EXPECT_THROW(Load(Bytes().U16(4).U32(1).U8(1).U32(0xFFFFFFF0)), ShelfFile::ReadError);
    Bytes listCount;
    // No versions, no targets, then one list for type 1 that claims 0x7FFFFFFF targets and holds
    // one.
    listCount.U16(4).Append(CatalogueNames()).U32(0).U32(0).U32(1).U32(1).U32(0x7FFFFFFF).Code(1, 1, 1);
    EXPECT_THROW(Load(listCount), ShelfFile::ReadError);
}

} // namespace

} // namespace shelf
