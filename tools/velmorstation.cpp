// velmorstation FOLDER [PROGRAM...]
// Writes the station's program list "ProgDesc.dat" into FOLDER, the folder the run-time kernel is started in: the
// programs named, in their order, or without names every code file ("*.out") of the folder in name order. Prints
// the names it listed. Exits with 0 when the list was written, 1 when it could not be, 2 on a wrong command line.

#include "engine/ProgramListFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<std::string> CodeFilesOf(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".out") {
            names.push_back(entry.path().stem().string());
        }
    }
    std::ranges::sort(names);
    return names;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: velmorstation FOLDER [PROGRAM...]\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    try {
        const std::vector<std::string> names =
            argc > 2 ? std::vector<std::string>(argv + 2, argv + argc) : CodeFilesOf(folder);
        kernel::ProgramListFile::Write((folder / "ProgDesc.dat").string(), names);
        std::printf("%s: %zu programs\n", (folder / "ProgDesc.dat").c_str(), names.size());
        for (const std::string& name : names) {
            std::printf("  %s\n", name.c_str());
        }
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "velmorstation: %s\n", error.what());
        return 1;
    }
}
