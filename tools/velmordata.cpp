// Builds a shared data folder from its source: every "<name>.sql" of the source folder becomes the SQLite
// database "<name>" of the target folder, every "<name>.kli.txt" the function library "<name>.kli" with its
// copies for the three platforms (see testing/LibraryDescription.h), and an empty target catalogue
// "librarian.dat" (no types, run-time systems, operating systems, versions or targets) is written beside them.
// Existing files of the same names are replaced; nothing else in the target folder is touched.
//
//     velmordata <source folder> <target folder>...

#include "common/LibraryFileVersion.h"
#include "platform/dao/SqlScript.h"
#include "testing/LibraryDescription.h"

#include <array>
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

void WriteCatalogue(const std::filesystem::path& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(EmptyCatalogue.data()), EmptyCatalogue.size());
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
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
    WriteCatalogue(target / "librarian.dat");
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
