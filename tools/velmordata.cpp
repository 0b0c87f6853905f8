// Builds a shared data folder from its source: every "<name>.sql" of the source folder becomes the SQLite
// database "<name>" of the target folder, every "<name>.kli.txt" the function library "<name>.kli" with its
// copies for the three platforms (see testing/LibraryDescription.h), and an empty target catalogue
// "librarian.dat" (no types, run-time systems, operating systems, versions or targets) is written beside them,
// with the platform catalogue "PlatformVEZ.dat" the IDE offers: the operator station, the controller and the
// old controller the example projects are written for.
// Existing files of the same names are replaced; nothing else in the target folder is touched.
//
//     velmordata <source folder> <target folder>...

#include "common/LibraryFileVersion.h"
#include "platform/dao/SqlScript.h"
#include "platform/win/RegularFile.h"
#include "shelf/tests/ShelfTestFiles.h"
#include "testing/LibraryDescription.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <span>

namespace {

// The version word of the current format, then a zero count for each of the six tables.
constexpr std::array<std::uint8_t, 26> EmptyCatalogue = {LibraryFileVersion::Catalogue};

std::string ReadText(const std::filesystem::path& path) {
    std::optional<std::string> text = win::ReadRegularFile(path.string());
    if (!text) {
        throw std::runtime_error("cannot read " + path.string());
    }
    return std::move(*text);
}

void WriteBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

std::vector<std::uint8_t> PlatformCatalogue() {
    shelf::testing::Bytes bytes;
    bytes.U16(LibraryFileVersion::Catalogue);
    bytes.U32(3).U8(1).Str("Контроллер").U8(3).Str("Контроллер ПЛК").U8(4).Str("Станция");
    bytes.U32(1).U8(0).Str("Тамо-РВ");
    bytes.U32(1).U8(1).Str("Windows");
    bytes.U32(2).U32(1).Str("7.01").U32(13).Str("8.0");
    bytes.U32(3).Code(0x0003, 0x0001, 1).Code(0x0004, 0x0101, 13).Code(0x0001, 0x0001, 1);
    bytes.U32(0);
    return bytes.Data();
}

void BuildFolder(const std::filesystem::path& source, const std::filesystem::path& target) {
    std::filesystem::create_directories(target);
    for (const auto& entry : std::filesystem::directory_iterator(source)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const std::filesystem::path name = entry.path().filename();
        if (name.extension() == ".sql") {
            dao::SqlScript::CreateDatabase((target / name.stem()).string(), ReadText(entry.path()));
        } else if (name.extension() == ".txt" && name.stem().extension() == ".kli") {
            try {
                testing_peers::LibraryDescription::Write(ReadText(entry.path()), (target / name.stem()).string());
            } catch (const std::runtime_error& error) {
                throw std::runtime_error(entry.path().string() + ": " + error.what());
            }
        }
    }
    WriteBytes(target / "librarian.dat", EmptyCatalogue);
    WriteBytes(target / "PlatformVEZ.dat", PlatformCatalogue());
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: velmordata <source folder> <target folder>...\n";
        return 2;
    }
    try {
        for (int i = 2; i < argc; ++i) {
            BuildFolder(argv[1], argv[i]);
        }
    } catch (const std::exception& error) {
        std::cerr << "velmordata: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
