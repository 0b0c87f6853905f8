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
#include "platform/win/CodePage.h"
#include "platform/dao/SqlScript.h"
#include "testing/LibraryDescription.h"

#include <array>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

// The version word of the current format, then a zero count for each of the six tables.
constexpr std::array<std::uint8_t, 26> EmptyCatalogue = {LibraryFileVersion::Catalogue};

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        throw std::runtime_error("cannot read " + path.string());
    }
    return text.str();
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// The catalogue's little-endian fields and its names (a 32-bit length, then the Windows-1251 text).
class CatalogueBytes {
public:
    CatalogueBytes& U8(std::uint8_t value) { return Raw(&value, 1); }
    CatalogueBytes& U16(std::uint16_t value) { return Raw(&value, 2); }
    CatalogueBytes& U32(std::uint32_t value) { return Raw(&value, 4); }
    CatalogueBytes& Name(std::string_view utf8) {
        const std::string text = win::Utf8ToAnsi(utf8);
        return U32(static_cast<std::uint32_t>(text.size())).Raw(text.data(), text.size());
    }
    // A target: run-time system and type, operating system, version id.
    CatalogueBytes& Target(std::uint16_t rts, std::uint16_t os, std::uint32_t version) {
        return U16(rts).U16(os).U32(version);
    }
    const std::string& Data() const { return bytes_; }

private:
    CatalogueBytes& Raw(const void* data, std::size_t size) {
        static_assert(std::endian::native == std::endian::little);
        bytes_.append(static_cast<const char*>(data), size);
        return *this;
    }
    std::string bytes_;
};

std::string PlatformCatalogue() {
    CatalogueBytes bytes;
    bytes.U16(LibraryFileVersion::Catalogue);
    bytes.U32(3).U8(1).Name("Контроллер").U8(3).Name("Контроллер ПЛК").U8(4).Name("Станция");
    bytes.U32(1).U8(0).Name("Тамо-РВ");
    bytes.U32(1).U8(1).Name("Windows");
    bytes.U32(2).U32(1).Name("7.01").U32(13).Name("8.0");
    bytes.U32(3).Target(0x0003, 0x0001, 1).Target(0x0004, 0x0101, 13).Target(0x0001, 0x0001, 1);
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
    WriteBytes(target / "librarian.dat", std::string(EmptyCatalogue.begin(), EmptyCatalogue.end()));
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
